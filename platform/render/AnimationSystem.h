#pragma once

#include "platform/core/World.h"

namespace Engine {

// The animators step of the frame: every enabled Animator advances by scaled or unscaled time.
class AnimationSystem : public EngineSystem {
public:
    void Animate() override;
};

void InstallAnimationSystem(World& world);

}  // namespace Engine
