/*
 * Stores mono samples that are either handed over at creation or rendered on the first read. Both
 * ways pass the samples through Sanitise before a reader sees them. data() is the gate for
 * deferred clips, and ToInt16 reads through it, so either call can trigger the render.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Members initialise in header order, so count_ takes the size before data_ moves the vector away.
AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(std::max(1, frequency)),
      count_(samples.size()),
      data_(std::move(samples)) {
    Sanitise(data_);
}

void AudioClip::Sanitise(std::vector<float>& samples) {
    // NaN passes through clamp unchanged, hence the finite test first.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frequency, size_t sampleCount,
                                               std::function<std::vector<float>()> render) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, {}));
    clip->count_ = sampleCount;
    clip->render_ = std::move(render);
    clip->deferred_ = true;
    return clip;
}

const std::vector<float>& AudioClip::data() const {
    // The flag needs no lock because it is fixed before sharing; call_once makes concurrent first
    // readers wait for the one render.
    if (deferred_)
        std::call_once(renderOnce_, [this] {
            std::vector<float> made = render_();
            made.resize(count_, 0.0f);  // the length was promised before the samples existed
            Sanitise(made);
            data_ = std::move(made);
            // Frees whatever the render function had captured.
            render_ = nullptr;
        });
    return data_;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, std::vector<float> samples) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int frequency,
                                                const std::vector<int16_t>& samples) {
    std::vector<float> data(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) data[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), frequency, std::move(data));
}

std::vector<int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& samples = data();
    std::vector<int16_t> out(samples.size());
    // Full scale 1.0 scales to 32768, one more than int16_t holds, so it is stored as 32767.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * 32768.0f, -32768.0f, 32767.0f)));
    return out;
}

}  // namespace Engine
