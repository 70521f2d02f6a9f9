#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/Sound.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace Core::Audio {

// Plays every sound of the game: effects by name, the chapter music, the shop music with cross-fades and the
// choice-feedback voice whose clip changes each time. Effects obey "muteSounds", music obeys "muteMusic";
// both are read from the preferences on every call.
class AudioManager : public Engine::Component {
public:
    static constexpr std::string_view FeedbackKey = "Feedback";
    static constexpr std::string_view ChapterMusicKey = "Chapter";
    static constexpr std::string_view CustomizeMusicKey = "Customize";
    static constexpr std::string_view ChangeKey = "Change";
    static constexpr std::string_view ClothingSelectionKey = "ClothingSelection";
    static constexpr std::string_view LevelCompleteCheerKey = "Cheer";
    static constexpr std::string_view LevelFailBooKey = "Boo";
    static constexpr std::string_view NewConceptKey = "NewConcept";
    static constexpr std::string_view RubyKey = "Ruby";
    static constexpr std::string_view RareItemKey = "RareItem";
    static constexpr std::string_view RareItemTouchKey = "RareItemTouch";

    static constexpr float MusicVolume = 0.25f;
    static constexpr float MusicFadeDuration = 2.0f;
    static constexpr int ChapterMusicCount = 8;

    static AudioManager* Instance() { return instance_.Get(); }

    // Scene data: the configured sounds; each gets its own audio source on wake.
    std::vector<Models::Sound> sounds;
    int currentMusicChapterId = -1;  // -1: no chapter music is current

    void Awake() override;
    void Initialize();

    void PlaySound(std::string_view soundName, float volume = -1.0f, bool loop = false,
                   float delayDuration = 0.0f);
    void PlayNextFeedbackSound(std::shared_ptr<Engine::AudioClip> clip);
    void PlayFeedbackSound(std::string_view soundName, std::shared_ptr<Engine::AudioClip> clip, float volume,
                           bool loop);

    void PlayMusicSound(int chapterId);
    void PlayCustomizeMusic();
    void StopCustomizeMusic();
    void FadeOutMusic(std::string_view soundName);
    void FadeInMusic(std::string_view soundName);
    void PauseMusic(std::string_view soundName);
    void MusicStatusChanged();
    void PauseMusicForAd();
    void PauseAllMusics();

    // The first configured sound of that name; null when there is none.
    Models::Sound* FindSound(std::string_view soundName);
    static std::string ChapterMusicName(int chapterId);

private:
    void PlayNow(std::string soundName, float volume, bool loop);
    Engine::Routine PlayAfter(std::string soundName, float volume, bool loop, float delayDuration);
    // A fade replaces the one still running on the same sound, so a quick shop open and close never lets an
    // old fade-out pause the music that is fading back in.
    void KillFade(const std::string& soundName);

    static inline Engine::Ref<AudioManager> instance_;
    std::map<std::string, Engine::Tween, std::less<>> fades;
};

}  // namespace Core::Audio
