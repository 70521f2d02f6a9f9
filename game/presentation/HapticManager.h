#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/haptics/Haptics.h"

namespace Core::Managers {

// Turns game events into the platform's haptic presets, unless "muteHaptic" is set (read on every call).
class HapticManager : public Engine::Component {
public:
    static constexpr float ContinuousIntensity = 0.4f;
    static constexpr float ContinuousSharpness = 0.8f;
    static constexpr float ContinuousDuration = 4.0f;

    static HapticManager* Instance() { return instance_.Get(); }

    void Awake() override;

    void Vibrate(Engine::HapticKind type);
    void VibrateContinuously();
    // Not gated by the setting: a continuous haptic started before muting must still be stoppable.
    void StopContinuousVibration();

    void UIHaptic();
    void LightImpact();
    void SoftImpact();
    void RigidImpact();
    void FailImpact();
    void OnConfetti();
    void OnEmojiAnimation();
    void OnRandomOpponentNameSeen();
    void OnGemCounterTextUpdate();
    void OnChapterStepPassed();
    void OnConceptUnlockCounterIncrease();
    void OnConceptUnlocked();

private:
    static inline Engine::Ref<HapticManager> instance_;
};

}  // namespace Core::Managers
