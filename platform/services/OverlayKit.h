#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Font.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

// Small builders for the screens the engine's services and the SDK draw over the game: ad overlays,
// the consent dialog, toasts, the splash and loading scenes. Canvas units of the 1080 x 1920 portrait
// reference.
namespace Engine::OverlayKit {

// A root object with a screen canvas drawn above everything of a lower order, surviving scene loads
// when `persistent`.
Canvas& RootCanvas(const std::string& name, int sortingOrder, bool persistent);
RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
RectTransform& Fill(const std::string& name, Transform& parent);
Image& Solid(const std::string& name, Transform& parent, Color color);
Image& Rounded(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               Color fill, int radius = 36, int outline = 0, Color outlineColor = Color::White());
Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize, Color color,
            bool bold = true, TextAnchor alignment = TextAnchor::MiddleCenter);
Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                   const std::string& text, Color fill, int fontSize = 56);

}  // namespace Engine::OverlayKit
