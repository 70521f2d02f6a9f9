#pragma once

#include <string>
#include <utility>

#include "platform/core/Object.h"

namespace Engine {
class Animator;
}  // namespace Engine

// Registers one character animator with the animator time controller.
struct CustomAnimator {
    Engine::Ref<Engine::Animator> animator;
    std::string timeParemeterName;  // the float parameter that scales the character's animation speed

    CustomAnimator(Engine::Ref<Engine::Animator> animator, std::string timeParemeterName)
        : animator(animator), timeParemeterName(std::move(timeParemeterName)) {}
};
