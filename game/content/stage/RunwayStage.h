#pragma once

#include <glm/glm.hpp>

#include "platform/core/World.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Content {

// Where the stage puts things, in world units: the runway runs along +z from the lobby arch.
namespace StageLayout {
inline constexpr glm::vec3 MyPlayerLobby{-0.6f, 0.0f, -1.6f};
inline constexpr glm::vec3 MyCharacterFront{-0.7f, 0.0f, 2.4f};
inline constexpr glm::vec3 AiCharacterFront{0.7f, 0.0f, 2.4f};
inline constexpr glm::vec3 FirstPlatform{0.0f, 0.0f, 8.0f};
inline constexpr glm::vec3 CameraOffset{0.0f, 3.3f, -5.8f};  // from the runway root, looking down the runway
inline constexpr float CameraPitch = 13.0f;
}  // namespace StageLayout

// The fixed stage (lobby arch, runway strip with light edges) and the templates the runway builds from.
class RunwayStage {
public:
    static void BuildStage(Engine::Transform& parent);
};

}  // namespace Core::Content
