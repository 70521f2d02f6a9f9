/*
 * Judges synthesised clips by measuring their samples: Rms gives the loudness of a stretch and
 * Cycles counts its waves, which shows the pitch. From single tones and envelopes the tests move
 * on to melodies, mixes and deferred clips, whose samples are made on first read. Low sample rates
 * keep the expected counts easy to work out; at 8000 Hz half a second is 4000 samples.
 */
#include "platform/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Engine {
namespace {

// Root mean square over [from, to). `to` is cut to the size, so the default covers the whole clip,
// and an empty range gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Upward zero crossings: one per cycle of a periodic wave.
int Cycles(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    int n = 0;
    // Each step looks at the sample before it, so a crossing right at `from` goes uncounted; the
    // pitch checks allow a difference of 2.
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

TEST(AudioSynthTest, ToneHasTheLengthPitchAndLoudnessAsked) {
    AudioSynth synth(8000);
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(w));
        auto clip = synth.Tone("t", 440.0f, 0.5f, {w, {}, 0.8f});
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->samples(), 4000u);
        EXPECT_FLOAT_EQ(clip->length(), 0.5f);
        EXPECT_GT(Rms(clip->data()), 0.3f);
        // 440 Hz for half a second is 220 cycles, whatever the waveform.
        EXPECT_NEAR(Cycles(clip->data()), 220, 2);
        float peak = 0;
        for (float s : clip->data()) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 0.8f + 1e-5f);
        // Attack and release keep both ends click-free.
        EXPECT_LT(std::abs(clip->data().front()), 0.01f);
        EXPECT_LT(std::abs(clip->data().back()), 0.01f);
    }
    auto noise = synth.Tone("n", 0.0f, 0.25f, {Waveform::Noise, {}, 0.5f});
    EXPECT_EQ(noise->samples(), 2000u);
    EXPECT_GT(Rms(noise->data()), 0.1f);
    // Independent samples of random sign cross upward about once in four, or 500 times in 2000, so
    // 300 leaves a wide margin.
    EXPECT_GT(Cycles(noise->data()), 300);

    auto sweep = synth.Sweep("s", 200.0f, 1000.0f, 1.0f);
    // Compares the first and the last tenth of a second, 800 samples each.
    EXPECT_LT(Cycles(sweep->data(), 0, 800), Cycles(sweep->data(), 7200, 8000)) << "pitch did not rise";
}

TEST(AudioSynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
    // Attack, decay, sustain level and release. In a 1 s note, 0.15 s is halfway down from 1 to
    // 0.5, so 0.75; the release starts at 0.8 s, so 0.9 s is halfway from 0.5 to 0, or 0.25.
    const Envelope adsr{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, duration, level;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f}, {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},  {0.9f, 1.0f, 0.25f}, {1.0f, 1.0f, 0.0f},
        // 0.4 s of stages in a 0.2 s note: all halve.
        {0.05f, 0.2f, 1.0f}, {0.1f, 0.2f, 0.5f},  {0.15f, 0.2f, 0.25f}, {0.2f, 0.2f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(adsr.LevelAt(c.t, c.duration), c.level, 1e-4f) << c.t << " of " << c.duration;
}

TEST(AudioSynthTest, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    };
    // Octave numbers change at C, so Cb4 is the same pitch as B3, one semitone below C4.
    const Case good[] = {{"A4", 440.0f},    {"A5", 880.0f},    {"a3", 220.0f},
                         {"C4", 261.626f},  {"C#4", 277.183f}, {"Db4", 277.183f},
                         {"Cb4", 246.942f}, {"B3", 246.942f},  {"C-1", 8.176f}};
    for (const Case& c : good) {
        auto f = AudioSynth::NoteFrequency(c.note);
        ASSERT_TRUE(f.ok()) << c.note << ": " << f.error();
        EXPECT_NEAR(*f, c.hz, 0.01f) << c.note;
    }
    // Octave -1 is accepted above, while -2 and 10 are out of range; a letter with no octave is
    // refused too.
    for (const char* bad : {"", "H4", "C", "C10", "A4x", "#4", "C-2"})
        EXPECT_FALSE(AudioSynth::NoteFrequency(bad).ok()) << bad;
}

TEST(AudioSynthTest, MelodyIsItsStepsInOrder) {
    AudioSynth synth(8000);
    // A step is a note name, R for a rest or a plain frequency, with an optional length in beats
    // after the colon. At 2000 samples a beat, C5 fills 0 to 2000, E5 up to 3000, the rest up to
    // 5000 and the 440 Hz step up to 9000.
    auto melody = synth.Melody("jingle", "C5 E5:0.5 R 440:2", 0.25f, {Waveform::Square, {}, 0.5f});
    ASSERT_TRUE(melody.ok()) << melody.error();
    const auto& s = (*melody)->data();
    EXPECT_EQ((*melody)->name(), "jingle");
    EXPECT_EQ(s.size(), 9000u);  // (1 + 0.5 + 1 + 2) beats of 0.25 s
    EXPECT_GT(Rms(s, 0, 2000), 0.3f);
    EXPECT_GT(Rms(s, 2000, 3000), 0.3f);
    EXPECT_EQ(Rms(s, 3000, 5000), 0.0f) << "the rest sounds";
    EXPECT_NEAR(Cycles(s, 5000, 9000), 220, 2);
    EXPECT_NEAR(Cycles(s, 0, 2000), 131, 2);  // C5 is 523 Hz

    for (const char* bad : {"C5 X9", "C5:abc", "C5:0", "", "   ", "44x"}) {
        auto r = synth.Melody("bad", bad, 0.25f);
        EXPECT_FALSE(r.ok()) << bad;
        // rfind from position 0 matches only at the start, so the message must begin with the
        // clip's name.
        EXPECT_EQ(r.error().rfind("bad: ", 0), 0u) << r.error();
    }
}

TEST(AudioSynthTest, MixLayersAtStartTimesAndLimitsPeaks) {
    auto a = AudioClip::Create("a", 1000, std::vector<float>(1000, 0.6f));
    auto b = AudioClip::Create("b", 2000, std::vector<float>(1000, 0.6f));  // half a second at twice the rate
    // Each layer is a clip, its start in seconds and its gain. The mix runs at the first clip's
    // 1000 Hz, so b is resampled and, starting at 0.8 s, ends at 1.3 s.
    auto mix = AudioSynth::Mix("mix", {{a, 0.0f, 1.0f}, {b, 0.8f, 1.0f}, {a, 0.0f, -0.5f}});
    EXPECT_EQ(mix->frequency(), 1000);
    EXPECT_NEAR(mix->length(), 1.3f, 0.002f);
    EXPECT_NEAR(mix->data()[100], 0.3f, 1e-5f);   // a minus half of a
    EXPECT_NEAR(mix->data()[900], 0.9f, 1e-5f);   // with b on top
    EXPECT_NEAR(mix->data()[1200], 0.6f, 1e-5f);  // b alone
    auto loud = AudioSynth::Mix("loud", {{a, 0, 1}, {a, 0, 1}});
    // 0.6 + 0.6 would be 1.2, so the peak is limited to 1.
    EXPECT_FLOAT_EQ(loud->data()[500], 1.0f);
}

// A deferred clip promises its length before the samples exist; the samples are made once, on first read,
// and a melody's counted samples are exactly what the synthesiser makes of it.
TEST(AudioSynthTest, DeferredClipKnowsItsLengthAndRendersOnce) {
    AudioSynth synth(8000);
    const std::string steps = "C5 E5:0.5 R:0.25 G5:2.33";
    auto notes = AudioSynth::ParseMelody("m", steps, 0.31f);
    ASSERT_TRUE(notes);
    auto eager = synth.Melody("m", steps, 0.31f);
    ASSERT_TRUE(eager);
    // These lengths don't all come out whole: 2.33 beats of 0.31 s are 5778.4 samples. Counting
    // and rendering must therefore round alike.
    ASSERT_EQ(synth.SampleCount(*notes), (*eager)->samples());
    EXPECT_FALSE(AudioSynth::ParseMelody("bad", "C5 Q9", 0.3f));

    int renders = 0;
    auto clip = AudioClip::Deferred("m", 8000, (*eager)->samples(), [&] {
        ++renders;
        AudioSynth own(8000);
        return own.Melody("m", steps, 0.31f).value()->data();
    });
    EXPECT_EQ(clip->samples(), (*eager)->samples());
    EXPECT_FLOAT_EQ(clip->length(), (*eager)->length());
    // Asking for the sample count or the length must not trigger the render.
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(clip->data(), (*eager)->data());
    EXPECT_EQ(clip->ToInt16(), (*eager)->ToInt16());
    EXPECT_EQ(renders, 1);

    // A render that breaks its promise still leaves a clip of the promised length, limited to [-1, 1].
    auto broken = AudioClip::Deferred("s", 8000, 4, [] { return std::vector<float>{3.0f}; });
    // 3.0 is limited to 1, and the three samples the render left out become silence.
    EXPECT_EQ(broken->data(), (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace Engine
