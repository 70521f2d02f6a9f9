/*
 * Plays effects and music by name, with one audio source per entry in the sounds table. Effects
 * pass through the sound mute setting and may be delayed; music has its own mute setting and can
 * be cross-faded. currentMusicChapterId records which chapter track counts as playing, and -1
 * means none, so the next request starts one. The fades map holds the running fade per track name,
 * and a fade has to be killed before its track is started, paused or faded anew, since it would go
 * on changing the volume.
 */
#include "game/presentation/AudioManager.h"

#include <utility>

#include "game/chapters/ChapterManager.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/SettingsUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Core::Audio {

using Ui::SettingsUi;

void AudioManager::Awake() {
    // A second manager destroys its own object and returns before Initialize, so it adds no
    // sources and the first instance stays in charge.
    if (AudioManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    Initialize();
}

void AudioManager::Initialize() {
    // Iterates by reference because the new source is stored back in the table entry, where the
    // play and pause methods look for it.
    for (Models::Sound& sound : sounds) {
        auto* source = gameObject().AddComponent<Engine::AudioSource>();
        // Sources only ever play when asked; none starts with the scene.
        source->playOnAwake = false;
        source->clip = sound.clip;
        source->volume = sound.volume;
        source->pitch = sound.pitch;
        sound.source = source;
    }
}

// Needs an exact name match; with duplicate names the first entry wins. The pointer leads into the
// table itself, so changes made through it last.
Models::Sound* AudioManager::FindSound(std::string_view soundName) {
    for (Models::Sound& sound : sounds)
        if (sound.name == soundName) return &sound;
    return nullptr;
}

// Appends the number to the key, so chapter 3 gives the key followed by "3". The table's entry
// must be named the same way to be found.
std::string AudioManager::ChapterMusicName(int chapterId) {
    return std::string(ChapterMusicKey) + std::to_string(chapterId);
}

// ---- effects ----

void AudioManager::PlaySound(std::string_view soundName, float volume, bool loop, float delayDuration) {
    if (SettingsUi::IsSoundsMuted()) return;
    // The name is copied into a string because the caller's view may no longer be valid once the
    // delay has passed.
    if (delayDuration > 0.0f)
        StartRoutine(PlayAfter(std::string(soundName), volume, loop, delayDuration));
    else
        PlayNow(std::string(soundName), volume, loop);
}

Engine::Routine AudioManager::PlayAfter(std::string soundName, float volume, bool loop, float delayDuration) {
    co_await Engine::WaitForSeconds(delayDuration);
    PlayNow(std::move(soundName), volume, loop);
}

void AudioManager::PlayNow(std::string soundName, float volume, bool loop) {
    Models::Sound* sound = FindSound(soundName);
    if (!sound || !sound->source) return;
    sound->source->loop = loop;
    // A negative volume leaves the source as it was last set, be that the table's value or one
    // from an earlier call.
    if (volume >= 0.0f) sound->source->volume = volume;
    sound->source->Play();
}

void AudioManager::PlayNextFeedbackSound(std::shared_ptr<Engine::AudioClip> clip) {
    if (SettingsUi::IsSoundsMuted()) return;
    PlayFeedbackSound(FeedbackKey, std::move(clip), 1.0f, false);
}

void AudioManager::PlayFeedbackSound(std::string_view soundName, std::shared_ptr<Engine::AudioClip> clip,
                                     float volume, bool loop) {
    Models::Sound* sound = FindSound(soundName);
    if (!sound || !sound->source) return;
    sound->source->loop = loop;
    // All feedback clips share one source, so the new clip takes the place of the previous one.
    sound->source->clip = std::move(clip);
    if (volume >= 0.0f) sound->source->volume = volume;
    sound->source->Play();
}

// ---- music ----

void AudioManager::PlayMusicSound(int chapterId) {
    if (SettingsUi::IsMusicMuted()) return;
    // Asking for the track that already counts as playing changes nothing, so the music is not
    // restarted between levels of the same chapter.
    if (chapterId == currentMusicChapterId) return;
    const std::string previous = ChapterMusicName(currentMusicChapterId);
    // With an id of -1 the name normally matches no entry, and both calls then do nothing.
    KillFade(previous);
    PauseMusic(previous);
    currentMusicChapterId = chapterId;
    const std::string name = ChapterMusicName(chapterId);
    // A fade-out left on the new track would lower its volume and pause it on completion, so it
    // goes before the track starts.
    KillFade(name);
    // Effects muting does not apply to music.
    PlayNow(name, MusicVolume, true);
}

// The chapter id is left unchanged, which is how StopCustomizeMusic knows which track to bring
// back.
void AudioManager::PlayCustomizeMusic() {
    if (SettingsUi::IsMusicMuted()) return;
    FadeOutMusic(ChapterMusicName(currentMusicChapterId));
    FadeInMusic(CustomizeMusicKey);
}

void AudioManager::StopCustomizeMusic() {
    if (SettingsUi::IsMusicMuted()) return;
    FadeOutMusic(CustomizeMusicKey);
    FadeInMusic(ChapterMusicName(currentMusicChapterId));
}

void AudioManager::KillFade(const std::string& soundName) {
    if (auto it = fades.find(soundName); it != fades.end()) {
        it->second.Kill();
        // Erasing the entry along with the kill keeps the map down to one fade per name.
        fades.erase(it);
    }
}

void AudioManager::FadeOutMusic(std::string_view soundName) {
    if (SettingsUi::IsMusicMuted()) return;
    Models::Sound* sound = FindSound(soundName);
    if (!sound || !sound->source) return;
    const std::string name(soundName);
    KillFade(name);
    Engine::Ref<Engine::AudioSource> source = sound->source;
    // Fades from the current volume and pauses at the end instead of stopping, so FadeInMusic can
    // later resume from the same position.
    fades[name] = Engine::Tweens::To(
                      source, [source] { return source->volume; }, [source](float v) { source->volume = v; },
                      0.0f, MusicFadeDuration)
                      .SetEase(Engine::Ease::OutExpo)
                      .OnComplete([source] { source->Pause(); });
}

void AudioManager::FadeInMusic(std::string_view soundName) {
    if (SettingsUi::IsMusicMuted()) return;
    Models::Sound* sound = FindSound(soundName);
    if (!sound || !sound->source) return;
    const std::string name(soundName);
    KillFade(name);
    Engine::Ref<Engine::AudioSource> source = sound->source;
    // The fade-in starts from silence even when the track was still audible in the middle of a
    // fade-out.
    source->volume = 0.0f;
    source->loop = true;
    fades[name] = Engine::Tweens::To(
                      source, [source] { return source->volume; }, [source](float v) { source->volume = v; },
                      MusicVolume, MusicFadeDuration)
                      .SetEase(Engine::Ease::InExpo);
    if (!source->isPlaying()) {
        // Paused music carries on where it stopped; music never started begins at the top.
        source->UnPause();
        if (!source->isPlaying()) source->Play();
    }
}

void AudioManager::PauseMusic(std::string_view soundName) {
    Models::Sound* sound = FindSound(soundName);
    if (!sound || !sound->source) return;
    sound->source->Pause();
}

// Muting resets the id to -1 so that unmuting works: if chapter 2 was playing, unmuting asks for
// 2, which differs from -1, and the track starts. Had the id stayed at 2, PlayMusicSound would
// return early.
void AudioManager::MusicStatusChanged() {
    if (!SettingsUi::IsMusicMuted()) {
        auto* chapters = Managers::ChapterManager::Instance();
        auto* levels = Managers::LevelManager::Instance();
        if (!chapters || !levels || !levels->level) return;
        PlayMusicSound(chapters->GetChapter(levels->level->id).chapterId);
        return;
    }
    const std::string name = ChapterMusicName(currentMusicChapterId);
    KillFade(name);
    PauseMusic(name);
    currentMusicChapterId = -1;
}

void AudioManager::PauseMusicForAd() {
    PauseMusic(CustomizeMusicKey);
    // The name must be built before the id is reset, or the chapter track would not be found and
    // would play on under the ad.
    PauseMusic(ChapterMusicName(currentMusicChapterId));
    currentMusicChapterId = -1;
}

void AudioManager::PauseAllMusics() {
    // Chapter ids start at 1 and the count itself is included; a name without a table entry is
    // skipped by PauseMusic.
    for (int chapterId = 1; chapterId <= ChapterMusicCount; ++chapterId)
        PauseMusic(ChapterMusicName(chapterId));
}

}  // namespace Core::Audio
