/*
 * Builds WAV files byte by byte and checks what WavFile makes of them, from a clean round trip to
 * damaged input. U16 and U32 write the fields, Chunk and Fmt turn them into chunks, and Riff wraps
 * chunks into a file, so a case can break one field and keep the rest valid. The bytes go straight
 * to WavFile::Decode, or through the fixture's temporary directory to WavFile::Load. Broken input
 * must give an error that names the file.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <random>

#include "platform/audio/AudioSynth.h"

namespace Engine {
namespace {

// A view, not a copy. A temporary string passed in, such as a substr result, lives just until the
// end of the full Decode statement.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Little-endian file pieces, so a test can say exactly which field is wrong.
std::string U16(uint16_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }
// Low half first: 8000 is 0x1F40 and becomes the bytes 40 1F 00 00.
std::string U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v & 0xffff)) + U16(static_cast<uint16_t>(v >> 16));
}
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + U32(static_cast<uint32_t>(body.size())) + body;
    // Chunks are padded to an even length, but the size field doesn't count the padding: "odd" has
    // size 3 and takes up four bytes.
    if (body.size() % 2) c.push_back('\0');
    return c;
}
// A negative blockAlign means the matching value is worked out, such as 2 channels * 16 bits / 8 =
// 4. A test passes its own number to get a wrong one.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
    const uint16_t align =
        blockAlign >= 0 ? static_cast<uint16_t>(blockAlign) : static_cast<uint16_t>(channels * bits / 8);
    return Chunk("fmt ", U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits));
}
std::string Riff(const std::string& chunks) {
    // The RIFF size covers the four bytes of "WAVE" and the chunks, but not the tag and the size
    // field before them.
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

class AudioWavTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-wav-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real directory name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the caller opens the path.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

TEST_F(AudioWavTest, SixteenBitFileReadsBackAsWritten) {
    AudioSynth synth(22050);
    auto tone = synth.Tone("tone", 330.0f, 0.3f, {Waveform::Triangle, {}, 0.9f});
    auto loaded = WavFile::Load(Write("jump.wav", WavFile::Encode16(*tone)));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const auto& clip = *loaded.value();
    // Load names the clip after the file, without the extension, not after the tone it was encoded
    // from.
    EXPECT_EQ(clip.name(), "jump");
    EXPECT_EQ(clip.frequency(), 22050);
    ASSERT_EQ(clip.samples(), tone->samples());
    // 16-bit samples come in steps of 1/32768, so the round trip may be off by one step.
    for (size_t i = 0; i < clip.samples(); ++i)
        ASSERT_NEAR(clip.data()[i], tone->data()[i], 1.0f / 32768.0f) << i;
}

TEST_F(AudioWavTest, EightBitStereoExtensibleAndPaddedChunksDecode) {
    struct Case {
        const char* name;
        std::string file;
        int rate;
        std::vector<float> samples;
    };
    // Two frames of left and right. 16384 and -8192 are 0.5 and -0.25, whose average is 0.125; the
    // second frame is -1 on both sides.
    const std::string stereo16 = U16(16384) + U16(static_cast<uint16_t>(-8192)) +
                                 U16(static_cast<uint16_t>(-32768)) + U16(static_cast<uint16_t>(-32768));
    // The extensible form says 0xFFFE in the tag field and keeps the real format at the start of
    // the 16-byte subformat, here 1 for PCM. The 22 is the size of the extension that begins after
    // that field.
    std::string extensible = U16(0xFFFE) + U16(1) + U32(8000) + U32(16000) + U16(2) + U16(16) + U16(22) +
                             U16(16) + U32(0) + U16(1) + std::string(14, '\0');
    // 8-bit samples are unsigned around 128, so 0, 128 and 255 become -1, 0 and 127/128. In the
    // trailing-byte case, 3 bytes at 2 per sample make one sample and the "x" is dropped.
    const Case cases[] = {
        {"8-bit mono",
         Riff(Fmt(1, 1, 11025, 8) + Chunk("data", std::string("\x00\x80\xff", 3))),
         11025,
         {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"16-bit stereo mixed down",
         Riff(Fmt(1, 2, 44100, 16) + Chunk("data", stereo16)),
         44100,
         {0.125f, -1.0f}},
        {"extensible PCM", Riff(Chunk("fmt ", extensible) + Chunk("data", U16(16384))), 8000, {0.5f}},
        {"odd chunk padded before data",
         Riff(Chunk("LIST", "odd") + Fmt(1, 1, 8000, 16) + Chunk("data", U16(16384))),
         8000,
         {0.5f}},
        {"data before fmt, trailing byte dropped",
         Riff(Chunk("data", U16(16384) + "x") + Fmt(1, 1, 8000, 16)),
         8000,
         {0.5f}},
        {"empty data", Riff(Fmt(1, 1, 8000, 16) + Chunk("data", "")), 8000, {}},
    };
    for (const Case& c : cases) {
        auto clip = WavFile::Decode(Bytes(c.file), "sound.wav");
        ASSERT_TRUE(clip.ok()) << c.name << ": " << clip.error();
        EXPECT_EQ(clip.value()->frequency(), c.rate) << c.name;
        ASSERT_EQ(clip.value()->samples(), c.samples.size()) << c.name;
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(clip.value()->data()[i], c.samples[i], 1e-6f) << c.name;
    }
}

TEST_F(AudioWavTest, BadFilesFailWithTheFileNameAndReason) {
    const std::string pcm = Chunk("data", U16(1) + U16(2));
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    // In WAV files tag 1 is PCM, 2 is ADPCM and 3 is float. The oversized chunk claims 0xFFFFFFFF
    // bytes but holds 2, a size that would also wrap if added to an offset in 32 bits.
    const Case cases[] = {
        {"text", "hello, this is not audio", "not a WAV file"},
        {"tiny", "RIFF", "too short"},
        {"float samples", Riff(Fmt(3, 1, 8000, 32) + pcm), "float"},
        {"24-bit", Riff(Fmt(1, 1, 8000, 24) + pcm), "24 bits"},
        {"ADPCM", Riff(Fmt(2, 1, 8000, 4) + pcm), "0x0002"},
        {"no channels", Riff(Fmt(1, 0, 8000, 16) + pcm), "channel count 0"},
        {"zero rate", Riff(Fmt(1, 1, 0, 16) + pcm), "sample rate"},
        {"wrong block size", Riff(Fmt(1, 2, 8000, 16, 3) + pcm), "block size"},
        {"no fmt", Riff(pcm), "no fmt chunk"},
        {"no data", Riff(Fmt(1, 1, 8000, 16)), "no data chunk"},
        {"chunk larger than the file", Riff(Fmt(1, 1, 8000, 16) + "data" + U32(0xFFFFFFFFu) + U16(1)),
         "truncated"},
        {"short fmt", Riff(Chunk("fmt ", U16(1) + U16(1))), "too short"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same bad.wav, so one name check serves them all.
        auto r = WavFile::Load(Write("bad.wav", c.file));
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find("bad.wav: "), std::string::npos) << c.name << ": " << r.error();
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.name << ": " << r.error();
    }
    auto missing = WavFile::Load(dir_ / "missing.wav");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("missing.wav"), std::string::npos) << missing.error();
}

TEST_F(AudioWavTest, EveryTruncationAndRandomDamageIsAnErrorNotACrash) {
    const std::string good =
        Riff(Fmt(1, 2, 8000, 16) + Chunk("LIST", "info") + Chunk("data", std::string(64, '\x11')));
    ASSERT_TRUE(WavFile::Decode(Bytes(good), "whole").ok());
    // The data chunk comes last and its size is fixed in the header, so even a cut of one byte
    // leaves the file short of what it declares.
    for (size_t n = 0; n < good.size(); ++n) {
        auto r = WavFile::Decode(Bytes(good.substr(0, n)), "cut.wav");
        EXPECT_FALSE(r.ok()) << "cut at " << n;
        EXPECT_EQ(r.error().rfind("cut.wav: ", 0), 0u) << r.error();
    }
    // Flipped bytes anywhere: a clip or an error, and a clip never reads past what the file holds.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = good;
        for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] = static_cast<char>(rng());
        auto r = WavFile::Decode(Bytes(damaged), "damaged.wav");
        if (r.ok()) {
            // A decoded sample takes at least one byte, so a count above the file length would
            // mean invented data.
            EXPECT_LE(r.value()->samples(), damaged.size());
        }
    }
    std::string noise(300, '\0');
    for (int round = 0; round < 200; ++round) {
        for (char& c : noise) c = static_cast<char>(rng());
        // Random bytes would have to begin with "RIFF" to get any further, a chance of one in 2^32
        // per round.
        EXPECT_FALSE(WavFile::Decode(Bytes(noise), "noise.wav").ok());
    }
}

}  // namespace
}  // namespace Engine
