// Logging one analytics event on the main thread (the events file and the durable queue included), and
// flushing a backlog of 10,000 queued events to the local service emulator.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/AnalyticsServices.h"
#include "tools/services/ServiceEmulator.h"

namespace {

using Engine::Services::AnalyticsRecorder;
using Engine::Services::CollectorSettings;

// Wiping the directory first keeps events queued on disk by an earlier run out of the new
// measurement. Each benchmark passes its own name, so no two share a queue.
std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Times Record alone: starting the emulator, opening the recorder and closing it all lie outside
// the loop. The collector is reachable here, so delivery can run while events are being logged.
void BM_LogOneEvent(benchmark::State& state) {
    Engine::Log::InitForTests();
    Tools::Services::ServiceEmulator emulator;
    if (!emulator.Start({})) {
        state.SkipWithError("the emulator did not start");
        return;
    }
    AnalyticsRecorder recorder;
    CollectorSettings collector;
    collector.address = emulator.BaseUrl() + "/collect";
    if (!recorder.Open(FreshDir("rr-bench-analytics-one"), collector)) {
        state.SkipWithError("the recorder did not open");
        return;
    }
    // Counts up across iterations, so the events carry level_name 1, 2, 3 and so on rather than
    // one repeated value.
    int level = 0;
    for (auto _ : state)
        recorder.Record("firebase", "level_start", {{"level_name", ++level}});
    recorder.Close();
}
BENCHMARK(BM_LogOneEvent)->Unit(benchmark::kMicrosecond);

// The collector away (the queue only grows): the durable enqueue without a sender reading alongside.
void BM_LogOneEventCollectorAway(benchmark::State& state) {
    Engine::Log::InitForTests();
    AnalyticsRecorder recorder;
    CollectorSettings away;
    away.address = "http://127.0.0.1:9/collect";
    // A long first backoff keeps send retries out of the measured loop after an attempt has
    // failed.
    away.initialBackoffSeconds = 60.0f;
    if (!recorder.Open(FreshDir("rr-bench-analytics-away"), away)) {
        state.SkipWithError("the recorder did not open");
        return;
    }
    int level = 0;
    for (auto _ : state)
        recorder.Record("firebase", "level_start", {{"level_name", ++level}});
    recorder.Close();
}
BENCHMARK(BM_LogOneEventCollectorAway)->Unit(benchmark::kMicrosecond);

// Without a collector: the events file only.
void BM_LogOneEventLocalOnly(benchmark::State& state) {
    Engine::Log::InitForTests();
    AnalyticsRecorder recorder;
    if (!recorder.Open(FreshDir("rr-bench-analytics-local"))) {
        state.SkipWithError("the recorder did not open");
        return;
    }
    int level = 0;
    for (auto _ : state)
        recorder.Record("firebase", "level_start", {{"level_name", ++level}});
    recorder.Close();
}
BENCHMARK(BM_LogOneEventLocalOnly)->Unit(benchmark::kMicrosecond);

// Each iteration builds a backlog with one recorder, then times a second one that opens the same
// directory and delivers what the first left on disk. The emulator is new each time, so its
// received count starts from nothing.
void BM_Flush10000Events(benchmark::State& state) {
    Engine::Log::InitForTests();
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = FreshDir("rr-bench-analytics-flush");
        Tools::Services::ServiceEmulator emulator;
        if (!emulator.Start({})) {
            state.SkipWithError("the emulator did not start");
            return;
        }
        {
            // Queued while the collector is away (nothing listens on port 9).
            AnalyticsRecorder offline;
            CollectorSettings away;
            away.address = "http://127.0.0.1:9/collect";
            away.initialBackoffSeconds = 60.0f;
            offline.Open(dir, away);
            for (int i = 0; i < 10000; ++i) offline.Record("gameanalytics", "Start:Level1", {{"category", "progression"}});
            // The first recorder must let go of the directory before the second opens it.
            offline.Close();
        }
        // The clock restarts before the second recorder exists, so opening it on the full queue
        // counts as part of the flush.
        state.ResumeTiming();
        AnalyticsRecorder online;
        CollectorSettings collector;
        collector.address = emulator.BaseUrl() + "/collect";
        online.Open(dir, collector);
        if (!online.WaitUntilDelivered(30.0f)) state.SkipWithError("the backlog was not delivered");
        state.PauseTiming();
        online.Close();
        // An exact count catches both lost events and ones delivered twice.
        if (emulator.Received().size() != 10000u) state.SkipWithError("the collector did not get every event");
        emulator.Stop();
        // The next iteration begins by pausing, which needs a running timer.
        state.ResumeTiming();
    }
}
// The count is fixed because each iteration also queues 10,000 events off the clock: three
// iterations already mean 30,000 calls to Record.
BENCHMARK(BM_Flush10000Events)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
