#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(std::max(1, frequency)), data_(std::move(samples)) {
    for (float& s : data_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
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
    std::vector<int16_t> out(data_.size());
    for (size_t i = 0; i < data_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(data_[i] * 32768.0f, -32768.0f, 32767.0f)));
    return out;
}

}  // namespace Engine
