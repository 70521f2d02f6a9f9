/*
 * Tracks playback by arithmetic on the frame clock and tells the backend what to make audible. The
 * main voice and each one-shot keep an anchor, a position paired with the clock time it was true,
 * and the current position follows from the time elapsed since then and the applied pitch. Play,
 * Pause, UnPause, Stop and SetTime move the anchor and forward the call at once. LateUpdate
 * retires sounds that ran out and passes on changed settings, and it sleeps while nothing is
 * active.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

// Ids belong to the backend that issued them. After a change of generation the voice tests false,
// so a stale id is not sent to the new backend, while the source itself keeps its time.
AudioSource::Voice::operator bool() const { return id > 0 && generation == Audio::backendGeneration(); }

AudioSource::~AudioSource() {
    if (voice_) Audio::backend().Stop(voice_.id, 0.0f);
    for (auto& shot : oneShots_)
        if (shot.voice) Audio::backend().Stop(shot.voice.id, 0.0f);
}

double AudioSource::Now() { return World::HasCurrent() ? World::Current().time().realtime : 0.0; }

AudioSource::Voice AudioSource::Start(const std::shared_ptr<AudioClip>& c, const VoiceSettings& s,
                                      float position, bool oneShot) {
    return {Audio::backend().Play(c, s, position, oneShot), Audio::backendGeneration()};
}

VoiceSettings AudioSource::ShotSettings(VoiceSettings s, float volumeScale) {
    // A scale above 1 can boost a quiet source, but the result stops at full volume: 0.5 scaled by
    // 3 gives 1.
    s.volume = std::min(1.0f, s.volume * volumeScale);
    s.loop = false;
    return s;
}

VoiceSettings AudioSource::Wanted() const {
    VoiceSettings s;
    // A non-finite volume becomes silence, while a non-finite pitch below becomes normal speed.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    s.volume = mute ? 0.0f : v * Audio::masterVolume();
    s.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
    s.loop = loop;
    return s;
}

// Anchored at 2 s with pitch 1.5, the position 4 s later is 2 + 4 * 1.5 = 8. Outside Playing the
// anchor itself is the position, so paused time adds nothing.
double AudioSource::RawPosition() const {
    if (state_ != State::Playing) return anchorPosition_;
    return anchorPosition_ + (Now() - anchorClock_) * applied_.pitch;
}

void AudioSource::Anchor(float position) {
    anchorClock_ = Now();
    anchorPosition_ = position;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !playing_) return false;
    // A loop runs out only if its clip is empty, which also keeps time() from dividing by a zero
    // length.
    return applied_.loop ? playing_->length() > 0.0f : RawPosition() < playing_->length();
}

float AudioSource::time() const {
    if (state_ == State::Stopped || !playing_) return 0.0f;
    const double length = playing_->length();
    const double raw = RawPosition();
    // 7.5 s into a looping 3 s clip reads as 1.5 s.
    if (applied_.loop && length > 0.0) return static_cast<float>(std::fmod(raw, length));
    return static_cast<float>(std::min(raw, length));
}

void AudioSource::FinishIfRunOut() {
    if (state_ != State::Playing || isPlaying()) return;
    state_ = State::Stopped;
    anchorPosition_ = 0.0f;
    if (voice_) Audio::backend().End(voice_.id);
    voice_ = {};
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('{}')", gameObject().name);
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '{}' has no clip to play", gameObject().name);
        return;
    }
    // The old voice's position has to be read before playing_, applied_ and the anchor are
    // overwritten below.
    if (voice_) Audio::backend().Stop(voice_.id, time());
    playing_ = clip;
    applied_ = Wanted();
    state_ = State::Playing;
    Anchor(0.0f);
    voice_ = Start(playing_, applied_, 0.0f, false);
    WakeLateUpdate();
}

void AudioSource::Pause() {
    // The clip may have run out since the last LateUpdate; it should end then, not be held as
    // paused at its end.
    FinishIfRunOut();
    if (state_ != State::Playing) return;
    // The position must be anchored while the state is still Playing, since RawPosition ignores
    // elapsed time once paused.
    Anchor(time());
    state_ = State::Paused;
    if (voice_) Audio::backend().Pause(voice_.id, anchorPosition_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Same position, new clock time: the pause is left out of the elapsed time.
    Anchor(anchorPosition_);
    if (voice_) Audio::backend().Resume(voice_.id, anchorPosition_);
}

void AudioSource::Stop() {
    const double now = Now();
    for (auto& shot : oneShots_)
        if (shot.voice) Audio::backend().Stop(shot.voice.id, static_cast<float>(shot.Position(now)));
    oneShots_.clear();
    StopMain();
}

void AudioSource::StopMain() {
    FinishIfRunOut();
    if (state_ == State::Stopped) return;
    if (voice_) Audio::backend().Stop(voice_.id, time());
    voice_ = {};
    state_ = State::Stopped;
    anchorPosition_ = 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('{}')", gameObject().name);
        return;
    }
    if (!shot) return;
    OneShot s;
    s.clip = shot;
    s.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    // Keeps the source's settings without the shot's scale, so LateUpdate can compare them
    // directly with Wanted().
    s.applied = Wanted();
    s.anchorClock = Now();
    s.voice = Start(shot, ShotSettings(s.applied, s.volumeScale), 0.0f, true);
    oneShots_.push_back(std::move(s));
    WakeLateUpdate();
}

// Works while paused too, but a paused source moved to the end of its clip stays paused, because
// FinishIfRunOut acts only on Playing.
void AudioSource::SetTime(float seconds) {
    if (state_ == State::Stopped || !playing_) return;
    FinishIfRunOut();
    if (state_ == State::Stopped) return;
    const float length = playing_->length();
    const float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    Anchor(t);
    if (voice_) Audio::backend().Seek(voice_.id, t);
    FinishIfRunOut();  // seeking to the very end of a one-pass clip ends it
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    const double now = Now();
    const VoiceSettings wanted = Wanted();
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& shot = oneShots_[i];
        if (shot.Position(now) >= shot.clip->length()) {
            if (shot.voice) Audio::backend().End(shot.voice.id);
            // The next shot slides into slot i, so the index stays put.
            oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
            continue;
        }
        if (shot.applied != wanted) {
            // The position is taken at the old pitch before the anchor clock and settings change.
            // Going from pitch 1 to 2 at 3 s, the shot reads 5 s one second later; without a new
            // anchor it would jump to 8.
            shot.anchorPosition = static_cast<float>(shot.Position(now));
            shot.anchorClock = now;
            shot.applied = wanted;
            if (shot.voice)
                Audio::backend().Change(shot.voice.id, ShotSettings(wanted, shot.volumeScale),
                                        shot.anchorPosition);
        }
        ++i;
    }

    FinishIfRunOut();
    if (state_ == State::Stopped) {
        // Stopped with no one-shots, every frame would be the same nothing until Play or PlayOneShot.
        if (oneShots_.empty()) SleepLateUpdate();
        return;
    }
    if (clip != playing_) {
        StopMain();  // a new clip silences the old one; it starts with the next Play()
        return;
    }
    // Looping sources re-anchor every frame so the position never grows without bound.
    if (wanted != applied_ || applied_.loop) Anchor(time());
    if (wanted == applied_) return;
    // Replaced only after the anchor above was taken under the old settings. A loop switched off
    // thus goes on from its wrapped position and plays to the clip's end.
    applied_ = wanted;
    if (voice_) Audio::backend().Change(voice_.id, applied_, anchorPosition_);
}

}  // namespace Engine
