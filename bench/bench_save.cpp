/*
 * Times one write and one read of a full player record through SaveLoadSystem, against a SQLite
 * file on disk. Each benchmark first builds a TempStore, which opens the process-wide Preferences
 * and loads the cipher settings, and whose destructor closes and deletes the store on return.
 * Setup stays outside the timed loops.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"

namespace {

using Core::Data::SaveLoadSystem;
using Core::Models::Player;

// Every list as full as the game lets it get: all shop elements owned, several reserved and worn.
Player FullRecord() {
    Player p;
    p.levelId = 480;
    p.finishedLevelCount = 612;
    p.lastThreeLevels = {1, -1, 1};
    p.gemCount = 987654;
    // Gives 96 ids, 24 per tab: 0 to 23, 100 to 123, 200 to 223 and 300 to 323.
    for (int tab = 0; tab < 4; ++tab)
        for (int i = 0; i < 24; ++i) p.openedShopElementIDList.push_back(tab * 100 + i);
    for (int i = 0; i < 8; ++i) p.waitForRewardedAdElementList.push_back(300 + i);
    p.lastUsedShopElements = {std::vector<int>{17}, std::vector<int>{101, 104, 109, 113, 120},
                              std::vector<int>{203, 207}, std::vector<int>{311}};
    p.lastTabCosts = {18500, 24000, -1, -1};
    p.lastGiftboxShownLevelId = 476;
    return p;
}

// Preferences on a SQLite file in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(benchmark::State& state) {
        Engine::Log::SetConsole(false);
        dir_ = (std::filesystem::temp_directory_path() / "rr-bench-save-XXXXXX").string();
        if (!mkdtemp(dir_.data())) {
            state.SkipWithError("cannot create a temp directory");
            // An empty path tells the destructor that there is no folder to remove.
            dir_.clear();
            return;
        }
        if (!Engine::Preferences::Open(std::filesystem::path(dir_) / Engine::Preferences::FileName).ok())
            state.SkipWithError("cannot open the preferences database");
        else if (!OVRA::Utils::Hasher::EnsureSettings().ok())
            state.SkipWithError("cannot read the save cipher settings");
    }
    ~TempStore() {
        // Closed first, so the database file is not open when its folder goes; the error code
        // overload keeps a failed removal from throwing out of the destructor.
        Engine::Preferences::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

// What every record change costs: serialise, derive the key, encipher, one committed write.
void BM_SaveLoadSystemSave(benchmark::State& state) {
    TempStore store(state);
    Player p = FullRecord();
    for (auto _ : state) {
        // Makes each record differ from the one saved before it, starting at 987655 gems.
        ++p.gemCount;
        Engine::Status saved = SaveLoadSystem::Save(p);
        if (!saved) state.SkipWithError(saved.error().c_str());
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_SaveLoadSystemSave);

// The start-up read: fetch, decipher, map.
void BM_SaveLoadSystemLoad(benchmark::State& state) {
    TempStore store(state);
    // Load needs a stored record, so one is written before timing starts.
    if (!SaveLoadSystem::Save(FullRecord()).ok()) state.SkipWithError("cannot store the record");
    for (auto _ : state) {
        Player loaded = SaveLoadSystem::Load();
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SaveLoadSystemLoad);

}  // namespace

BENCHMARK_MAIN();
