/*
 * Checks that analytics events reach a collector without loss or repetition, whatever happens on
 * the way. The recorder writes each event to a file and, given a collector, also to a queue on
 * disk; a sender delivers batches and drops them from the queue only when acknowledged. An
 * emulator in the test process plays the collector and can be told to misbehave. Closing and
 * reopening the recorder on the same directory imitates a new run, and one test kills a real child
 * process in the middle of sending.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/data/Json.h"
#include "tests/platform/data/KillTesting.h"
#include "tests/sdk/online/OnlineTesting.h"

namespace TavikSdk::OnlineTesting {
namespace {

using Engine::Services::AnalyticsRecorder;
using Engine::Services::CollectorSettings;
using Tools::Services::FaultSpec;
using Tools::Services::ServiceEmulator;

// Records 200 events into a queue with a collector, acknowledges once they are all written, and waits
// for the kill while the sender flushes. The argument holds the data directory and the collector.
[[noreturn]] void RecordThenFlushUntilKilled(int ackFd, const std::string& argument) {
    // Runs in the child process, which has no test assertions to report with, so each failure has
    // its own exit code: 2 for the argument, 3 for opening the recorder and 4 for the
    // acknowledgement.
    const auto settings = Engine::Json::Parse(argument);
    if (!settings) _exit(2);
    CollectorSettings collector;
    collector.address = (*settings)["address"].get<std::string>();
    collector.batchSize = (*settings)["batchSize"].get<int>();
    collector.initialBackoffSeconds = (*settings)["initialBackoffSeconds"].get<float>();
    collector.maxBackoffSeconds = (*settings)["maxBackoffSeconds"].get<float>();
    collector.requestTimeoutSeconds = (*settings)["requestTimeoutSeconds"].get<float>();
    auto& recorder = AnalyticsRecorder::Shared();
    recorder.SetKeepInMemory(false);
    if (!recorder.Open((*settings)["dir"].get<std::string>(), collector)) _exit(3);
    for (int i = 0; i < 200; ++i) recorder.Record("gameanalytics", "Start:Level" + std::to_string(i), {});
    // Sent only after all 200 records, so the parent can expect exactly that number however early
    // the kill comes.
    int done = 1;
    if (write(ackFd, &done, sizeof done) != sizeof done) _exit(4);
    // Keeps the process alive while the sender works. pause returns after a handled signal, hence
    // the loop.
    for (;;) pause();
}
// Initialised before main, so the role is known by the time it is needed. The name must match the
// one given to RunUntilKilled.
const bool flushRegistered = Engine::DataTesting::RegisterChildRole("analytics-flush", RecordThenFlushUntilKilled);

class AnalyticsDeliveryTest : public OnlineTest {
protected:
    // Short waits keep retries quick, from 0.05 up to 0.2 seconds. With 50 events to a batch, 120
    // events need three batches and 200 need four.
    CollectorSettings Collector() const {
        CollectorSettings settings;
        settings.address = emulator.BaseUrl() + "/collect";
        settings.batchSize = 50;
        settings.initialBackoffSeconds = 0.05f;
        settings.maxBackoffSeconds = 0.2f;
        settings.requestTimeoutSeconds = 2.0f;
        return settings;
    }
    // The level number counts on from the given start, so a second call can continue the sequence
    // and the tests can recognise the first and last event.
    static void RecordEvents(int count, int from = 0) {
        for (int i = from; i < from + count; ++i) Recorder().Record("firebase", "level_start", {{"level_name", i}});
    }
    std::vector<std::string> ReceivedIds() const {
        std::vector<std::string> ids;
        for (const auto& event : emulator.Received()) ids.push_back(event["id"].get<std::string>());
        return ids;
    }
    // Opens the file afresh on each call, so it sees only what the recorder has already handed to
    // the file, not what it may still hold in memory.
    std::vector<std::string> FileLines() const {
        std::ifstream in(dataDir / AnalyticsRecorder::FolderName / AnalyticsRecorder::EventsFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsDeliveryTest, EveryEventIsOneLineAtOnceWithAUniqueId) {
    ASSERT_TRUE(Recorder().Open(dataDir.Path()).ok());
    Engine::Clock::SetNowUnixMs(1'700'000'000'123);
    Recorder().Record("gameanalytics", "Game:GameStart", {{"value", 1.0}});
    Recorder().Record("adjust", "GameStart", nlohmann::json::object());
    // Written before anything is closed: a kill now keeps both.
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    auto first = Engine::Json::Parse(lines[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["service"], "gameanalytics");
    EXPECT_EQ((*first)["name"], "Game:GameStart");
    // The set time comes back unchanged, down to the last 123 milliseconds.
    EXPECT_EQ((*first)["time"], 1'700'000'000'123);
    EXPECT_EQ((*first)["parameters"]["value"], 1.0);
    auto second = Engine::Json::Parse(lines[1]);
    EXPECT_NE((*first)["id"], (*second)["id"]);
    // Without a collector nothing is queued.
    EXPECT_EQ(Recorder().PendingCount(), 0);
}

TEST_F(AnalyticsDeliveryTest, EventsWaitOnDiskWhileTheCollectorIsDownAndGoOutOnceWhenItIsBack) {
    StartEmulator();
    emulator.SetFault(ServiceEmulator::CollectorEndpoint, FaultSpec{0, 1.0, false, 0.0});
    ASSERT_TRUE(Recorder().Open(dataDir.Path(), Collector()).ok());
    RecordEvents(120);
    // Waiting for three requests shows that the sender keeps trying, and that failed attempts take
    // nothing out of the queue.
    ASSERT_TRUE(FramesUntil([&] { return emulator.RequestsSeen(ServiceEmulator::CollectorEndpoint) >= 3; }));
    EXPECT_EQ(Recorder().PendingCount(), 120);
    EXPECT_TRUE(emulator.Received().empty());

    // The whole session without a collector: the next run sends what waited.
    Recorder().Close();
    emulator.SetFault(ServiceEmulator::CollectorEndpoint, FaultSpec{0, 0.0, true, 0.0});  // 200, but no answer
    ASSERT_TRUE(Recorder().Open(dataDir.Path(), Collector()).ok());
    RecordEvents(30, 120);
    ASSERT_TRUE(FramesUntil([&] { return emulator.RequestsSeen(ServiceEmulator::CollectorEndpoint) >= 6; }));
    EXPECT_EQ(Recorder().PendingCount(), 150);  // an answer that acknowledges nothing deletes nothing

    emulator.SetFault(ServiceEmulator::CollectorEndpoint, FaultSpec{});
    ASSERT_TRUE(Recorder().WaitUntilDelivered(5.0f));
    const std::vector<std::string> ids = ReceivedIds();
    EXPECT_EQ(ids.size(), 150u);
    // The total shows that nothing was lost, and the number of distinct ids shows that nothing
    // arrived twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 150u);
    EXPECT_EQ(emulator.Received().front()["parameters"]["level_name"], 0);
    // Events 120 to 149 come from the second run, so first and last together show that older
    // events go out ahead of newer ones.
    EXPECT_EQ(emulator.Received().back()["parameters"]["level_name"], 149);
    // Delivery empties the queue but not the event file, which keeps a line for every event from
    // both runs.
    EXPECT_EQ(FileLines().size(), 150u);
}

TEST_F(AnalyticsDeliveryTest, AnOfflineRunQueuesItsEventsAndTheNextRunSendsThem) {
    StartEmulator();
    CollectorSettings offline = Collector();
    offline.offline = true;
    ASSERT_TRUE(Recorder().Open(dataDir.Path(), offline).ok());
    RecordEvents(40);
    // Gives the sender some frames in which it could send, so that the zero requests below mean
    // something.
    driver.AdvanceFrames(3);
    Recorder().Close();
    EXPECT_EQ(emulator.RequestsSeen(ServiceEmulator::CollectorEndpoint), 0);
    EXPECT_EQ(Recorder().PendingCount(), 40);
    EXPECT_EQ(FileLines().size(), 40u);

    ASSERT_TRUE(Recorder().Open(dataDir.Path(), Collector()).ok());
    RecordEvents(10, 40);
    ASSERT_TRUE(Recorder().WaitUntilDelivered(5.0f));
    const std::vector<std::string> ids = ReceivedIds();
    // Forty events from the offline run and ten from this one.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 50u);
    EXPECT_EQ(emulator.Received().front()["parameters"]["level_name"], 0);
}

TEST_F(AnalyticsDeliveryTest, AKillDuringAFlushLosesNothingAndDeliversEveryEventOnce) {
    ServiceEmulator::Options options;
    // The collector keeps each batch but answers late: the kill lands between its keeping and the ack.
    options.faults[ServiceEmulator::CollectorEndpoint] = FaultSpec{400, 0.0, false, 0.0};
    StartEmulator(options);
    const CollectorSettings collector = Collector();
    const std::filesystem::path dir = dataDir.Path();
    // The settings travel as JSON text because the child is a separate process. The keys must
    // match those read in RecordThenFlushUntilKilled.
    const nlohmann::json argument = {{"dir", dir.string()},
                                      {"address", collector.address},
                                      {"batchSize", collector.batchSize},
                                      {"initialBackoffSeconds", collector.initialBackoffSeconds},
                                      {"maxBackoffSeconds", collector.maxBackoffSeconds},
                                      {"requestTimeoutSeconds", collector.requestTimeoutSeconds}};
    // The emulator stays in this process, so it outlives the child and keeps what the child
    // managed to send.
    const auto child = Engine::DataTesting::RunUntilKilled(
        "analytics-flush", argument.dump(),
        // Killed as soon as the first batch reaches the collector, while its answer is held back.
        0, [](int last) { return last == 0; }, 0,
        [&] { return emulator.RequestsSeen(ServiceEmulator::CollectorEndpoint) >= 1; });
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.killed());
    EXPECT_GE(emulator.RequestsSeen(ServiceEmulator::CollectorEndpoint), 1);
    // The batch the child had in flight is kept by the collector, though its sender never heard back.
    ASSERT_TRUE(FramesUntil([&] { return !emulator.Received().empty(); }));

    // Removes the delay before the second sender starts, so its batches are acknowledged promptly.
    emulator.SetFault(ServiceEmulator::CollectorEndpoint, FaultSpec{});
    // Opens the directory the child left behind. Its queue still holds the unacknowledged batch,
    // which is therefore sent again.
    ASSERT_TRUE(Recorder().Open(dir, collector).ok());
    ASSERT_TRUE(Recorder().WaitUntilDelivered(10.0f));
    ASSERT_TRUE(FramesUntil([&] { return emulator.Received().size() >= 200u; }));
    const std::vector<std::string> ids = ReceivedIds();
    EXPECT_EQ(ids.size(), 200u);
    // Still 200 distinct events although one batch was sent twice: the collector recognises the
    // repeats and does not keep them again.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 200u);
    EXPECT_GE(emulator.DuplicatesAbsorbed(), 1);  // the batch in flight at the kill came twice
    // All these lines were written by the child, since this process records no events of its own
    // in this test.
    EXPECT_EQ(FileLines().size(), 200u);
}

}  // namespace
}  // namespace TavikSdk::OnlineTesting
