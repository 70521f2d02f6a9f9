/*
 * Runs the audio layer against SDL audio drivers chosen through the environment. A driver name
 * that doesn't exist must leave the recording backend in use, while "dummy" drives SdlMixerBackend
 * without hardware. AudioDriverScope has to be created before Audio::OpenDevice so that SDL sees
 * the choice, and its destructor returns the process to the recording backend.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/GameDriver.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

// Picks SDL's audio driver for one test; "dummy" consumes sound in real time without any hardware.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        Audio::UseRecordingBackend();
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    // Empty when the variable was unset, which the destructor answers with unsetenv.
    std::string old_;
};

TEST(AudioDeviceTest, FailingDeviceFallsBackToRecordingWithOneLogLine) {
    AudioDriverScope driver("rr-no-such-driver");
    Log::ClearCaptured();
    Status opened = Audio::OpenDevice();
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(Audio::isDeviceOpen());
    EXPECT_EQ(Log::Count("Audio: no sound device"), 1);

    GameDriver game;
    // After the failed open a source must still work, with its Play landing in the recording.
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("beep", 1000, std::vector<float>(100, 0.5f));
    s->Play();
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    EXPECT_EQ(Audio::Recorded()[0].clip, "beep");
}

TEST(AudioDeviceTest, MixerPlaysPausesRestartsAndFreesItsChannels) {
    AudioDriverScope driver("dummy");
    if (Status opened = Audio::OpenDevice(); !opened)
        GTEST_SKIP() << "no dummy audio driver: " << opened.error();
    // The cast proves that the mixer is now the backend and gives access to its channel count.
    auto* mixer = dynamic_cast<SdlMixerBackend*>(&Audio::backend());
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(Audio::Recorded().empty());

    AudioSynth synth(22050);
    auto tone = synth.Tone("tone", 440, 2.0f);
    const int a = mixer->Play(tone, {0.5f, 1.0f, true}, 0.25f, false);
    const int b = mixer->Play(tone, {1.0f, 0.5f, false}, 0.0f, true);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(mixer->channelsInUse(), 2);
    EXPECT_TRUE(mixer->IsSounding(a));

    mixer->Pause(a, 0.3f);
    mixer->Change(a, {0.5f, 2.0f, true}, 0.3f);  // a pitch change rebuilds the voice, still paused
    EXPECT_TRUE(mixer->IsSounding(a));
    mixer->Resume(a, 0.3f);
    // 1.5 s into a 2 s tone leaves half a second of clip, so the voice must still sound.
    mixer->Seek(b, 1.5f);
    EXPECT_TRUE(mixer->IsSounding(b));

    // More voices than the first batch of channels.
    std::vector<int> many;
    for (int i = 0; i < 40; ++i) many.push_back(mixer->Play(tone, {0.1f, 1.0f, false}, 0.0f, true));
    for (int v : many) EXPECT_GT(v, 0);
    // The 40 new voices plus a and b, with none turned away for lack of a channel.
    EXPECT_EQ(mixer->channelsInUse(), 42);
    for (int v : many) mixer->Stop(v, 0.0f);
    mixer->Stop(a, 0.0f);
    // Here b goes through End while the others went through Stop; both must give the channel back.
    mixer->End(b);
    EXPECT_EQ(mixer->channelsInUse(), 0);
    EXPECT_FALSE(mixer->IsSounding(a));
}

}  // namespace
}  // namespace Engine
