/*
 * Computes waveforms sample by sample and packs them into clips. Tone goes through Sweep, and
 * Melody parses its text into notes for Sequence; both routes end in Render, which appends to a
 * buffer, so notes follow each other without gaps. The noise state is shared by the whole synth,
 * so a noise sound depends on how much noise the same object made before it. Mix works on finished
 * clips and resamples them to a common rate.
 */
#include "platform/audio/AudioSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
// Replaces NaN and infinity, which clamps and casts further on could not handle.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// Gives the gain at t seconds into a note: a rise to 1, a fall to the sustain level, a hold, then
// a straight line down to 0 at the note's end.
float Envelope::LevelAt(float t, float duration) const {
    float a = std::max(0.0f, Finite(attack, 0)), d = std::max(0.0f, Finite(decay, 0));
    float r = std::max(0.0f, Finite(release, 0));
    const float s = std::clamp(Finite(sustain, 1), 0.0f, 1.0f);
    if (duration <= 0.0f) return 0.0f;
    if (const float total = a + d + r; total > duration) {
        // The default 0.005 s attack and 0.02 s release need 0.025 s. In a 0.01 s note k is 0.4,
        // so they become 0.002 and 0.008.
        const float k = duration / total;
        a *= k, d *= k, r *= k;
    }
    // The level before any release. A zero attack or decay makes its own test fail, so neither
    // division can be by zero.
    auto held = [&](float x) {
        if (x < a) return x / a;
        if (x < a + d) return 1.0f - (1.0f - s) * (x - a) / d;
        return s;
    };
    const float releaseAt = duration - r;
    if (t < releaseAt) return held(t);
    // The release starts from the level reached at releaseAt, not from 1, so there is no jump at
    // that point.
    return r > 0.0f ? held(releaseAt) * std::max(0.0f, duration - t) / r : 0.0f;
}

// A zero seed is replaced because the shifts and xors in NextNoise would keep a zero state at zero
// forever.
AudioSynth::AudioSynth(int sampleRate, uint32_t noiseSeed)
    : sampleRate_(std::clamp(sampleRate, 1000, 192000)), noise_(noiseSeed ? noiseSeed : 1u) {}

// A 32-bit xorshift step. Dividing the state by 2^31 and subtracting 1 spreads it over -1 to 1.
float AudioSynth::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void AudioSynth::Render(std::vector<float>& out, float fromFrequency, float toFrequency, float duration,
                        const SynthVoice& voice, float volume) {
    duration = std::max(0.0f, Finite(duration, 0));
    const size_t count = SamplesOf(duration);
    const float f0 = std::max(0.0f, Finite(fromFrequency, 0)), f1 = std::max(0.0f, Finite(toFrequency, 0));
    const float gain =
        std::clamp(Finite(voice.volume, 0), 0.0f, 1.0f) * std::clamp(Finite(volume, 0), 0.0f, 1.0f);
    // With a phase stuck at 0 a square wave would hold a constant 1 and a saw -1, so zero
    // frequency is written as true silence. Noise ignores frequency and is exempt.
    const bool rest = f0 <= 0.0f && f1 <= 0.0f && voice.waveform != Waveform::Noise;
    double phase = 0.0;  // in cycles
    out.reserve(out.size() + count);
    for (size_t i = 0; i < count; ++i) {
        if (rest) {
            out.push_back(0.0f);
            continue;
        }
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
        // Dividing by count - 1 makes the last sample land on the target: three samples from 400
        // to 800 Hz use 400, 600 and 800. A single sample would divide by zero, so it uses the
        // start frequency.
        const float frequency =
            count > 1 ? f0 + (f1 - f0) * static_cast<float>(i) / static_cast<float>(count - 1) : f0;
        const float p = static_cast<float>(phase - std::floor(phase));
        float v = 0.0f;
        switch (voice.waveform) {
            case Waveform::Sine: v = std::sin(2.0f * std::numbers::pi_v<float> * p); break;
            case Waveform::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
            // Climbs from -1 to 1 over the first half cycle and falls back over the second; a
            // phase of 0.75 gives 0.
            case Waveform::Triangle: v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;
            case Waveform::Saw: v = 2.0f * p - 1.0f; break;
            case Waveform::Noise: v = NextNoise(); break;
        }
        out.push_back(v * gain * voice.envelope.LevelAt(t, duration));
        // Summing the phase step by step keeps the wave continuous while the frequency glides. At
        // 44100 samples per second, 441 Hz adds 0.01 cycles per sample.
        phase += static_cast<double>(frequency) / sampleRate_;
    }
}

size_t AudioSynth::SamplesOf(float duration) const {
    duration = std::max(0.0f, Finite(duration, 0));
    return static_cast<size_t>(std::lround(static_cast<double>(duration) * sampleRate_));
}

// Rounds each note separately, as Render does. At 1000 samples per second two notes of 0.0014 s
// give 1 + 1 = 2 samples, whereas rounding their sum would give 3.
size_t AudioSynth::SampleCount(const std::vector<SynthNote>& notes) const {
    size_t count = 0;
    for (const SynthNote& n : notes) count += SamplesOf(n.duration);
    return count;
}

std::shared_ptr<AudioClip> AudioSynth::Tone(std::string name, float frequency, float duration,
                                            const SynthVoice& voice) {
    return Sweep(std::move(name), frequency, frequency, duration, voice);
}

std::shared_ptr<AudioClip> AudioSynth::Sweep(std::string name, float fromFrequency, float toFrequency,
                                             float duration, const SynthVoice& voice) {
    std::vector<float> samples;
    Render(samples, fromFrequency, toFrequency, duration, voice, 1.0f);
    return AudioClip::Create(std::move(name), sampleRate_, std::move(samples));
}

std::shared_ptr<AudioClip> AudioSynth::Sequence(std::string name, const std::vector<SynthNote>& notes,
                                                const SynthVoice& voice) {
    std::vector<float> samples;
    // Phase and envelope start afresh with each note, since each has its own Render call.
    for (const SynthNote& n : notes) {
        SynthVoice v = voice;
        if (n.frequency <= 0.0f) v.waveform = Waveform::Sine;  // a rest stays silent even for a noise voice
        Render(samples, n.frequency, n.frequency, n.duration, v, n.volume);
    }
    return AudioClip::Create(std::move(name), sampleRate_, std::move(samples));
}

Result<float> AudioSynth::NoteFrequency(std::string_view note) {
    using R = Result<float>;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.empty()) return R::Fail("empty note");
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return R::Fail(fmt::format("'{}' is not a note", note));
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // Accidentals add up, so "C##4" is two semitones above C4. Only the first character is the
    // letter, so in "bb3" the second b is a flat.
    for (; i < note.size() && (note[i] == '#' || note[i] == 'b'); ++i) semitone += note[i] == '#' ? 1 : -1;
    int octave = 0;
    const char* first = note.data() + i;
    const char* last = note.data() + note.size();
    auto [end, ec] = std::from_chars(first, last, octave);
    if (first == last || ec != std::errc() || end != last || octave < -1 || octave > 9)
        return R::Fail(fmt::format("'{}' has no octave -1..9", note));
    // A4 gives (4 + 1) * 12 + 9 = 69, the reference for 440 Hz; every 12 steps away from it double
    // or halve the frequency.
    const int midi = (octave + 1) * 12 + semitone;
    return R::Ok(440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f));
}

Result<std::vector<SynthNote>> AudioSynth::ParseMelody(std::string_view nameView, std::string_view steps,
                                                       float beatSeconds) {
    using R = Result<std::vector<SynthNote>>;
    const std::string name(nameView);
    std::vector<SynthNote> notes;
    size_t pos = 0;
    while (pos < steps.size()) {
        if (std::isspace(static_cast<unsigned char>(steps[pos]))) {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < steps.size() && !std::isspace(static_cast<unsigned char>(steps[end]))) ++end;
        const std::string_view step = steps.substr(pos, end - pos);
        pos = end;

        const size_t colon = step.find(':');
        // Without a colon, find returns npos and substr takes the whole step, which then lasts one
        // beat.
        const std::string_view pitchPart = step.substr(0, colon);
        float beats = 1.0f;
        if (colon != std::string_view::npos) {
            const std::string_view b = step.substr(colon + 1);
            auto [p, ec] = std::from_chars(b.data(), b.data() + b.size(), beats);
            // The number must fill all the text after the colon, so "C5:2x" fails. Writing the
            // test as !(beats > 0) rejects NaN along with zero and negatives.
            if (b.empty() || ec != std::errc() || p != b.data() + b.size() || !(beats > 0.0f) ||
                !std::isfinite(beats))
                return R::Fail(name + ": step '" + std::string(step) + "' has no valid length in beats");
        }
        SynthNote note;
        // "C5:0.5" with a beat of 0.4 s lasts 0.2 s.
        note.duration = beats * beatSeconds;
        if (pitchPart == "R" || pitchPart == "r" || pitchPart == "-") {
            note.frequency = 0.0f;
        } else if (!pitchPart.empty() && std::isdigit(static_cast<unsigned char>(pitchPart[0]))) {
            // Note names begin with a letter, so a leading digit marks a frequency. A plain "0" is
            // accepted and acts as a rest.
            auto [p, ec] =
                std::from_chars(pitchPart.data(), pitchPart.data() + pitchPart.size(), note.frequency);
            if (ec != std::errc() || p != pitchPart.data() + pitchPart.size() ||
                !std::isfinite(note.frequency))
                return R::Fail(name + ": step '" + std::string(step) + "' is not a frequency");
        } else {
            auto f = NoteFrequency(pitchPart);
            if (!f) return R::Fail(name + ": " + f.error());
            note.frequency = *f;
        }
        notes.push_back(note);
    }
    if (notes.empty()) return R::Fail(name + ": no notes");
    return R::Ok(std::move(notes));
}

Result<std::shared_ptr<AudioClip>> AudioSynth::Melody(std::string name, std::string_view steps,
                                                      float beatSeconds, const SynthVoice& voice) {
    using R = Result<std::shared_ptr<AudioClip>>;
    auto notes = ParseMelody(name, steps, beatSeconds);
    if (!notes) return R::Fail(notes.error());
    return R::Ok(Sequence(std::move(name), *notes, voice));
}

std::shared_ptr<AudioClip> AudioSynth::Mix(std::string name, const std::vector<MixPart>& parts) {
    int rate = 0;
    for (const MixPart& p : parts)
        if (p.clip) {
            rate = p.clip->frequency();
            break;
        }
    // Clip rates are at least 1, so 0 can stand for no clip found; the result is then an empty
    // clip.
    if (rate == 0) return AudioClip::Create(std::move(name), 44100, {});
    std::vector<float> out;
    for (const MixPart& p : parts) {
        // An empty source must be skipped, as src.size() - 1 below would wrap around.
        if (!p.clip || p.clip->samples() == 0) continue;
        const std::vector<float>& src = p.clip->data();
        const double step =
            static_cast<double>(p.clip->frequency()) / rate;  // source samples per output sample
        const size_t offset =
            static_cast<size_t>(std::lround(std::max(0.0, static_cast<double>(p.start)) * rate));
        // Counts the output samples that fall at or before the last source sample. Five source
        // samples at step 0.5 give 4 / 0.5 + 1 = 9.
        const size_t count = static_cast<size_t>(std::floor(static_cast<double>(src.size() - 1) / step)) + 1;
        if (out.size() < offset + count) out.resize(offset + count, 0.0f);
        for (size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) * step;
            const size_t i0 = static_cast<size_t>(at);
            // At the last source sample there is no right neighbour, so it is blended with itself.
            const size_t i1 = std::min(i0 + 1, src.size() - 1);
            const float frac = static_cast<float>(at - static_cast<double>(i0));
            out[offset + i] += (src[i0] + (src[i1] - src[i0]) * frac) * p.gain;
        }
    }
    // Limiting waits until all parts are summed. 0.8 + 0.6 - 0.5 gives 0.9, where limiting after
    // each part would give 0.5.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip::Create(std::move(name), rate, std::move(out));
}

}  // namespace Engine
