#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Core::Managers {
class JuriesController;
}  // namespace Core::Managers

namespace Core::Models {

// The end of the runway: where the models stand, the jury, the camera marks of the podium sequence and the
// confetti.
class Podium : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> myPlayerTPodTR;
    Engine::Ref<Engine::Transform> aiPlayerTPodTR;
    Engine::Ref<Managers::JuriesController> juriesController;
    Engine::Ref<Engine::Transform> startCamTR;
    Engine::Ref<Engine::Transform> aiCharPoseCamTR;
    Engine::Ref<Engine::Transform> myCharPoseCamTR;
    Engine::Ref<Engine::Transform> battleCamTR;
    Engine::Ref<Engine::Transform> gemCounterCamTR;
    Engine::Ref<Engine::Transform> juryHideTR;
    Engine::Ref<Engine::Transform> juryAiCharTR;
    Engine::Ref<Engine::Transform> juryMyCharTR;
    std::vector<Engine::Ref<Engine::GameObject>> confetties;

    void ActivateConfetties(bool active);
};

}  // namespace Core::Models
