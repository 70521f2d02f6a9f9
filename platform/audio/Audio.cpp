/*
 * Holds the process's one audio backend and switches it between an SDL_mixer device, a recorder
 * and one supplied by the caller. Switches go through Install, which raises the generation so that
 * a changed number tells callers their voices are gone. Asking for the backend when none is
 * installed puts in a recorder.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    uint64_t generation = 1;
    float masterVolume = 1.0f;
    bool deviceOpen = false;
};
AudioState& S() {
    static AudioState s;
    return s;
}
void Install(std::unique_ptr<AudioBackend> backend, bool device) {
    auto& s = S();
    s.backend.reset();  // the old device closes before another opens
    s.backend = std::move(backend);
    s.deviceOpen = device;
    ++s.generation;
}
}  // namespace

Status Audio::OpenDevice() {
    if (S().deviceOpen) return Status::Ok();
    // Install would release the old backend only after the new device had opened, so it is
    // released here first.
    if (S().backend) Install(nullptr, false);
    auto opened = SdlMixerBackend::Open();
    if (!opened) {
        Log::Warning("Audio: no sound device ({}); sounds are recorded, not played", opened.error());
        UseRecordingBackend();
        return Status::Fail(opened.error());
    }
    Install(std::move(opened).value(), true);
    return Status::Ok();
}

void Audio::UseRecordingBackend() { Install(std::make_unique<RecordingAudioBackend>(), false); }

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    Install(std::move(backend), false);
}

bool Audio::isDeviceOpen() { return S().deviceOpen; }

AudioBackend& Audio::backend() {
    if (!S().backend) UseRecordingBackend();
    return *S().backend;
}

uint64_t Audio::backendGeneration() {
    // Installs the first backend if needed; otherwise the number would go from 1 to 2 on first
    // use.
    backend();
    return S().generation;
}

// Null when another kind of backend is installed.
RecordingAudioBackend* Audio::recording() { return dynamic_cast<RecordingAudioBackend*>(&backend()); }

std::vector<AudioEvent> Audio::Recorded() {
    auto* r = recording();
    return r ? r->events() : std::vector<AudioEvent>{};
}

void Audio::ClearRecorded() {
    if (auto* r = recording()) r->Clear();
}

float Audio::masterVolume() { return S().masterVolume; }
void Audio::SetMasterVolume(float volume) {
    // clamp would let NaN through, so non-finite values become 1; 1.5 also gives 1, and -0.2 gives
    // 0.
    S().masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace Engine
