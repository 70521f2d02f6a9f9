/*
 * Logs backend calls as events in a bounded history instead of making sound. Record starts from
 * the voice's previous event and overwrites what the call supplies, so a Pause still carries the
 * clip, volume and pitch. Play creates the voice's entry; Stop and End remove it.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/core/History.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
// One limit shared by all recorders; a new value takes effect with the next recorded call.
size_t& HistoryLimit() {
    static size_t limit = 20000;
    return limit;
}
}  // namespace

void RecordingAudioBackend::SetHistoryLimit(size_t calls) { HistoryLimit() = calls; }

const char* AudioCallName(AudioCall call) {
    switch (call) {
        case AudioCall::Play: return "Play";
        case AudioCall::Stop: return "Stop";
        case AudioCall::Pause: return "Pause";
        case AudioCall::UnPause: return "UnPause";
        case AudioCall::Change: return "Change";
        case AudioCall::Seek: return "Seek";
        case AudioCall::End: return "End";
    }
    return "?";
}

void RecordingAudioBackend::Record(AudioCall call, int voice, const VoiceSettings* settings, float position,
                                   bool release) {
    AudioEvent e;
    auto it = voices_.find(voice);
    if (it != voices_.end()) e = it->second.last;
    e.call = call;
    e.voice = voice;
    e.time = position;
    e.at = World::HasCurrent() ? World::Current().time().realtime : 0.0;
    if (settings) {
        e.volume = settings->volume;
        e.pitch = settings->pitch;
        e.loop = settings->loop;
    }
    AppendToHistory(events_, HistoryLimit(), e);
    // A call on an unknown voice is still logged, with default values, but creates no entry.
    if (it == voices_.end()) return;
    if (release)
        voices_.erase(it);
    else
        it->second.last = e;
}

int RecordingAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                                float position, bool oneShot) {
    const int voice = nextVoice_++;
    // The entry must be filled before Record, which copies the clip name and one-shot flag from
    // it.
    VoiceState& state = voices_[voice];
    state.last.clip = clip ? clip->name() : std::string();
    state.last.oneShot = oneShot;
    state.length = clip ? clip->length() : 0.0f;
    Record(AudioCall::Play, voice, &settings, position, false);
    return voice;
}

void RecordingAudioBackend::End(int voice) {
    auto it = voices_.find(voice);
    // End is given no position, so the clip's full length is logged, read before Record erases the
    // entry.
    Record(AudioCall::End, voice, nullptr, it != voices_.end() ? it->second.length : 0.0f, true);
}

}  // namespace Engine
