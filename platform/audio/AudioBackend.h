#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace Engine {

// How a voice sounds: volume already includes mute and the master volume.
struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool operator==(const VoiceSettings&) const = default;
};

// Where sources send their sound. Sources keep time by the frame clock; a backend only makes it audible
// (or writes it down). Voice ids are > 0; 0 means the voice could not start.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // position: seconds into the clip, where the source is at the call.
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                     float position, bool oneShot) = 0;
    virtual void Stop(int voice, float position) = 0;
    virtual void Pause(int voice, float position) = 0;
    virtual void Resume(int voice, float position) = 0;
    virtual void Change(int voice, const VoiceSettings& settings, float position) = 0;
    virtual void Seek(int voice, float position) = 0;
    // The clip ran out by the frame clock; the voice is free.
    virtual void End(int voice) = 0;
};

}  // namespace Engine
