#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory: mono samples in [-1, 1] at a fixed rate. Clips are shared by the sources that
// play them and never change once made.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, std::vector<float> samples);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int frequency,
                                                const std::vector<int16_t>& samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // samples per second
    int channels() const { return 1; }
    size_t samples() const { return data_.size(); }
    float length() const { return static_cast<float>(static_cast<double>(data_.size()) / frequency_); }
    const std::vector<float>& data() const { return data_; }
    std::vector<int16_t> ToInt16() const;

private:
    AudioClip(std::string name, int frequency, std::vector<float> samples);
    std::string name_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace Engine
