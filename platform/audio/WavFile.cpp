/*
 * Converts between WAV bytes and mono float clips. Load reads a whole file into memory and Decode
 * takes bytes already there; both hand over to DecodeAs, which walks the chunks, checks the format
 * and mixes the channels down. Samples are converted only after the walk, so the fmt and data
 * chunks may come in either order, and if one is repeated the last wins. Encode16 goes the other
 * way and writes a fixed 44-byte header followed by the samples.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>

namespace Engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint64_t kMaxFileBytes = 512ull << 20;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before shifting, because a top byte of 0x80 or more shifted by 24 would not
// fit in an int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// The tag's array size of 5 counts the terminator; only four characters are compared, so p needs
// four readable bytes.
bool Is(const uint8_t* p, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, p, [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
}

struct Format {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    uint16_t blockAlign = 0;
};

Result<std::shared_ptr<AudioClip>> DecodeAs(std::span<const uint8_t> bytes, const std::string& label,
                                            const std::string& clipName) {
    using R = Result<std::shared_ptr<AudioClip>>;
    auto fail = [&](const std::string& why) { return R::Fail(label + ": " + why); };
    if (bytes.size() < 12) return fail("not a WAV file (too short)");
    if (!Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE"))
        return fail("not a WAV file (no RIFF/WAVE header)");

    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t at = 12;
    // Fewer than 8 bytes left can't hold a chunk header, so they are ignored. The test also keeps
    // the subtraction for present from wrapping.
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint64_t size = U32(header + 4);
        const uint64_t present = bytes.size() - at - 8;
        const std::string id(reinterpret_cast<const char*>(header), 4);
        if (size > present)
            return fail(
                fmt::format("truncated: the '{}' chunk declares {} bytes, {} are there", id, size, present));
        const uint8_t* body = header + 8;
        if (Is(header, "fmt ")) {
            if (size < 16) return fail("the fmt chunk is too short");
            const uint16_t tag = U16(body);
            uint16_t encoding = tag;
            if (tag == kFormatExtensible) {
                if (size < 40) return fail("the extensible fmt chunk is too short");
                // The extensible tag only says that the real encoding is stored further on, so
                // that one is checked instead.
                encoding = U16(body + 24);  // first bytes of the sub-format GUID
            }
            if (encoding == kFormatFloat)
                return fail("unsupported encoding: float samples (8 or 16-bit PCM only)");
            if (encoding != kFormatPcm)
                return fail(fmt::format("unsupported encoding 0x{:04x} (PCM only)", encoding));
            Format f{U16(body + 2), U32(body + 4), U16(body + 14), U16(body + 12)};
            if (f.channels < 1 || f.channels > 8)
                return fail(fmt::format("unsupported channel count {}", f.channels));
            if (f.bits != 8 && f.bits != 16)
                return fail(fmt::format("unsupported sample size {} bits (8 or 16-bit PCM only)", f.bits));
            if (f.rate < 1000 || f.rate > 384000)
                return fail(fmt::format("unsupported sample rate {} Hz", f.rate));
            // Stereo 16-bit must give 2 * 16 / 8 = 4. With the checks above this makes blockAlign
            // nonzero and exactly one frame wide, which the division and sample reads below depend
            // on.
            if (f.blockAlign != f.channels * f.bits / 8)
                return fail(fmt::format("block size {} doesn't match {} channels of {} bits", f.blockAlign,
                                        f.channels, f.bits));
            format = f;
        } else if (Is(header, "data")) {
            data = bytes.subspan(at + 8, static_cast<size_t>(size));
            haveData = true;
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14. If the last chunk lacks its padding byte, at
        // lands one past the end and the loop simply stops.
        at +=
            8 + static_cast<size_t>(size) + static_cast<size_t>(size & 1);  // chunks are padded to even sizes
    }
    if (!format) return fail("no fmt chunk");
    if (!haveData) return fail("no data chunk");

    // An incomplete last frame is dropped: 10 bytes in 4-byte frames give 2 frames.
    const size_t frames = data.size() / format->blockAlign;
    std::vector<float> samples(frames);
    const size_t width = format->bits / 8u;
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data.data() + i * format->blockAlign;
        float sum = 0.0f;
        for (size_t c = 0; c < format->channels; ++c) {
            const uint8_t* s = frame + c * width;
            // 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0; 16-bit ones
            // are signed, so -32768 gives -1.
            sum += width == 1 ? (static_cast<float>(s[0]) - 128.0f) / 128.0f
                              : static_cast<float>(static_cast<int16_t>(U16(s))) / 32768.0f;
        }
        // The average, not the sum, keeps the mix in range: 1/2 and -1/4 give 1/8.
        samples[i] = sum / static_cast<float>(format->channels);
    }
    return R::Ok(AudioClip::Create(clipName, static_cast<int>(format->rate), std::move(samples)));
}

}  // namespace

Result<std::shared_ptr<AudioClip>> WavFile::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    return DecodeAs(bytes, name, name);
}

Result<std::shared_ptr<AudioClip>> WavFile::Load(const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<AudioClip>>;
    const std::string label = file.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return R::Fail(label + ": " + ec.message());
    // Checked before the buffer is allocated, so a huge file costs no memory; the limit is 512
    // MiB.
    if (size > kMaxFileBytes) return R::Fail(label + ": too large for a sound clip");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that became shorter since its size was taken fails here. An empty one passes and is
    // turned down by DecodeAs as too short.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return R::Fail(label + ": can't be read");
    return DecodeAs(bytes, label, file.stem().string());
}

std::string WavFile::Encode16(const AudioClip& clip) {
    const std::vector<int16_t> pcm = clip.ToInt16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::string out;
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(static_cast<uint16_t>(v & 0xffff));
        u16(static_cast<uint16_t>(v >> 16));
    };
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36. For 100 samples it is 236, in a file of 244 bytes.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(kFormatPcm);
    u16(1);
    u32(rate);
    // Bytes per second, then bytes per frame: one channel of two bytes.
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace Engine
