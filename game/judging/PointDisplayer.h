#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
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

    void OpenDisplayers();
    void AddAiPoint(int point);
    void AddMyPoint(int point);
    void CloseAiPointParent();
    void CloseMyPointParent();
    void Update() override;
};

}  // namespace Core::Managers
