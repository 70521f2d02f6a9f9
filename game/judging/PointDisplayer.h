#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ParentSpace.h"
#include "platform/core/Tween.h"

namespace Engine {
class TextMesh;
class Transform;
}  // namespace Engine

namespace Core::Models {
class Outfit;
}  // namespace Core::Models

namespace Core::Managers {

// The two floating score counters above the models' heads on the podium.
class PointDisplayer : public Engine::Component {
public:
    static constexpr float OpenScale = 0.15f;
    static constexpr float OpenDuration = 1.0f;
    static constexpr float CountDuration = 0.75f;
    static constexpr float CloseDuration = 0.2f;
    static constexpr float HeadOffset = 0.75f;  // world units above the head
    // Half an open counter's badge with its name, in world units: its margin from the screen's edge.
    static constexpr glm::vec2 CounterHalfSize{0.36f, 0.24f};

    int aiTotalPoint = 0;
    int myTotalPoint = 0;
    Engine::Ref<Engine::Transform> aiPointParent;
    Engine::Ref<Engine::TextMesh> aiPointText;
    Engine::Ref<Engine::Transform> myPointParent;
    Engine::Ref<Engine::TextMesh> myPointText;
    Engine::Ref<Engine::TextMesh> aiNameText;
    Engine::Ref<Engine::TextMesh> myNameText;
    bool doUpdate = false;
    Engine::Tween tween;
    // The models the counters follow: the runway's two models, taken again whenever the counters open.
    Engine::Ref<Models::Outfit> aiCharacter;
    Engine::Ref<Models::Outfit> myCharacter;

    void OpenDisplayers();
    void AddAiPoint(int point);
    void AddMyPoint(int point);
    void CloseAiPointParent();
    void CloseMyPointParent();
    // Keeps the open counters over the heads.
    void Update() override;
    // Turns the counters to the camera once it has moved this frame, and keeps them on screen.
    void LateUpdate() override;

private:
    void CountUp(Engine::Ref<Engine::TextMesh> text, int from, int to);
    // The counters are placed twice a frame, each under a parent that rarely moves.
    Engine::ParentSpace aiSpace, mySpace;
};

}  // namespace Core::Managers
