/*
 * Maps named game events to haptic presets. The event methods all go through Vibrate, which checks
 * the mute setting once for them, while the continuous haptic bypasses Vibrate and makes the same
 * check itself. Changing how an event feels means changing only the kind it passes.
 */
#include "game/presentation/HapticManager.h"

#include "game/presentation/SettingsUi.h"
#include "platform/core/GameObject.h"

namespace Core::Managers {

using Engine::HapticKind;

// The first instance to wake stays current. A later one destroys its whole game object, not just
// this component, and returns before it can replace instance_.
void HapticManager::Awake() {
    if (HapticManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void HapticManager::Vibrate(HapticKind type) {
    if (Ui::SettingsUi::IsHapticMuted()) return;
    Engine::Haptics::Play(type);
}

// Plays with the fixed intensity and sharpness for 4 seconds unless StopContinuousVibration ends
// it sooner.
void HapticManager::VibrateContinuously() {
    if (Ui::SettingsUi::IsHapticMuted()) return;
    Engine::Haptics::PlayContinuous(ContinuousIntensity, ContinuousSharpness, ContinuousDuration);
}

void HapticManager::StopContinuousVibration() {
    Engine::Haptics::Stop();
}

void HapticManager::UIHaptic() {
    Vibrate(HapticKind::Selection);
}
void HapticManager::LightImpact() {
    Vibrate(HapticKind::LightImpact);
}
void HapticManager::SoftImpact() {
    Vibrate(HapticKind::SoftImpact);
}
void HapticManager::RigidImpact() {
    Vibrate(HapticKind::RigidImpact);
}
void HapticManager::FailImpact() {
    Vibrate(HapticKind::Failure);
}
void HapticManager::OnConfetti() {
    Vibrate(HapticKind::Success);
}
void HapticManager::OnEmojiAnimation() {
    Vibrate(HapticKind::MediumImpact);
}
void HapticManager::OnRandomOpponentNameSeen() {
    Vibrate(HapticKind::Selection);
}
void HapticManager::OnGemCounterTextUpdate() {
    Vibrate(HapticKind::Selection);
}
void HapticManager::OnChapterStepPassed() {
    Vibrate(HapticKind::Selection);
}
void HapticManager::OnConceptUnlockCounterIncrease() {
    Vibrate(HapticKind::Selection);
}
void HapticManager::OnConceptUnlocked() {
    Vibrate(HapticKind::Success);
}

}  // namespace Core::Managers
