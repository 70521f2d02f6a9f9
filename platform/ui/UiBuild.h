#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/MathUtil.h"

namespace Engine {
class Image;
class RectTransform;
class Transform;
}  // namespace Engine

// The three pieces every screen is built from, shared by the game's, the SDK's and the engine's own
// overlays: a box at an anchor, a box filling its parent, and a rounded panel with an outline.
namespace Engine::UiBuild {

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
RectTransform& Stretched(const std::string& name, Transform& parent);
Image& RoundedPanel(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    Color fill, int radius, int outline, Color outlineColor);

}  // namespace Engine::UiBuild
