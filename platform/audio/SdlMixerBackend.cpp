/*
 * Turns each requested sound into its own block of device-format samples and plays it on a mixer
 * channel. Play takes a channel, files a voice under a new id and has Start resample, convert and
 * launch it; Seek, and Change when pitch or loop differs, go through Start again on the same
 * channel. Stop and End both lead to Release, which silences the voice before its channel returns
 * to the free list. A clip that plays out by itself keeps its voice and channel until Stop or End.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace Engine {

namespace {

constexpr int kFirstChannels = 16;

// Mono float samples for one run of the clip at the device rate, pitch folded in. A looping voice that
// starts mid-clip gets the clip rotated so the mixer's loop of the whole chunk stays seamless.
std::vector<float> Resample(const AudioClip& clip, float pitch, bool loop, float position, int deviceRate) {
    const std::vector<float>& src = clip.data();
    const size_t n = src.size();
    if (n == 0) return {};
    // Source samples advanced per output sample: a 22050 Hz clip at pitch 1 on a 44100 Hz device
    // gives 0.5, so 1000 samples become 2000. Start passes a pitch of at least 0.01, because a
    // zero step would break the division below.
    const double step = static_cast<double>(clip.frequency()) * pitch / deviceRate;
    const double start =
        std::clamp(static_cast<double>(position) * clip.frequency(), 0.0, static_cast<double>(n));
    // A loop covers the whole clip wherever it starts; a one-shot covers only the rest, so a start
    // at the very end gives no samples and Start returns false.
    const double span = loop ? static_cast<double>(n) : static_cast<double>(n) - start;
    const size_t count = static_cast<size_t>(std::ceil(span / step));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        double at = start + static_cast<double>(i) * step;
        if (loop) at = std::fmod(at, static_cast<double>(n));
        const size_t i0 = std::min(static_cast<size_t>(at), n - 1);
        // In a loop the last sample blends into the first, which avoids a jump at the wrap; in a
        // one-shot it blends with itself.
        const size_t i1 = loop ? (i0 + 1) % n : std::min(i0 + 1, n - 1);
        const float frac = static_cast<float>(at - static_cast<double>(i0));
        out[i] = src[i0] + (src[i1] - src[i0]) * frac;
    }
    return out;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<SdlMixerBackend>> SdlMixerBackend::Open() {
    using R = Result<std::unique_ptr<SdlMixerBackend>>;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return R::Fail(std::string("SDL audio: ") + SDL_GetError());
    // No format changes allowed: SDL converts for the hardware, so chunks are always built for this one.
    constexpr int rate = 44100, channels = 2;
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, 1024, nullptr, 0) != 0) {
        // Copied before the subsystem shuts down, as that may replace SDL's error text.
        std::string error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return R::Fail(error);
    }
    return R::Ok(std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, AUDIO_S16SYS, channels)));
}

SdlMixerBackend::SdlMixerBackend(int rate, uint16_t format, int channels)
    : rate_(rate), format_(format), deviceChannels_(channels) {
    Log::Info("Audio: {} Hz, {} channels", rate_, deviceChannels_);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback stops first because the mixer reads straight from the voices' pcm buffers, which
    // are freed with the map below.
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_)
        if (voice.chunk) Mix_FreeChunk(voice.chunk);
    voices_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::TakeChannel() {
    if (freeChannels_.empty()) {
        const int wanted = allocated_ == 0 ? kFirstChannels : allocated_ * 2;
        const int got = Mix_AllocateChannels(wanted);
        // Pushed highest first so the lowest new number is taken first: the first growth pushes 15
        // down to 0 and hands out 0, the second pushes 31 down to 16 and hands out 16.
        for (int c = got - 1; c >= allocated_; --c) freeChannels_.push_back(c);
        allocated_ = std::max(allocated_, got);
        if (freeChannels_.empty()) return -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void SdlMixerBackend::Silence(Voice& voice) {
    // The channel must stop before the chunk and its bytes go. The voice keeps its channel number,
    // so Start can reuse it.
    if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
    if (voice.chunk) Mix_FreeChunk(voice.chunk);
    voice.chunk = nullptr;
    voice.pcm.clear();
}

bool SdlMixerBackend::Start(Voice& voice, float position) {
    Silence(voice);
    const float pitch = std::max(voice.settings.pitch, 0.01f);
    std::vector<float> mono = Resample(*voice.clip, pitch, voice.settings.loop, position, rate_);
    if (mono.empty()) return false;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(deviceChannels_), rate_) <
        0) {
        Log::Warning("Audio: can't convert '{}' for the device: {}", voice.clip->name(), SDL_GetError());
        return false;
    }
    const size_t bytes = mono.size() * sizeof(float);
    // SDL converts in place, so the buffer needs room for the largest intermediate step, len_mult
    // times the input.
    voice.pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(voice.pcm.data(), mono.data(), bytes);
    cvt.buf = voice.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("Audio: can't convert '{}' for the device: {}", voice.clip->name(), SDL_GetError());
        return false;
    }
    // Cut back to the real result before the chunk takes its pointer; resizing pcm after that
    // could leave the chunk pointing at freed memory.
    voice.pcm.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
    voice.chunk = Mix_QuickLoad_RAW(voice.pcm.data(), static_cast<Uint32>(voice.pcm.size()));
    if (!voice.chunk) return false;
    // A channel keeps the volume of its previous voice, so it is set before playing.
    Mix_Volume(voice.channel, MixVolume(voice.settings.volume));
    if (Mix_PlayChannel(voice.channel, voice.chunk, voice.settings.loop ? -1 : 0) < 0) {
        Log::Warning("Audio: can't play '{}': {}", voice.clip->name(), Mix_GetError());
        return false;
    }
    // Playing a channel clears its pause, so a paused voice that is sought or re-pitched has to be
    // paused again.
    if (voice.paused) Mix_Pause(voice.channel);
    return true;
}

int SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                          float position, bool /*oneShot*/) {
    if (!clip || clip->samples() == 0) return 0;
    const int channel = TakeChannel();
    if (channel < 0) return 0;
    const int id = nextVoice_++;
    Voice& voice = voices_[id];
    voice.clip = clip;
    voice.settings = settings;
    voice.channel = channel;
    // Start reads the clip, settings and channel, so they are filled in first. On failure Release
    // hands the channel back, and 0 means no voice, since ids begin at 1.
    if (!Start(voice, position)) {
        Release(id);
        return 0;
    }
    return id;
}

void SdlMixerBackend::Release(int id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Silence(it->second);
    if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
    voices_.erase(it);
}

void SdlMixerBackend::Stop(int voice, float /*position*/) { Release(voice); }
void SdlMixerBackend::End(int voice) { Release(voice); }

void SdlMixerBackend::Pause(int id, float /*position*/) {
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.paused = true;
        Mix_Pause(it->second.channel);
    }
}

void SdlMixerBackend::Resume(int id, float /*position*/) {
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.paused = false;
        Mix_Resume(it->second.channel);
    }
}

void SdlMixerBackend::Change(int id, const VoiceSettings& settings, float position) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    // Compared before the new settings overwrite the old. Pitch and looping are baked into the
    // samples, while volume can change on the running channel.
    const bool restart = settings.pitch != voice.settings.pitch || settings.loop != voice.settings.loop;
    voice.settings = settings;
    if (restart)
        Start(voice, position);
    else
        Mix_Volume(voice.channel, MixVolume(settings.volume));
}

void SdlMixerBackend::Seek(int id, float position) {
    if (auto it = voices_.find(id); it != voices_.end()) Start(it->second, position);
}

bool SdlMixerBackend::IsSounding(int id) const {
    auto it = voices_.find(id);
    // Mix_Playing also counts a paused channel, so a paused voice still reports true.
    return it != voices_.end() && it->second.chunk && Mix_Playing(it->second.channel) != 0;
}

}  // namespace Engine
