/*
 * Drives AudioSource frame by frame and reads back what it sent to the recording backend. A test
 * sets fields on a source, advances GameDriver in sixtieths of a second, then compares the
 * recorded calls and their times with the source's own state. Play, Stop and SetTime are recorded
 * at once, while changes to volume, pitch or loop are expected only after a frame has run. The
 * recording and the master volume are shared by the whole process, so the fixture resets them.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/GameDriver.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installing the backend again starts with no events and no voices, whatever the previous
        // test left.
        Audio::UseRecordingBackend();
        Audio::SetMasterVolume(1.0f);
        Log::ClearCaptured();
    }
    void TearDown() override { Audio::SetMasterVolume(1.0f); }

    // One second of sound at a low rate keeps the arithmetic readable.
    static std::shared_ptr<AudioClip> Second(const std::string& name = "beep") {
        return AudioClip::Create(name, 1000, std::vector<float>(1000, 0.25f));
    }
    // Silent by default, so that the first recorded call is the one the test makes.
    AudioSource* Source(bool playOnAwake = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = Second();
        return s;
    }
    // Keeps just the kind of each call, in order, so a test can compare a whole sequence at once.
    static std::vector<AudioCall> Calls() {
        std::vector<AudioCall> calls;
        for (auto& e : Audio::Recorded()) calls.push_back(e.call);
        return calls;
    }
    void AdvanceSeconds(double seconds) {
        // Whole frames at 60 per second: 0.25 s is 15. Rounding keeps a product that lands just
        // below a whole number from losing a frame.
        driver_.AdvanceFrames(static_cast<int>(std::lround(seconds * 60.0)));
    }

    GameDriver driver_;
};

TEST_F(AudioSourceTest, CallsAreRecordedWithTheSourceSettings) {
    AudioSource* s = Source();
    s->volume = 0.5f;
    s->pitch = 1.5f;
    s->Play();
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    AudioEvent play = Audio::Recorded()[0];
    EXPECT_EQ(play.call, AudioCall::Play);
    EXPECT_EQ(play.clip, "beep");
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    EXPECT_FLOAT_EQ(play.pitch, 1.5f);
    EXPECT_FALSE(play.loop);
    EXPECT_FLOAT_EQ(play.time, 0.0f);

    AdvanceSeconds(0.2);
    s->Pause();
    // Position counts seconds of clip, not of game time: 0.2 s at pitch 1.5 is 0.3 s.
    EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(s->time(), 0.3f, 1e-3f) << "time ran on while paused";
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    AdvanceSeconds(0.1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    const auto events = Audio::Recorded();
    ASSERT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Play, AudioCall::Pause, AudioCall::UnPause,
                                               AudioCall::Stop}));
    EXPECT_NEAR(events[1].time, 0.3f, 1e-3f);
    // Stop records the position it stopped at, 0.3 + 0.1 * 1.5 = 0.45, although the source itself
    // is back at 0 by then.
    EXPECT_NEAR(events[3].time, 0.45f, 1e-3f);
    EXPECT_EQ(events[3].clip, "beep");
    // `at` is game time, so the gap is 0.2 s whatever the pitch.
    EXPECT_NEAR(events[1].at - events[0].at, 0.2, 1e-6);
    EXPECT_EQ(Audio::recording()->activeVoices(), 0u);
}

TEST_F(AudioSourceTest, OnePassEndsWhenTheClipRunsOutAtItsPitch) {
    struct Case {
        float pitch;
        double endsAfter;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        Audio::ClearRecorded();
        AudioSource* s = Source();
        s->pitch = c.pitch;
        s->Play();
        // Looks at 90% and then 110% of the expected duration. At pitch 2 that is frame 27 and
        // frame 33, on either side of the end at frame 30.
        AdvanceSeconds(c.endsAfter * 0.9);
        EXPECT_TRUE(s->isPlaying());
        AdvanceSeconds(c.endsAfter * 0.2);
        EXPECT_FALSE(s->isPlaying());
        const auto events = Audio::Recorded();
        ASSERT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Play, AudioCall::End}));
        // The end is noticed on a frame, so it may come up to one frame late.
        EXPECT_NEAR(events[1].at - events[0].at, c.endsAfter, 1.0 / 60.0 + 1e-6);
        DestroyImmediate(&s->gameObject());
    }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilLoopIsTurnedOff) {
    AudioSource* s = Source();
    s->loop = true;
    s->Play();
    AdvanceSeconds(2.5);
    EXPECT_TRUE(s->isPlaying());
    // Two full laps and a half: the position wraps at the clip's one second, and wrapping records
    // no call.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    EXPECT_EQ(Calls(), std::vector<AudioCall>{AudioCall::Play});

    // The lap under way still finishes.
    s->loop = false;
    // Half a lap is left. 0.4 s stays inside it, and the next 0.2 s crosses the end.
    AdvanceSeconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    AdvanceSeconds(0.2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Play, AudioCall::Change, AudioCall::End}));
}

TEST_F(AudioSourceTest, ChangesReachTheBackendAndPitchChangesKeepThePosition) {
    AudioSource* s = Source();
    s->Play();
    AdvanceSeconds(0.5);
    s->pitch = 2.0f;
    s->volume = 0.8f;
    driver_.AdvanceFrames(1);
    EXPECT_NEAR(s->time(), 0.5f + 1.0f / 60.0f, 1e-3f);  // the frame before the change ran at pitch 1
    auto change = Audio::Recorded().back();
    EXPECT_EQ(change.call, AudioCall::Change);
    EXPECT_FLOAT_EQ(change.volume, 0.8f);
    EXPECT_FLOAT_EQ(change.pitch, 2.0f);
    // About 0.483 s of clip remains, which takes 0.242 s at pitch 2: still playing after 0.2 s,
    // over after 0.3 s.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(s->isPlaying());
    AdvanceSeconds(0.1);
    EXPECT_FALSE(s->isPlaying()) << "the second half should take a quarter second at pitch 2";

    Audio::ClearRecorded();
    s->volume = 0.8f;
    s->Play();
    // Mute sends volume 0 but leaves the voice running, which the position check further down
    // relies on.
    s->mute = true;
    driver_.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Audio::Recorded().back().volume, 0.0f);
    s->mute = false;
    Audio::SetMasterVolume(0.5f);
    // The backend gets source volume times master volume, 0.8 * 0.5 = 0.4.
    driver_.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Audio::Recorded().back().volume, 0.4f);
    EXPECT_NEAR(s->time(), 2.0f / 60.0f * 2.0f, 1e-3f) << "muted time still runs";

    s->SetTime(0.9f);
    EXPECT_EQ(Audio::Recorded().back().call, AudioCall::Seek);
    EXPECT_NEAR(Audio::Recorded().back().time, 0.9f, 1e-6f);
    // The last 0.1 s of clip takes 0.05 s at pitch 2, which is still in force.
    AdvanceSeconds(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDeactivation) {
    Template speaker{"speaker", [](GameObject& root) {
                         auto* s = root.AddComponent<AudioSource>();
                         s->clip = Second("music");
                         s->loop = true;
                     }};
    // Nothing sets playOnAwake or calls Play, so the source has to start by itself on creation and
    // again on reactivation.
    GameObject* g = Instantiate(speaker);
    auto* s = g->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    g->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Deactivation is a Stop, not a Pause, so coming back is a new Play rather than an UnPause.
    EXPECT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Play, AudioCall::Stop, AudioCall::Play}));
    EXPECT_EQ(Audio::Recorded()[0].clip, "music");

    // Playing while disabled is refused with the usual warning.
    Audio::ClearRecorded();
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("Can not play a disabled audio source"));
    // The one Stop comes from disabling the source; the refused Play adds nothing.
    EXPECT_EQ(Calls(), std::vector<AudioCall>{AudioCall::Stop});
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithTheSource) {
    AudioSource* s = Source();
    s->PlayOneShot(AudioClip::Create("coin", 1000, std::vector<float>(200, 0.5f)), 0.5f);
    // isPlaying speaks for the source's clip alone, not for its one-shots.
    EXPECT_FALSE(s->isPlaying());
    auto shot = Audio::Recorded().back();
    EXPECT_TRUE(shot.oneShot);
    EXPECT_EQ(shot.clip, "coin");
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    // 200 samples at 1000 Hz last 0.2 s, so the coin is over by now.
    AdvanceSeconds(0.25);
    EXPECT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Play, AudioCall::End}));

    Audio::ClearRecorded();
    s->Play();
    s->PlayOneShot(AudioClip::Create("coin", 1000, std::vector<float>(200, 0.5f)));
    // One Stop call ends two voices, the clip and the one-shot, and each gets its own record.
    s->Stop();
    EXPECT_EQ(Calls(),
              (std::vector<AudioCall>{AudioCall::Play, AudioCall::Play, AudioCall::Stop, AudioCall::Stop}));
    EXPECT_EQ(Audio::recording()->activeVoices(), 0u);
}

TEST_F(AudioSourceTest, ASourceLeftStoppedStillFollowsWhatItPlaysLater) {
    // Stopped sources have nothing to do each frame; whatever they play later still gets its ending,
    // its setting changes and the one-shots' endings, however long they sat silent.
    AudioSource* s = Source();
    const auto coin = AudioClip::Create("coin", 1000, std::vector<float>(200, 0.5f));
    struct Case {
        const char* what;
        bool oneShot;
        bool viaEnable;  // played by playOnAwake on being switched back on
    };
    for (const Case c :
         {Case{"Play", false, false}, Case{"PlayOneShot", true, false}, Case{"playOnAwake", false, true}}) {
        SCOPED_TRACE(c.what);
        AdvanceSeconds(2.0);
        Audio::ClearRecorded();
        if (c.viaEnable) {
            s->SetEnabled(false);
            driver_.AdvanceFrames(3);
            s->playOnAwake = true;
            s->SetEnabled(true);
            // Off again once the source has started, since only this switch-on should play.
            s->playOnAwake = false;
        } else if (c.oneShot) {
            s->PlayOneShot(coin);
        } else {
            s->Play();
        }
        AdvanceSeconds(0.1);
        s->volume = 0.5f;
        // Together with the 0.1 s above this passes the end of the 0.2 s coin or the 1 s beep.
        AdvanceSeconds(c.oneShot ? 0.2 : 1.0);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(Calls(), (std::vector<AudioCall>{AudioCall::Play, AudioCall::Change, AudioCall::End}));
        EXPECT_EQ(Audio::recording()->activeVoices(), 0u);
        // Back to 1 so that setting 0.5 in the next round counts as a change again.
        s->volume = 1.0f;
    }
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackendAreLeftAlone) {
    AudioSource* s = Source();
    s->loop = true;
    s->Play();
    // The looping voice belonged to the backend replaced here. The new one never started it, so
    // neither the volume change nor the Stop may reach it.
    Audio::UseRecordingBackend();
    s->volume = 0.3f;
    driver_.AdvanceFrames(1);
    s->Stop();
    EXPECT_TRUE(Audio::Recorded().empty());
}

}  // namespace
}  // namespace Engine
