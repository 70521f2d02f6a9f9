/*
 * Turns one time value into a tween per registered animator, each writing the float parameter
 * named in its record. Models enter and leave the list through ManipulateCustomAnimators, and
 * ChangeTimeAllAnimators reaches those registered at the moment of the call. The requested
 * duration is stored as well, because the footprint code in Personality reads it to tell a long
 * slow-down from a short change.
 */
#include "game/runway/GlobalAnimatorTimeController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/render/Animator.h"

namespace Core::Managers {

void GlobalAnimatorTimeController::ChangeTimeAllAnimators(float time, float duration) {
    this->duration = duration;
    // Two live tweens on one parameter would overwrite each other's values, so the old ones go
    // first.
    for (Engine::Tween& tween : tweens) tween.Kill(false);
    tweens.clear();
    for (const std::shared_ptr<CustomAnimator>& custom : animators) {
        if (!custom || custom->timeParemeterName.empty()) continue;
        Engine::Animator* animator = custom->animator.Get();
        if (!animator) continue;  // the model was destroyed without unregistering
        // Targeting the animator ends the tween quietly if the model goes mid-change.
        const Engine::Ref<Engine::Animator> ref(animator);
        // Copied, so the callbacks do not depend on a record that may be dropped while the tween
        // runs.
        const std::string name = custom->timeParemeterName;
        tweens.push_back(Engine::Tweens::To(
            ref, [ref, name] { return ref ? ref->GetFloat(name) : 0.0f; },
            [ref, name](float value) {
                if (ref) ref->SetFloat(name, value);
            },
            time, duration));
    }
}

void GlobalAnimatorTimeController::ManipulateCustomAnimators(bool add,
                                                             std::shared_ptr<CustomAnimator> customAnimator,
                                                             Engine::Animator* animator) {
    if (add) {
        if (!customAnimator) return;
        if (std::find(animators.begin(), animators.end(), customAnimator) == animators.end())
            animators.push_back(std::move(customAnimator));
        return;
    }
    if (!animator) return;
    auto found = std::find_if(animators.begin(), animators.end(), [animator](const auto& custom) {
        return custom && custom->animator.Get() == animator;
    });
    if (found != animators.end()) animators.erase(found);
}

}  // namespace Core::Managers
