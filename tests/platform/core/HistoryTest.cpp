#include <gtest/gtest.h>

#include <string>

#include "platform/app/GameDriver.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"

namespace Engine {
namespace {

// The log's capture, the recording sound backend and the haptics record each keep the latest entries up
// to their limit, and none at 0 (as the game runs) while the facility itself goes on working.
TEST(InMemoryHistoryTest, KeepsTheLatestUpToItsLimitAndNothingAtZero) {
    Log::ClearCaptured();
    Log::SetCaptureLimit(3);
    for (int i = 0; i < 5; ++i) Log::Info("history line " + std::to_string(i));
    auto lines = Log::Captured();
    EXPECT_LE(lines.size(), 3u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "history line 4");
    EXPECT_FALSE(Log::Contains("history line 0"));
    Log::SetCaptureLimit(0);
    EXPECT_TRUE(Log::Captured().empty());
    Log::Info("not kept");
    EXPECT_TRUE(Log::Captured().empty());
    Log::SetCaptureLimit(20000);

    RecordingAudioBackend::SetHistoryLimit(2);
    RecordingAudioBackend audio;
    audio.Pause(1, 0.1f), audio.Resume(1, 0.2f), audio.Seek(1, 0.3f);
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events().back().call, AudioCall::Seek);
    EXPECT_EQ(audio.events().front().call, AudioCall::UnPause);
    RecordingAudioBackend::SetHistoryLimit(0);
    audio.Clear();
    audio.Pause(1, 0.4f);
    EXPECT_TRUE(audio.events().empty());
    RecordingAudioBackend::SetHistoryLimit(20000);

    GameDriver driver;
    Haptics::SetEnabled(true);
    Haptics::ClearRecorded();
    Haptics::SetRecordLimit(0);
    Haptics::Play(HapticKind::Success);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_TRUE(Haptics::CurrentPulse().active);  // still felt (shown), only not written down
    Haptics::Stop();
    Haptics::SetRecordLimit(10000);
}

}  // namespace
}  // namespace Engine
