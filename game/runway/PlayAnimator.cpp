/*
 * Starts animator states by name or index, with animationNames as the gate for both. Awake must
 * have found the animator first; without one the calls do nothing.
 */
#include "game/runway/PlayAnimator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"

namespace Core::Models {

void PlayAnimator::Awake() {
    animator = gameObject().GetComponent<Engine::Animator>();
}

void PlayAnimator::PlayAnimation(const std::string& name) {
    if (std::find(animationNames.begin(), animationNames.end(), name) == animationNames.end()) {
        Engine::Log::Error("There sis no animation");
        return;
    }
    PlayFromStart(name);
}

void PlayAnimator::PlayAnimation(int animationIndex) {
    // With three names, 0 to 2 pass and 3 returns. Testing for negatives before the cast matters,
    // as -1 would become a huge size_t.
    if (animationIndex < 0 || animationIndex >= static_cast<int>(animationNames.size())) return;
    PlayFromStart(animationNames[static_cast<size_t>(animationIndex)]);
}

void PlayAnimator::PlayIdle() {
    // Goes around animationNames, so this state need not be listed there.
    PlayFromStart("New State");
}

void PlayAnimator::SetBoolParameter(const std::string& parameterName, bool parameter) {
    if (Engine::Animator* a = animator.Get()) a->SetBool(parameterName, parameter);
}

void PlayAnimator::SetTrigger(const std::string& triggerName) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(triggerName);
}

void PlayAnimator::PlayFromStart(const std::string& stateName) {
    if (Engine::Animator* a = animator.Get()) a->Play(stateName, 0, 0.0f);
}

}  // namespace Core::Models
