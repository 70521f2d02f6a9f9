#pragma once

#include <vector>

#include "platform/core/MathUtil.h"

namespace Engine {

// The phone's feedback presets.
enum class HapticKind {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

const char* HapticKindName(HapticKind kind);

struct HapticEvent {
    enum class Call { Play, Continuous, Stop };
    Call call = Call::Play;
    HapticKind kind = HapticKind::Selection;  // Play only
    float intensity = 0.0f;                   // Continuous: 0..1 as applied
    float sharpness = 0.0f;
    float duration = 0.0f;
    double time = 0.0;  // frame clock when it was called
};

// What the screen shows of the current feedback, since a desktop has no motor: the renderer draws a brief
// glow at the screen edge, strength 0..1 in the colour hint.
struct HapticPulse {
    bool active = false;
    float strength = 0.0f;
    Color colour = Color::Clear();
};

// Feedback on the desktop: every call is written down and shown as a pulse that fades over
// Haptics::kPulseSeconds (a continuous one holds for its duration). While disabled, calls do nothing.
class Haptics {
public:
    static constexpr float kPulseSeconds = 0.15f;

    static void Play(HapticKind kind);
    static void PlayContinuous(float intensity, float sharpness, float duration);
    static void Stop();
    static void SetEnabled(bool enabled);
    static bool enabled();

    static HapticPulse CurrentPulse();
    static std::vector<HapticEvent> Recorded();
    static void ClearRecorded();
    // How many calls Recorded keeps (the latest; 10,000 unless set). The game keeps none.
    static void SetRecordLimit(size_t calls);
};

}  // namespace Engine
