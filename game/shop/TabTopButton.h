#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Core::Ui {

class TabElementContainerUI;

// A tab's button at the top of the shop: raised and larger while its tab shows, with a new-badge when the
// player can afford something in it.
class TabTopButton : public Engine::Component {
public:
    static constexpr float activeSize = 1.1f;
    static constexpr float activeYpos = 2.0f;
    static constexpr float inactiveSize = 1.0f;
    static constexpr float inactiveYpos = 0.0f;
    static constexpr float animateDuration = 0.2f;

    Engine::Ref<Engine::Image> mainImage;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::GameObject> newMarkGO;
    Engine::Ref<Engine::Button> button;
    int buttonIndex = 0;
    Engine::SpritePtr activeSprite;
    Engine::SpritePtr inactiveSprite;
    Engine::Ref<TabElementContainerUI> tabElementContainer;
    Engine::Tween moveTween;
    Engine::Tween scaleTween;
    std::function<void(int)> buttonClickedListener;

    void Start() override;

    void TopButtonClicked();
    void InitUI(TabElementContainerUI* container, const std::string& name, int index,
                Engine::SpritePtr active, Engine::SpritePtr inactive, std::function<void(int)> callback);
    void Activate(bool active, bool openNewMark);
    void ActivateNewMark(bool active);
    bool NewMarkShown() const;
    bool IsActive() const { return active_; }

private:
    bool listening_ = false;
    bool active_ = false;
};

}  // namespace Core::Ui
