#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"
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

namespace TavikSdk::Internal::Ui {

// The SDK's dialogs draw on canvases of their own, above everything the game draws (its transition
// cover included), the way a phone's system sheets sit over an app. The banner is part of the screen it
// sits on, drawn just under the game's own canvas: the menu leaves its corner free, and the popups the
// menu opens (settings, the rare item offer) cover it like the rest of the menu.
struct PromptSortingOrder {
    static constexpr int CrossPromoBanner = -10;
    static constexpr int Dialog = 1000;
    static constexpr int Toast = 1100;
};

// The SDK's own look: rounded white-outlined cards, one violet accent, dark ink on light cards.
namespace PromptPalette {
inline constexpr Engine::Color Ink{0.16f, 0.12f, 0.26f, 1.0f};
inline constexpr Engine::Color Muted{0.45f, 0.42f, 0.55f, 1.0f};
inline constexpr Engine::Color Card{0.99f, 0.97f, 1.0f, 1.0f};
inline constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Accent{0.45f, 0.27f, 0.96f, 1.0f};
inline constexpr Engine::Color AccentDim{0.74f, 0.70f, 0.84f, 1.0f};
inline constexpr Engine::Color Gold{1.0f, 0.76f, 0.10f, 1.0f};
inline constexpr Engine::Color Shade{0.05f, 0.03f, 0.10f, 0.62f};
inline constexpr Engine::Color ToastFill{0.14f, 0.10f, 0.24f, 0.94f};
inline constexpr Engine::Color Warning{0.95f, 0.30f, 0.33f, 1.0f};
inline constexpr Engine::Color Play{0.16f, 0.78f, 0.42f, 1.0f};
}  // namespace PromptPalette

// A root object with a screen canvas of the given order and a canvas group.
Engine::GameObject& PromptRoot(Engine::GameObject& root, int sortingOrder, bool takesInput);
Engine::RectTransform& Box(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size);
Engine::RectTransform& FullBox(const std::string& name, Engine::Transform& parent);
Engine::Image& Card(const std::string& name, Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, Engine::Color fill, int radius = 48, int outline = 10,
                    Engine::Color outlineColor = PromptPalette::White);
Engine::Text& Label(const std::string& name, Engine::Transform& parent, const std::string& text, int fontSize,
                    Engine::Color color, bool bold = true,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
Engine::Button& PromptButton(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                             glm::vec2 offset, glm::vec2 size, const std::string& text, Engine::Color fill,
                             int fontSize = 60);
Engine::CanvasGroup& Group(Engine::GameObject& object, float alpha, bool takesInput);

// Tweens bound to their element, so they die with it.
Engine::Tween TweenAlpha(Engine::CanvasGroup& group, float alpha, float duration);
Engine::Tween TweenAnchoredX(Engine::RectTransform& rect, float x, float duration);
Engine::Tween TweenAnchoredY(Engine::RectTransform& rect, float y, float duration);
// The group's look and input together.
void SetGroup(Engine::CanvasGroup& group, float alpha, bool takesInput);

// Procedural pictures of the prompts.
struct PromptArt {
    static Engine::SpritePtr Star(bool filled);
    // Soft rays around the centre, for the banner's rotating shine.
    static Engine::SpritePtr Shine();
    // Paints the shine's next band of rows, when some are still to be painted: its picture in a few short
    // steps instead of one long one. Shine() paints whatever is left.
    static constexpr int ShineBands = 4;
    static void PaintShineBand();
    static Engine::SpritePtr CloseCross();
};

}  // namespace TavikSdk::Internal::Ui
