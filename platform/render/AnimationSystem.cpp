#include "platform/render/AnimationSystem.h"

#include "platform/core/Time.h"
#include "platform/render/Animator.h"

namespace Engine {

void AnimationSystem::Animate() {
    // Poses may enable or disable animators; walk a snapshot and skip any that died on the way.
    std::vector<Ref<Animator>> animators(Animator::All().begin(), Animator::All().end());
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& ref : animators)
        if (Animator* a = ref.Get(); a && a->isActiveAndEnabled())
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
}

void InstallAnimationSystem(World& world) {
    if (!world.GetSystem<AnimationSystem>()) world.AddSystem(std::make_unique<AnimationSystem>());
}

}  // namespace Engine
