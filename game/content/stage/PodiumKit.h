#pragma once

#include <glm/glm.hpp>

#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// Where the podium puts things, in the podium's own space: +z continues the runway, the models stand side
// by side facing +z (the player's model on +x, so that the two turn towards each other for the kick) and
// every camera mark looks back at them from the front.
namespace PodiumLayout {
inline constexpr float EntryDepth = 0.8f;    // the "podiumStart" zone, deep enough for a long frame step
inline constexpr float LongApproach = 7.0f;  // runway in front of the long podium's entry
inline constexpr float StageCentreZ = 4.0f;  // from the entry
inline constexpr float StageHeight = 0.14f;
inline constexpr glm::vec3 MyPlayerSpot{0.8f, StageHeight, 3.6f};
inline constexpr glm::vec3 AiPlayerSpot{-0.8f, StageHeight, 3.6f};
// The podium sequence hangs the jury under the main camera at this local pose; the judges are built in
// the camera's own frame through it, so they read as a row along the bottom of the view.
inline constexpr glm::vec3 JuryCameraOffset{0.28f, -2.5f, 1.75f};
inline constexpr glm::vec3 JuryCameraEuler{8.0f, 0.0f, 0.0f};
}  // namespace PodiumLayout

// The podium templates (stage, spotlight, confetti cannons, the camera and model marks, the jury with its
// three judges, the 18 emojis and the two score counters) and the jury's pictures.
class PodiumKit {
public:
    static Engine::Template PodiumTemplate();
    // The same podium behind a stretch of runway, for the runway that pulls each next part to the runner.
    static Engine::Template LongPodiumTemplate();

    // The emoji faces: a beaming face for a good choice, a glum one for a bad or missing one.
    static Engine::SpritePtr PerfectFace();
    static Engine::SpritePtr NullFace();
    // The speech bubble behind an emoji face.
    static Engine::SpritePtr EmojiBubble();
};

}  // namespace Core::Content
