/*
 * Drives one tab's header button. InitUI stores the index, sprites and callback, Start hooks the
 * click, and each click then passes the index to the callback. Activate swaps the sprite at once,
 * while the height and scale take 0.2 seconds to follow.
 */
#include "game/shop/TabTopButton.h"

#include "game/shop/TabElementContainerUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

void TabTopButton::Start() {
    // A repeated Start must not add a second listener, or one click would report twice. Without a
    // button the flag stays false, so a later Start can still hook it.
    if (listening_ || !button) return;
    listening_ = true;
    Engine::Ref<TabTopButton> self = this;
    button->onClick.AddListener([self] {
        if (self) self->TopButtonClicked();
    });
}

void TabTopButton::TopButtonClicked() {
    if (buttonClickedListener) buttonClickedListener(buttonIndex);
}

void TabTopButton::InitUI(TabElementContainerUI* container, const std::string& name, int index,
                          Engine::SpritePtr active, Engine::SpritePtr inactive,
                          std::function<void(int)> callback) {
    tabElementContainer = container;
    buttonIndex = index;
    activeSprite = std::move(active);
    inactiveSprite = std::move(inactive);
    buttonClickedListener = std::move(callback);
    if (Engine::Text* label = nameText.Get()) label->text = name;
}

void TabTopButton::Activate(bool active, bool openNewMark) {
    // Both running tweens stop first; otherwise a quick change of tab would leave old and new ones
    // pulling the same transform to different targets.
    moveTween.Kill(false);
    scaleTween.Kill(false);
    active_ = active;
    ActivateNewMark(openNewMark);
    if (Engine::Image* image = mainImage.Get()) image->sprite = active ? activeSprite : inactiveSprite;
    moveTween = Engine::Tweens::LocalMoveY(transform(), active ? activeYpos : inactiveYpos, animateDuration);
    scaleTween = Engine::Tweens::Scale(transform(), active ? activeSize : inactiveSize, animateDuration);
}

void TabTopButton::ActivateNewMark(bool active) {
    if (Engine::GameObject* mark = newMarkGO.Get()) mark->SetActive(active);
}

bool TabTopButton::NewMarkShown() const {
    const Engine::GameObject* mark = newMarkGO.Get();
    return mark && mark->activeSelf();
}

}  // namespace Core::Ui
