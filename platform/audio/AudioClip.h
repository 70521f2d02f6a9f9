#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // A clip of `sampleCount` samples made by `render` when first read (data(), ToInt16()); its length is
    // known at once. For long sounds that a run may never play. `render` must make that many samples.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int frequency, size_t sampleCount,
                                               std::function<std::vector<float>()> render);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // samples per second
    int channels() const { return 1; }
    size_t samples() const { return count_; }
    float length() const { return static_cast<float>(static_cast<double>(count_) / frequency_); }
    const std::vector<float>& data() const;
    std::vector<int16_t> ToInt16() const;

private:
    AudioClip(std::string name, int frequency, std::vector<float> samples);
    static void Sanitise(std::vector<float>& samples);
    std::string name_;
    int frequency_;
    size_t count_ = 0;
    bool deferred_ = false;  // set once at creation, before the clip is shared
    mutable std::once_flag renderOnce_;
    mutable std::function<std::vector<float>()> render_;
    mutable std::vector<float> data_;
};

}  // namespace Engine
