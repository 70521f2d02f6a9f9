#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Core::Managers {
class JuriesController;
}  // namespace Core::Managers

namespace Core::Models {

// The end of the runway. For now it only carries the jury; the markers for the podium sequence come with
// the runway work.
class Podium : public Engine::Component {
public:
    Engine::Ref<Managers::JuriesController> juriesController;
};

}  // namespace Core::Models
