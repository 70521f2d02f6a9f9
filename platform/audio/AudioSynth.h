#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level 0..1. The release ends with the note; when the
// three don't fit in a short note they shrink together.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;

    float LevelAt(float t, float duration) const;
};

// How a note sounds.
struct SynthVoice {
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    float volume = 0.5f;
};

// One step of a sequence; a frequency of 0 is a rest.
struct SynthNote {
    float frequency = 0.0f;
    float duration = 0.0f;
    float volume = 1.0f;  // on top of the voice's
};

struct MixPart {
    std::shared_ptr<AudioClip> clip;
    float start = 0.0f;  // seconds into the mix
    float gain = 1.0f;
};

// Makes short sounds in code: interface blips, jingles, whooshes. Noise is seeded, so a run makes the
// same sounds every time.
class AudioSynth {
public:
    explicit AudioSynth(int sampleRate = 44100, uint32_t noiseSeed = 0x2545F491u);

    int sampleRate() const { return sampleRate_; }

    std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float duration,
                                    const SynthVoice& voice = {});
    // Glides from one frequency to the other over the tone.
    std::shared_ptr<AudioClip> Sweep(std::string name, float fromFrequency, float toFrequency, float duration,
                                     const SynthVoice& voice = {});
    std::shared_ptr<AudioClip> Sequence(std::string name, const std::vector<SynthNote>& notes,
                                        const SynthVoice& voice = {});
    // Space-separated steps "NOTE[:beats]": a note name ("A4", "C#5", "Eb3"), a frequency in Hz ("440") or
    // a rest ("R"). "C5 E5 G5:2 R:0.5 C6:2". Fails on the first step it can't read.
    Result<std::shared_ptr<AudioClip>> Melody(std::string name, std::string_view steps, float beatSeconds,
                                              const SynthVoice& voice = {});
    // The notes Melody plays for the steps; errors begin with the name.
    static Result<std::vector<SynthNote>> ParseMelody(std::string_view name, std::string_view steps,
                                                      float beatSeconds);
    // How many samples Sequence makes of the notes, without making them.
    size_t SampleCount(const std::vector<SynthNote>& notes) const;

    // Sums the parts at their start times (at the first part's rate) and limits the peaks to [-1, 1].
    static std::shared_ptr<AudioClip> Mix(std::string name, const std::vector<MixPart>& parts);
    // Equal temperament, A4 = 440 Hz. Octaves -1..9.
    static Result<float> NoteFrequency(std::string_view note);

private:
    void Render(std::vector<float>& out, float fromFrequency, float toFrequency, float duration,
                const SynthVoice& voice, float volume);
    float NextNoise();
    size_t SamplesOf(float duration) const;

    int sampleRate_;
    uint32_t noise_;
};

}  // namespace Engine
