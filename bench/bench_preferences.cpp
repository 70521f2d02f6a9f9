#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"

namespace {

// One SetInt on the SQLite store: an autocommitted upsert into the WAL, which is what every game write costs.
void BM_PreferencesSetInt(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    std::string dir = (std::filesystem::temp_directory_path() / "rr-bench-prefs-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temp directory");
        return;
    }
    if (!Engine::Preferences::Open(std::filesystem::path(dir) / Engine::Preferences::FileName).ok()) {
        state.SkipWithError("cannot open the preferences database");
        return;
    }
    // A realistic handful of keys, so the upsert hits an existing row like the game's counters do.
    for (int i = 0; i < 100; ++i) Engine::Preferences::SetInt("setting." + std::to_string(i), i);

    int value = 0;
    for (auto _ : state) {
        Engine::Status written = Engine::Preferences::SetInt("player.coins", ++value);
        benchmark::DoNotOptimize(written);
    }
    Engine::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PreferencesSetInt);

}  // namespace

BENCHMARK_MAIN();
