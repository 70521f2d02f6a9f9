#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Core::Models {

// Plays named states of the animator on the same object and passes parameters through; models, judges and
// screens use it so that only the states listed in animationNames can be started by name.
class PlayAnimator : public Engine::Component {
public:
    // Scene data: the states that may be played.
    std::vector<std::string> animationNames;
    Engine::Ref<Engine::Animator> animator;

    void Awake() override;

    // From the state's start on the default layer; a name outside animationNames is refused.
    void PlayAnimation(const std::string& name);
    // An index outside animationNames does nothing.
    void PlayAnimation(int animationIndex);
    void PlayIdle();
    void SetBoolParameter(const std::string& parameterName, bool parameter);
    void SetTrigger(const std::string& triggerName);

private:
    void PlayFromStart(const std::string& stateName);
};

}  // namespace Core::Models
