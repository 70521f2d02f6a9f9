#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class TextMesh;
}  // namespace Engine

namespace Core::Models {
class PlayAnimator;
}  // namespace Core::Models

namespace Core::Managers {

// One judge on the podium, with its score card.
class Jury : public Engine::Component {
public:
    static constexpr const char* pointAnimName = "Humanoid_Point";

    Engine::Ref<Engine::TextMesh> pointText;
    Engine::Ref<Models::PlayAnimator> playAnimator;

    // Taken from the same object when not set.
    void Awake() override;

    void UpdatePointText(int point);
    void AnimatePoint();
    // Plays one of the judge's states ("GivePoint", "HidePoint", "Humanoid_Point") from its start.
    void PlayAnimation(const std::string& stateName);
};

}  // namespace Core::Managers
