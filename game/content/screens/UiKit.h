#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Font.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Content {

// The interface palette: bright fills, white outlines, dark ink for text on light panels. Each screen picks
// one accent.
namespace Palette {
inline constexpr Engine::Color Ink{0.17f, 0.11f, 0.27f, 1.0f};
inline constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color MenuAccent{1.0f, 0.31f, 0.60f, 1.0f};      // hot pink
inline constexpr Engine::Color ShopAccent{0.09f, 0.76f, 0.70f, 1.0f};     // teal
inline constexpr Engine::Color WinAccent{1.0f, 0.72f, 0.01f, 1.0f};       // gold
inline constexpr Engine::Color LoseAccent{0.48f, 0.36f, 1.0f, 1.0f};      // violet
inline constexpr Engine::Color CoverAccent{0.42f, 0.24f, 0.94f, 1.0f};    // deep violet
inline constexpr Engine::Color RevengeAccent{0.93f, 0.16f, 0.32f, 1.0f};  // crimson
inline constexpr Engine::Color ChapterAccent{0.98f, 0.73f, 0.14f, 1.0f};  // crown gold
inline constexpr Engine::Color GemAccent{0.20f, 0.85f, 0.95f, 1.0f};      // cyan
}  // namespace Palette

// A rect anchored at one point of its parent: anchor 0..1 on each axis, offset and size in canvas units.
Engine::RectTransform& Box(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size);
// A rect filling its parent.
Engine::RectTransform& FullBox(const std::string& name, Engine::Transform& parent);
// A rounded panel with a thick outline.
Engine::Image& Panel(const std::string& name, Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, Engine::Color fill, int radius = 40, int outline = 10,
                     Engine::Color outlineColor = Palette::White);
// A text filling its parent.
Engine::Text& Label(const std::string& name, Engine::Transform& parent, const std::string& text, int fontSize,
                    Engine::Color color, bool bold = true,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A rounded button with a bold label, pressed with a darker tint.
Engine::Button& MakeButton(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, const std::string& text, Engine::Color fill,
                           int fontSize = 64);
// The object's canvas group, added when missing.
Engine::CanvasGroup& Group(Engine::GameObject& object, float alpha = 1.0f, bool takesInput = true);
// A picture of the sprite's aspect inside the box.
Engine::Image& Picture(const std::string& name, Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size);

}  // namespace Core::Content
