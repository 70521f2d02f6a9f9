#pragma once

#include <memory>
#include <vector>

#include "game/core/CustomAnimator.h"
#include "game/core/Singleton.h"
#include "platform/core/Tween.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Core::Managers {

// Scales the animation speed of every registered model at once by tweening each animator's time
// parameter, which its states use as their speed multiplier: the animation half of the runway's slow motion.
class GlobalAnimatorTimeController : public Singleton<GlobalAnimatorTimeController> {
public:
    // Registrations are compared by identity, so the same model may be registered by two records.
    std::vector<std::shared_ptr<CustomAnimator>> animators;
    // Duration of the last time change; the footstep particles stay off while it is the long slow-down.
    float duration = 0.0f;
    std::vector<Engine::Tween> tweens;

    // The latest call wins: earlier parameter tweens stop where they are and the new ones start from there.
    void ChangeTimeAllAnimators(float time, float duration);
    // add: register customAnimator (once per record). Otherwise: drop the first record of animator, if any.
    void ManipulateCustomAnimators(bool add, std::shared_ptr<CustomAnimator> customAnimator,
                                   Engine::Animator* animator);
};

}  // namespace Core::Managers
