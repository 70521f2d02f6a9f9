#pragma once

#include <map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Engine {

enum class AudioCall { Play, Stop, Pause, UnPause, Change, Seek, End };

struct AudioEvent {
    AudioCall call = AudioCall::Play;
    int voice = 0;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float time = 0.0f;  // seconds into the clip, as AudioSource::time() read then
    double at = 0.0;    // the frame clock when it happened
};

const char* AudioCallName(AudioCall call);

// Plays nothing and writes every call down, for headless runs and tests.
class RecordingAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "recording"; }

    int Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, float position,
             bool oneShot) override;
    void Stop(int voice, float position) override { Record(AudioCall::Stop, voice, nullptr, position, true); }
    void Pause(int voice, float position) override {
        Record(AudioCall::Pause, voice, nullptr, position, false);
    }
    void Resume(int voice, float position) override {
        Record(AudioCall::UnPause, voice, nullptr, position, false);
    }
    void Change(int voice, const VoiceSettings& settings, float position) override {
        Record(AudioCall::Change, voice, &settings, position, false);
    }
    void Seek(int voice, float position) override {
        Record(AudioCall::Seek, voice, nullptr, position, false);
    }
    void End(int voice) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    // How many calls every recording backend keeps (the latest; 20,000 unless set). The game keeps none.
    static void SetHistoryLimit(size_t calls);
    size_t activeVoices() const { return voices_.size(); }

private:
    struct VoiceState {
        AudioEvent last;  // so each line reads complete
        float length = 0.0f;
    };
    void Record(AudioCall call, int voice, const VoiceSettings* settings, float position, bool release);

    std::vector<AudioEvent> events_;
    std::map<int, VoiceState> voices_;
    int nextVoice_ = 1;
};

}  // namespace Engine
