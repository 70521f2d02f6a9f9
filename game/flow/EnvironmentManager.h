#pragma once

#include <vector>

#include "game/core/IEnvironmentManager.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Core::Managers {

// The scenery per chapter: one environment object, sky, fog colour and fog density each, in parallel lists
// indexed alike. Chapters beyond the number of environments wrap around.
class EnvironmentManager : public Engine::Component, public Interfaces::IEnvironmentManager {
public:
    std::vector<Engine::Ref<Engine::GameObject>> environments;
    std::vector<Engine::MaterialPtr> skybox;
    std::vector<Engine::Color> fogColors;
    std::vector<float> fogDensities;

    void ChangeEnvironment(int chapterId) override;

    // The position in the lists that a chapter uses; -1 without environments.
    int EnvironmentIndex(int chapterId) const;
};

}  // namespace Core::Managers
