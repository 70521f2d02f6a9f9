#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Result.h"

namespace Engine {

// The process's audio output. Until a device is opened, sound goes to the recording backend, which is
// what headless runs and tests use.
class Audio {
public:
    // Windowed runs: opens the sound card through SDL_mixer. On failure logs one line, keeps (or goes back
    // to) the recording backend and returns the reason.
    static Status OpenDevice();
    static void UseRecordingBackend();
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static bool isDeviceOpen();

    static AudioBackend& backend();
    // Changes with every switch of backend: voices started on an older one are gone.
    static uint64_t backendGeneration();

    // What the recording backend heard since the last clear; empty while a device plays instead.
    static std::vector<AudioEvent> Recorded();
    static void ClearRecorded();
    static RecordingAudioBackend* recording();

    // Scales every source, as the listener volume does; 0 silences the game.
    static float masterVolume();
    static void SetMasterVolume(float volume);
};

}  // namespace Engine
