#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Core::Managers {
class PlatformManager;
}  // namespace Core::Managers

namespace Core::Models {

// Keeps a city's far landmarks the same distance beyond the podium, wherever the level put it: the
// platform-pull runway places its podium much further down the runway, and a skyline laid out for the near
// podium would stand across the camera's path there.
class StageBackdrop : public Engine::Component {
public:
    // The podium's z the landmarks are laid out for; the group moves by the podium's distance from it.
    float designPodiumZ = 55.0f;

    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Managers::PlatformManager> platforms;
};

}  // namespace Core::Models
