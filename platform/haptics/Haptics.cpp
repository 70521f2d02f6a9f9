/*
 * Keeps two records of haptic feedback in one function-local static: a history of calls and the
 * single pulse now on show. Play, PlayContinuous and Stop each stamp an event with Now, record it,
 * then replace or clear the pulse, so a new call cuts off the one before. Nothing ticks between
 * frames: CurrentPulse works out the strength from the clock whenever it is asked. There is no
 * lock, so calls belong on one thread.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/History.h"
#include "platform/core/World.h"

namespace Engine {

namespace {

struct Preset {
    float strength;
    Color colour;
};

Preset PresetOf(HapticKind kind) {
    const Color white(1, 1, 1), green(0.3f, 0.9f, 0.4f), amber(1.0f, 0.75f, 0.2f), red(1.0f, 0.25f, 0.25f);
    switch (kind) {
        case HapticKind::Selection: return {0.3f, Color(0.6f, 0.8f, 1.0f)};
        case HapticKind::Success: return {0.7f, green};
        case HapticKind::Warning: return {0.8f, amber};
        case HapticKind::Failure: return {1.0f, red};
        case HapticKind::LightImpact: return {0.4f, white};
        case HapticKind::MediumImpact: return {0.65f, white};
        case HapticKind::HeavyImpact: return {1.0f, white};
        case HapticKind::RigidImpact: return {0.8f, Color(0.85f, 0.9f, 1.0f)};
        case HapticKind::SoftImpact: return {0.45f, Color(1.0f, 0.9f, 0.8f)};
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new kind lacks a preset.
    return {0.5f, white};
}

struct HapticState {
    size_t recordLimit = 10000;
    bool enabled = true;
    std::vector<HapticEvent> recorded;
    // The pulse on show: full strength at start, fading to nothing by end (held until end when continuous).
    bool pulse = false;
    bool held = false;
    double start = 0.0, end = 0.0;
    float strength = 0.0f;
    Color colour;
};

HapticState& S() {
    static HapticState s;
    return s;
}

// The frame clock while a world runs, so simulated runs fade at game speed.
void Record(const HapticEvent& e) {
    AppendToHistory(S().recorded, S().recordLimit, e);
}

double Now() {
    if (World::HasCurrent()) return World::Current().time().realtime;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// NaN has to be caught before the clamp, which would hand it back unchanged. Infinity also becomes
// 0, not 1.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return "Selection";
        case HapticKind::Success: return "Success";
        case HapticKind::Warning: return "Warning";
        case HapticKind::Failure: return "Failure";
        case HapticKind::LightImpact: return "LightImpact";
        case HapticKind::MediumImpact: return "MediumImpact";
        case HapticKind::HeavyImpact: return "HeavyImpact";
        case HapticKind::RigidImpact: return "RigidImpact";
        case HapticKind::SoftImpact: return "SoftImpact";
    }
    return "?";
}

void Haptics::Play(HapticKind kind) {
    auto& s = S();
    if (!s.enabled) return;
    HapticEvent e;
    e.call = HapticEvent::Call::Play;
    e.kind = kind;
    e.time = Now();
    Record(e);
    const Preset p = PresetOf(kind);
    s.pulse = true;
    s.held = false;
    s.start = e.time;
    s.end = e.time + kPulseSeconds;
    s.strength = p.strength;
    s.colour = p.colour;
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
    auto& s = S();
    if (!s.enabled) return;
    HapticEvent e;
    e.call = HapticEvent::Call::Continuous;
    e.intensity = Unit(intensity);
    e.sharpness = Unit(sharpness);
    // Held pulses last at most 30 seconds; a negative, NaN or infinite duration becomes 0.
    e.duration = std::isfinite(duration) ? std::clamp(duration, 0.0f, 30.0f) : 0.0f;
    e.time = Now();
    Record(e);
    // With zero duration or intensity the event is still recorded, but nothing shows, and an
    // earlier pulse ends too.
    s.pulse = e.duration > 0.0f && e.intensity > 0.0f;
    s.held = true;
    s.start = e.time;
    s.end = e.time + e.duration;
    s.strength = e.intensity;
    // Sharper feels crisper: from a warm orange towards white.
    s.colour = Lerp(Color(1.0f, 0.6f, 0.3f), Color::White(), e.sharpness);
}

void Haptics::Stop() {
    auto& s = S();
    if (!s.enabled) return;
    HapticEvent e;
    e.call = HapticEvent::Call::Stop;
    e.time = Now();
    Record(e);
    s.pulse = false;
}

void Haptics::SetEnabled(bool enabled) {
    auto& s = S();
    s.enabled = enabled;
    // CurrentPulse does not look at enabled, so a pulse already running would stay on show without
    // this.
    if (!enabled) s.pulse = false;
}

bool Haptics::enabled() { return S().enabled; }

HapticPulse Haptics::CurrentPulse() {
    auto& s = S();
    const double now = Now();
    // A microsecond of slack: a pulse of n frames ends on the nth frame despite clock rounding.
    if (!s.pulse || now < s.start || now >= s.end - 1e-6) return {};
    float strength = s.strength;
    // Fades linearly by the share of time left: a Success pulse (0.7) from 10.0 to 10.15 gives
    // 0.35 at 10.075. Only Play pulses get here, and their fixed length keeps the divisor above
    // zero.
    if (!s.held) strength *= static_cast<float>((s.end - now) / (s.end - s.start));
    return {true, strength, s.colour};
}

std::vector<HapticEvent> Haptics::Recorded() { return S().recorded; }
void Haptics::ClearRecorded() { S().recorded.clear(); }
void Haptics::SetRecordLimit(size_t calls) {
    auto& s = S();
    s.recordLimit = calls;
    // Drops from the front, where the oldest are: with 5 recorded and a limit of 3, the first 2
    // go. A limit of 0 empties the list.
    if (s.recorded.size() > calls)
        s.recorded.erase(s.recorded.begin(), s.recorded.end() - static_cast<std::ptrdiff_t>(calls));
}

}  // namespace Engine
