#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace Engine {

// RIFF/WAVE files with 8-bit or 16-bit PCM, any channel count up to 8 (mixed down to mono). Anything else,
// and any damaged file, gives an error that starts with the file's name.
class WavFile {
public:
    // The clip is named after the file, without its extension.
    static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& file);
    static Result<std::shared_ptr<AudioClip>> Decode(std::span<const uint8_t> bytes, const std::string& name);
    // A 16-bit mono PCM file of the clip.
    static std::string Encode16(const AudioClip& clip);
};

}  // namespace Engine
