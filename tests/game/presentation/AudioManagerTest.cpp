/*
 * Tests the audio manager against a backend that records calls, so what was played, paused or
 * resumed can be counted by clip name. The fixture builds one manager with six named sounds, and
 * the tests call it, let frames pass and then compare the recorded calls with the state of the
 * sound's source. Mute settings travel through the stored preferences, which the manager consults
 * when asked to play. Most timing checks look just before and just after a delay or fade should
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/chapters/ChapterManager.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SettingsUi.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/data/Preferences.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Audio::AudioManager;
using Core::Ui::SettingsUi;
using Engine::AudioCall;
using Engine::Preferences;

std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds = 4.0f) {
    // The clip holds one sample per millisecond at a constant level of 0.1, so the default 4
    // seconds make 4000 samples.
    return Engine::AudioClip::Create(name, 1000,
                                     std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

class AudioManagerTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Recording is switched on and emptied before the manager exists, so the counts in a test
        // include whatever the manager does from its creation on.
        Engine::Audio::UseRecordingBackend();
        Engine::Audio::ClearRecorded();
        Engine::GameObject& object = *Engine::GameObject::Create("AudioManager");
        {
            // The sounds are added while the build scope is open, so the list is complete when it
            // closes. No source is assigned here: the ones that Source() returns come from the
            // manager.
            Engine::World::BuildScope scope;
            audio = object.AddComponent<AudioManager>();
            for (const char* name : {"Chapter1", "Chapter2", "Chapter3", "Customize", "Cheer", "Feedback"}) {
                Core::Models::Sound sound;
                sound.name = name;
                sound.clip = Clip(name);
                sound.volume = 0.7f;
                audio->sounds.push_back(sound);
            }
        }
    }
    // The lookup result is dereferenced unchecked, so the name must be one of the six added in
    // SetUp.
    Engine::AudioSource& Source(const std::string& name) { return *audio->FindSound(name)->source; }
    // Matches the clip's name, not the sound's. The two are equal for the fixture's sounds, but
    // the feedback voice is given other clips, which are counted under names such as Praise.
    static int Count(AudioCall call, const std::string& clip) {
        int n = 0;
        for (const Engine::AudioEvent& e : Engine::Audio::Recorded())
            n += e.call == call && e.clip == clip ? 1 : 0;
        return n;
    }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, ChapterMusicStartsOnceLoopedAndPausesTheChapterBefore) {
    audio->PlayMusicSound(3);
    // Asking again for the chapter that is already current must not start the track a second time.
    audio->PlayMusicSound(3);
    driver.Frame();
    EXPECT_EQ(Count(AudioCall::Play, "Chapter3"), 1);
    EXPECT_EQ(audio->currentMusicChapterId, 3);
    EXPECT_TRUE(Source("Chapter3").loop);
    // Music takes the manager's own music volume instead of the 0.7 stored with the sound.
    EXPECT_FLOAT_EQ(Source("Chapter3").volume, AudioManager::MusicVolume);

    audio->PlayMusicSound(1);
    driver.Frame();
    EXPECT_FALSE(Source("Chapter3").isPlaying());
    EXPECT_TRUE(Source("Chapter1").isPlaying());
    // The earlier track is paused, not stopped, so it keeps its position.
    EXPECT_EQ(Count(AudioCall::Pause, "Chapter3"), 1);
}

TEST_F(AudioManagerTest, MutedMusicChangesNothingAndMutedEffectsLeaveMusicAlone) {
    Preferences::SetInt(SettingsUi::MuteMusicKey, 1);
    audio->PlayMusicSound(2);
    audio->PlayCustomizeMusic();
    driver.Advance(0.5f);
    // The whole record must be empty, so a muted request may not even pause something. The chapter
    // id stays at -1, which stands for no current chapter.
    EXPECT_TRUE(Engine::Audio::Recorded().empty());
    EXPECT_EQ(audio->currentMusicChapterId, -1);

    // The two switches are independent: with music on and effects muted, the two effects stay
    // silent while the chapter track starts.
    Preferences::SetInt(SettingsUi::MuteMusicKey, 0);
    Preferences::SetInt(SettingsUi::MuteSoundsKey, 1);
    audio->PlaySound("Cheer");
    audio->PlayNextFeedbackSound(Clip("Praise"));
    audio->PlayMusicSound(2);
    driver.Frame();
    EXPECT_EQ(Count(AudioCall::Play, "Cheer"), 0);
    EXPECT_EQ(Count(AudioCall::Play, "Praise"), 0);
    EXPECT_EQ(Count(AudioCall::Play, "Chapter2"), 1);
}

TEST_F(AudioManagerTest, EffectsPlayByNameWithTheirVolumeOrAGivenOneAfterTheirDelay) {
    audio->PlaySound("NoSuchSound");
    audio->PlaySound("Cheer");
    driver.Frame();
    // One recorded call in total shows that the unknown name was ignored without touching the
    // backend.
    EXPECT_EQ(Engine::Audio::Recorded().size(), 1u);
    EXPECT_FLOAT_EQ(Source("Cheer").volume, 0.7f);

    // A volume of 0.3 and a delay of 0.5 s: after 0.45 s the count is still 1, and after 0.55 s it
    // is 2.
    audio->PlaySound("Cheer", 0.3f, false, 0.5f);
    driver.Advance(0.45f);
    EXPECT_EQ(Count(AudioCall::Play, "Cheer"), 1);
    driver.Advance(0.1f);
    EXPECT_EQ(Count(AudioCall::Play, "Cheer"), 2);
    EXPECT_FLOAT_EQ(Source("Cheer").volume, 0.3f);

    // The feedback voice takes the clip it is given, at full volume.
    audio->PlayNextFeedbackSound(Clip("Praise3"));
    EXPECT_EQ(Source("Feedback").clip->name(), "Praise3");
    EXPECT_FLOAT_EQ(Source("Feedback").volume, 1.0f);
    EXPECT_EQ(Count(AudioCall::Play, "Praise3"), 1);
}

TEST_F(AudioManagerTest, ShopMusicCrossFadesWithTheChapterMusicOverTwoSeconds) {
    audio->PlayMusicSound(1);
    driver.Frame();
    audio->PlayCustomizeMusic();
    // Halfway through the two seconds both tracks must lie strictly between silence and full
    // volume, which rules out a hard switch as well as one fade following the other.
    driver.Advance(1.0f);
    EXPECT_GT(Source("Chapter1").volume, 0.0f);
    EXPECT_LT(Source("Chapter1").volume, AudioManager::MusicVolume);
    EXPECT_GT(Source("Customize").volume, 0.0f);
    EXPECT_LT(Source("Customize").volume, AudioManager::MusicVolume);
    driver.Advance(1.05f);
    EXPECT_FLOAT_EQ(Source("Chapter1").volume, 0.0f);
    EXPECT_FALSE(Source("Chapter1").isPlaying());
    EXPECT_FLOAT_EQ(Source("Customize").volume, AudioManager::MusicVolume);
    EXPECT_TRUE(Source("Customize").isPlaying());

    // Leaving the shop brings the chapter music back where it paused.
    audio->StopCustomizeMusic();
    driver.Advance(2.05f);
    EXPECT_FLOAT_EQ(Source("Chapter1").volume, AudioManager::MusicVolume);
    EXPECT_TRUE(Source("Chapter1").isPlaying());
    // One UnPause and still a single Play mean that the track was resumed, not started from the
    // beginning.
    EXPECT_EQ(Count(AudioCall::UnPause, "Chapter1"), 1);
    EXPECT_EQ(Count(AudioCall::Play, "Chapter1"), 1);
    EXPECT_FALSE(Source("Customize").isPlaying());
}

TEST_F(AudioManagerTest, LeavingTheShopMidFadeKeepsTheChapterMusicPlaying) {
    audio->PlayMusicSound(1);
    audio->PlayCustomizeMusic();
    driver.Advance(0.5f);
    // The first fade would end at 2.0 s and the reverse one, begun at 0.5 s, ends at 2.5 s. The
    // checks run at 2.6 s, after both, so a leftover first fade would show up as paused music.
    audio->StopCustomizeMusic();
    // The first fade-out would have ended here and paused the music that is fading back in.
    driver.Advance(2.1f);
    EXPECT_TRUE(Source("Chapter1").isPlaying());
    EXPECT_FLOAT_EQ(Source("Chapter1").volume, AudioManager::MusicVolume);
    EXPECT_FALSE(Source("Customize").isPlaying());
}

TEST_F(AudioManagerTest, TurningMusicOffAndOnRestartsTheCurrentLevelsChapterMusic) {
    // Both managers must exist here, because after unmuting the audio manager works out the
    // chapter from the current level. The first five levels form chapter 1 and the next six
    // chapter 2, so level 7 gives chapter 2.
    Engine::GameObject::Create("ChapterManager")->AddComponent<Core::Managers::ChapterManager>();
    auto* levels = Engine::GameObject::Create("LevelManager")->AddComponent<Core::Managers::LevelManager>();
    levels->level = Core::Models::LevelObject{};
    levels->level->id = 7;  // chapter 2 with the game's chapter lengths (5, 6, ...)
    audio->PlayMusicSound(2);
    driver.Frame();

    // The first call only flips the stored setting, and the second tells the manager to act on it,
    // so they must come in this order.
    SettingsUi::ChangeMusicMuteStatus();
    audio->MusicStatusChanged();
    driver.Frame();
    EXPECT_FALSE(Source("Chapter2").isPlaying());
    // The id has to be cleared on muting. If it stayed 2, the later request for chapter 2 would be
    // taken for a repeat and ignored.
    EXPECT_EQ(audio->currentMusicChapterId, -1);

    SettingsUi::ChangeMusicMuteStatus();
    audio->MusicStatusChanged();
    driver.Frame();
    EXPECT_TRUE(Source("Chapter2").isPlaying());
    EXPECT_EQ(audio->currentMusicChapterId, 2);
    // Two Play calls: unmuting starts the track afresh, unlike the return from the shop, which
    // resumes it.
    EXPECT_EQ(Count(AudioCall::Play, "Chapter2"), 2);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    Engine::GameObject* second = Engine::GameObject::Create("SecondAudio");
    second->AddComponent<AudioManager>();
    // The removal is checked after a frame has run. The surviving instance must be the fixture's,
    // since other code reaches the manager through Instance().
    driver.Frame();
    EXPECT_EQ(driver.Find("SecondAudio"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

}  // namespace
