/*
 * Synthesizes the game's music and effects from short note strings, tones and sweeps. The first
 * call to either public method builds one library for the whole process, and both methods hand out
 * clips from it. Effects are rendered during that build by a single shared synthesiser. Music
 * loops are only parsed and measured then, and a callback renders their samples on demand. Because
 * noise sounds advance the shared synthesiser's state, the order in which effects are made is part
 * of how they sound.
 */
#include "game/content/art/GameSounds.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "game/presentation/AudioManager.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"

namespace Core::Content {

using Engine::AudioClip;
using Engine::AudioSynth;
using Engine::Envelope;
using Engine::MixPart;
using Engine::SynthVoice;
using Engine::Waveform;

namespace {

// In samples per second. It can carry pitches up to half of this, 11025 Hz, well above the highest
// note written below, E7 at about 2637 Hz.
constexpr int SampleRate = 22050;
using ClipPtr = std::shared_ptr<AudioClip>;

SynthVoice Voice(Waveform waveform, float volume, Envelope envelope) {
    SynthVoice voice;
    voice.waveform = waveform;
    voice.volume = volume;
    voice.envelope = envelope;
    return voice;
}

// A melody that must parse; a typo in the score is a content fault, logged and replaced by a short beep.
ClipPtr Melody(AudioSynth& synth, const std::string& name, std::string_view steps, float beat,
               const SynthVoice& voice) {
    auto clip = synth.Melody(name, steps, beat, voice);
    if (clip) return clip.value();
    Engine::Log::Error("GameSounds: {}", clip.error());
    // The beep keeps the requested name, so the sound is still listed and can be played; only the
    // log tells that the score was rejected.
    return synth.Tone(name, 440.0f, 0.1f, voice);
}

// One chapter's loop. Lead and bass share the beat, and a step without a number lasts one beat, so
// chapter 1 runs 32 * 0.28 = 8.96 seconds.
struct Score {
    int chapterId;
    float beat;        // seconds
    const char* lead;  // at most 32 beats
    const char* bass;  // exactly 32 beats, so the loop keeps its length
    Waveform leadWave;
};

// Soft loops, one mood per city: bright New York, warm Milan, dreamy Paris, misty London, sunny Rome,
// neon Tokyo, wintry Moscow, lively Barcelona.
constexpr Score ChapterScores[] = {
    {1, 0.28f, "E5 G5 A5 G5 E5 D5 C5:2 D5 E5 G5 E5 D5:2 R:2 E5 G5 A5 C6 A5 G5 E5:2 D5 C5 D5 E5 C5:4",
     "C3:4 A2:4 F2:4 G2:4 C3:4 A2:4 F2:4 G2:4", Waveform::Triangle},
    {2, 0.32f, "A4 C5 E5:2 D5 C5 B4:2 C5 E5 A5:2 G5 E5 D5:2 R:2 F5 E5 D5 C5 B4:2 C5 A4 B4 C5 A4:4",
     "A2:4 F2:4 C3:4 G2:4 A2:4 D3:4 E2:4 A2:4", Waveform::Sine},
    {3, 0.34f, "G5:2 E5 D5 E5:2 B4:2 C5 D5 E5 G5 A5:2 G5:2 E5:2 D5 C5 D5:2 E5 G5 E5:2 D5:2 C5:4",
     "C3:4 E2:4 A2:4 G2:4 F2:4 C3:4 D3:4 G2:4", Waveform::Triangle},
    {4, 0.33f, "D5 F5 A5:2 G5 F5 E5:2 D5 E5 F5 A5 G5:2 R:2 A4 D5 F5 E5 D5 C5 D5:2 F5 E5 C5 D5:4",
     "D3:4 Bb2:4 F2:4 C3:4 D3:4 G2:4 A2:4 D3:4", Waveform::Sine},
    {5, 0.27f, "C5 E5 G5 E5 F5 A5 G5:2 E5 G5 C6 B5 A5:2 G5:2 F5 E5 D5 F5 E5 C5 D5:2 E5 D5 B4 G4 C5:4",
     "C3:4 F2:4 G2:4 C3:4 A2:4 F2:4 G2:4 C3:4", Waveform::Triangle},
    {6, 0.25f, "E5 E5 B5 A5 G5 E5 D5 E5 G5 G5 D6 B5 A5:2 G5:2 E5 E5 B5 A5 G5 A5 B5 D6 E6:2 D6 B5 G5:4",
     "E2:4 C3:4 D3:4 B2:4 E2:4 C3:4 D3:4 E2:4", Waveform::Square},
    {7, 0.36f, "B4 D5 F#5:2 E5 D5 C#5:2 D5 F#5 B5:2 A5 F#5 E5:2 R:2 G5 F#5 E5 D5 C#5:2 D5 B4 C#5 D5 B4:4",
     "B2:4 G2:4 D3:4 A2:4 B2:4 E2:4 F#2:4 B2:4", Waveform::Sine},
    {8, 0.26f, "D5 F#5 A5 F#5 G5 B5 A5:2 F#5 A5 D6 C#6 B5:2 A5:2 G5 F#5 E5 G5 F#5 D5 E5:2 F#5 E5 C#5 A4 D5:4",
     "D3:4 G2:4 A2:4 D3:4 B2:4 G2:4 A2:4 D3:4", Waveform::Triangle},
};

// Holds its texts as strings of its own because Loop moves it into a callback that runs long after
// the caller's local name is gone.
struct Line {
    std::string name;
    std::string steps;
    float beat;
    SynthVoice voice;
};

// A music loop: bass and lead mixed. Loops are long and a run without sound output never plays them, so
// their samples are made when a loop is first played, by a synthesiser of its own. That sounds the same as
// making them at once: the loops use no noise voice, the only state a synthesiser carries between sounds.
ClipPtr Loop(AudioSynth& synth, std::string name, Line bass, Line lead) {
    // Parsing both lines now reveals a faulty score and gives the lengths without rendering a
    // sample.
    auto bassNotes = AudioSynth::ParseMelody(bass.name, bass.steps, bass.beat);
    auto leadNotes = AudioSynth::ParseMelody(lead.name, lead.steps, lead.beat);
    // These cases have to be rendered at once. A line that does not parse has no length to
    // announce, so Melody logs it and puts the beep in. A noise line has to take its turn on the
    // shared synthesiser, or the noise sounds after it would change.
    if (!bassNotes || !leadNotes || bass.voice.waveform == Waveform::Noise ||
        lead.voice.waveform == Waveform::Noise) {
        ClipPtr l = Melody(synth, lead.name, lead.steps, lead.beat, lead.voice);
        ClipPtr b = Melody(synth, bass.name, bass.steps, bass.beat, bass.voice);
        return AudioSynth::Mix(name, {MixPart{b, 0.0f, 1.0f}, MixPart{l, 0.0f, 1.0f}});
    }
    // The clip announces its length before its samples exist, so this has to agree with what the
    // callback mixes. Both lines start at 0, which makes the longer one decide: a lead of 34 beats
    // over a bass of 32 would stretch the loop and leave a gap in the bass.
    const size_t samples = std::max(synth.SampleCount(*bassNotes), synth.SampleCount(*leadNotes));
    return AudioClip::Deferred(
        name, synth.sampleRate(), samples,
        [name, bass = std::move(bass), lead = std::move(lead), rate = synth.sampleRate()] {
            // The synthesiser passed to Loop is a local of MakeLibrary and no longer exists when
            // this runs, so the callback carries only its sample rate.
            AudioSynth own(rate);
            ClipPtr l = Melody(own, lead.name, lead.steps, lead.beat, lead.voice);
            ClipPtr b = Melody(own, bass.name, bass.steps, bass.beat, bass.voice);
            return AudioSynth::Mix(name, {MixPart{b, 0.0f, 1.0f}, MixPart{l, 0.0f, 1.0f}})->data();
        });
}

// A square wave carries more energy than a sine or triangle of the same peak, so a square lead
// gets 0.14 instead of 0.32 to stay level with the bass. Chapter 6 is the one that uses it.
ClipPtr ChapterMusic(AudioSynth& synth, const Score& score) {
    const std::string name = Audio::AudioManager::ChapterMusicName(score.chapterId);
    return Loop(
        synth, name,
        {name + "Bass", score.bass, score.beat, Voice(Waveform::Sine, 0.38f, {0.03f, 0.3f, 0.7f, 0.15f})},
        {name + "Lead", score.lead, score.beat,
         Voice(score.leadWave, score.leadWave == Waveform::Square ? 0.14f : 0.32f,
               {0.02f, 0.12f, 0.55f, 0.08f})});
}

// Sixteen bass notes of 2 beats make 32 beats, and the lead adds up to 32 as well, so the loop
// lasts 32 * 0.24 = 7.68 seconds. A change to one line has to keep its total.
ClipPtr CustomizeMusic(AudioSynth& synth) {
    return Loop(
        synth, std::string(Audio::AudioManager::CustomizeMusicKey),
        {"CustomizeBass",
         "G2:2 G3:2 E2:2 E3:2 C3:2 C2:2 D3:2 D2:2 G2:2 G3:2 E2:2 E3:2 "
         "A2:2 A3:2 D3:2 D2:2",
         0.24f, Voice(Waveform::Triangle, 0.4f, {0.01f, 0.1f, 0.6f, 0.05f})},
        {"CustomizeLead", "G5 R G5 A5 B5:2 D6:2 B5 A5 G5 E5 G5:2 R:2 C6 R C6 B5 A5:2 G5:2 A5 B5 A5 F#5 G5:4",
         0.24f, Voice(Waveform::Square, 0.12f, {0.01f, 0.08f, 0.5f, 0.05f})});
}

struct Library {
    std::vector<std::pair<std::string, ClipPtr>> clips;  // name → clip, in configuration order
    std::vector<ClipPtr> feedback;
};

// All effects use the one synthesiser in the order written. ChangeAir, CheerCrowd and BooCrowd are
// noise, so adding, removing or moving a noise sound alters the hiss of those made after it.
Library MakeLibrary() {
    using Audio::AudioManager;
    AudioSynth synth(SampleRate);
    Library library;
    // The name is copied into a string here, so passing a temporary is fine. Nothing checks for
    // duplicates: adding a name twice gives two entries.
    auto add = [&library](std::string_view name, ClipPtr clip) {
        library.clips.emplace_back(name, std::move(clip));
    };

    for (const Score& score : ChapterScores)
        add(AudioManager::ChapterMusicName(score.chapterId), ChapterMusic(synth, score));
    add(AudioManager::CustomizeMusicKey, CustomizeMusic(synth));

    const SynthVoice chime = Voice(Waveform::Sine, 0.5f, {0.003f, 0.25f, 0.2f, 0.2f});
    const SynthVoice bright = Voice(Waveform::Square, 0.2f, {0.003f, 0.06f, 0.5f, 0.04f});
    const SynthVoice soft = Voice(Waveform::Triangle, 0.5f, {0.005f, 0.08f, 0.6f, 0.06f});
    const SynthVoice hiss = Voice(Waveform::Noise, 0.25f, {0.02f, 0.2f, 0.3f, 0.2f});

    add(AudioManager::FeedbackKey, Melody(synth, "Feedback", "C6:0.5 E6:0.5 G6:1", 0.1f, bright));
    // The sweep rises from 320 to 1280 Hz, two octaves, within 0.22 seconds. The noise under it is
    // given the frequency 0 because noise has no pitch.
    add(AudioManager::ChangeKey,
        AudioSynth::Mix("Change",
                        {MixPart{synth.Sweep("ChangeSweep", 320.0f, 1280.0f, 0.22f, soft), 0.0f, 1.0f},
                         MixPart{synth.Tone("ChangeAir", 0.0f, 0.25f, hiss), 0.0f, 0.5f}}));
    add(AudioManager::ClothingSelectionKey,
        Melody(synth, "ClothingSelection", "A5:0.5 E6:0.5", 0.07f, bright));
    // The tune has 6 beats of 0.11 seconds, 0.66 in all, so the 1.4 seconds of crowd noise carry
    // on after it.
    add(AudioManager::LevelCompleteCheerKey,
        AudioSynth::Mix("Cheer",
                        {MixPart{synth.Tone("CheerCrowd", 0.0f, 1.4f,
                                            Voice(Waveform::Noise, 0.3f, {0.15f, 0.4f, 0.5f, 0.6f})),
                                 0.0f, 1.0f},
                         MixPart{Melody(synth, "CheerTune", "C5 E5 G5 C6:3", 0.11f, bright), 0.05f, 1.0f}}));
    add(AudioManager::LevelFailBooKey,
        AudioSynth::Mix("Boo", {MixPart{synth.Sweep("BooSlide", 233.0f, 98.0f, 0.9f,
                                                    Voice(Waveform::Saw, 0.25f, {0.05f, 0.2f, 0.7f, 0.25f})),
                                        0.0f, 1.0f},
                                MixPart{synth.Tone("BooCrowd", 0.0f, 0.9f,
                                                   Voice(Waveform::Noise, 0.12f, {0.1f, 0.3f, 0.4f, 0.3f})),
                                        0.0f, 1.0f}}));
    add(AudioManager::NewConceptKey, Melody(synth, "NewConcept", "C5 E5 G5 C6:3 G5 C6:4", 0.1f, bright));
    add(AudioManager::RubyKey, Melody(synth, "Ruby", "E6 B6 E7:4", 0.07f, chime));
    add(AudioManager::RareItemKey, Melody(synth, "RareItem", "C5 E5 G5 B5 D6 G6:4", 0.08f, chime));
    add(AudioManager::RareItemTouchKey,
        AudioSynth::Mix("RareItemTouch",
                        {MixPart{synth.Sweep("RareItemPop", 600.0f, 1800.0f, 0.12f, soft), 0.0f, 1.0f},
                         MixPart{Melody(synth, "RareItemSparkle", "G6 B6 D7:2", 0.06f, chime), 0.1f, 1.0f}}));

    // Praise jingles: each a different little phrase, so a run of good choices never sounds the same twice.
    constexpr const char* Praise[] = {"G5 C6 E6:2", "E5 G5 C6 G6:2", "C6 A5 F6:2", "D6 F#6 A6:2"};
    // Names count from 1 although i starts at 0. Phrases 0 and 2 use the bright voice, 1 and 3 the
    // chime. These clips are listed apart from the named ones and are told apart by position, so
    // the order here matters to callers.
    for (size_t i = 0; i < std::size(Praise); ++i)
        library.feedback.push_back(
            Melody(synth, "Praise" + std::to_string(i + 1), Praise[i], 0.09f, i % 2 == 0 ? bright : chime));
    return library;
}

// The static is built on the first call, once even if threads race for it, and lives until the
// process ends. That is why references into it can be handed out.
const Library& TheLibrary() {
    static const Library library = MakeLibrary();
    return library;
}

// Effects sit a little under full scale so that none clips against the music.
float ConfiguredVolume(const std::string& name) {
    // With start position 0, rfind can match only at the beginning, which makes this a prefix test
    // covering every chapter number. A music name with neither key would be given the effects'
    // volume.
    if (name.rfind(Audio::AudioManager::ChapterMusicKey, 0) == 0 ||
        name == Audio::AudioManager::CustomizeMusicKey)
        return Audio::AudioManager::MusicVolume;
    return 0.8f;
}

}  // namespace

// Each call returns a new list in library order, but the records share the library's clips, so
// calling it again synthesizes nothing. Other fields of Sound keep their defaults.
std::vector<Models::Sound> GameSounds::Sounds() {
    std::vector<Models::Sound> sounds;
    for (const auto& [name, clip] : TheLibrary().clips) {
        Models::Sound sound;
        sound.name = name;
        sound.clip = clip;
        sound.volume = ConfiguredVolume(name);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

const std::vector<std::shared_ptr<AudioClip>>& GameSounds::FeedbackClips() {
    return TheLibrary().feedback;
}

}  // namespace Core::Content
