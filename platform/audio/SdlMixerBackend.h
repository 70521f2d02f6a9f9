#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Result.h"

struct Mix_Chunk;

namespace Engine {

// Plays through SDL_mixer. Each voice owns one mixer channel while it sounds; its clip is resampled for
// the pitch and converted to the device format when it starts, so a pitch or loop change restarts the
// voice where it was.
class SdlMixerBackend : public AudioBackend {
public:
    // Starts SDL audio and opens the default device; the error says why it could not.
    static Result<std::unique_ptr<SdlMixerBackend>> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "SDL_mixer"; }

    int Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, float position,
             bool oneShot) override;
    void Stop(int voice, float position) override;
    void Pause(int voice, float position) override;
    void Resume(int voice, float position) override;
    void Change(int voice, const VoiceSettings& settings, float position) override;
    void Seek(int voice, float position) override;
    void End(int voice) override;

    int deviceRate() const { return rate_; }
    int channelsInUse() const { return static_cast<int>(voices_.size()); }
    bool IsSounding(int voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> pcm;  // the chunk's bytes; the chunk does not own them
        bool paused = false;
    };
    SdlMixerBackend(int rate, uint16_t format, int channels);
    bool Start(Voice& voice, float position);
    void Silence(Voice& voice);
    void Release(int voice);
    int TakeChannel();

    int rate_;
    uint16_t format_;
    int deviceChannels_;
    int allocated_ = 0;
    std::vector<int> freeChannels_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace Engine
