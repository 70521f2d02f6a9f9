#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Engine {

// Plays a clip. Playback time follows the frame clock (simulated runs included) scaled by pitch, so a
// non-looping source stops being isPlaying() when its clip has run out, whatever the backend. Changes to
// volume, pitch, loop and mute reach the backend at the end of the frame (LateUpdate). Disabling the source
// or its object stops it; playOnAwake starts it again each time it is enabled with a clip.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // 0..3; 2 plays twice as fast and an octave up
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void Play();  // from the start, also when already playing
    void Pause();
    void UnPause();
    void Stop();
    // Fire and forget on its own voice: follows this source's volume and pitch, stops with Stop(), and
    // does not count for isPlaying().
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);

    bool isPlaying() const;
    float time() const;  // seconds into the clip
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        int id = 0;
        uint64_t generation = 0;
        explicit operator bool() const;
    };
    struct OneShot {
        Voice voice;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        VoiceSettings applied;  // the source's settings it last took
        double anchorClock = 0.0;
        float anchorPosition = 0.0f;
        double Position(double now) const { return anchorPosition + (now - anchorClock) * applied.pitch; }
    };

    static double Now();
    static Voice Start(const std::shared_ptr<AudioClip>& c, const VoiceSettings& s, float position,
                       bool oneShot);
    VoiceSettings Wanted() const;
    static VoiceSettings ShotSettings(VoiceSettings s, float volumeScale);
    double RawPosition() const;  // unwrapped, unclamped
    void Anchor(float position);
    void FinishIfRunOut();
    void StopMain();

    State state_ = State::Stopped;
    std::shared_ptr<AudioClip> playing_;  // the clip that Play() started
    VoiceSettings applied_;
    double anchorClock_ = 0.0;
    float anchorPosition_ = 0.0f;
    Voice voice_;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
