#pragma once

#include <string_view>
#include <vector>

#include "game/core/Enums.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Managers {
class EnvironmentManager;
}  // namespace Core::Managers

namespace Core::Content {

// The chapter cities as scenery: each a sky gradient, a fog colour and density, a ground and a few
// primitive landmarks around and beyond the runway.
class CityEnvironments {
public:
    // In chapter order: New York, Milan, Paris, London, Rome, Tokyo, Moscow, Barcelona.
    static const std::vector<Enums::City>& Cities();
    // Builds every city under parent (all inactive) and fills the manager's four lists alike.
    static void Build(Engine::Transform& parent, Managers::EnvironmentManager& manager);
};

}  // namespace Core::Content
