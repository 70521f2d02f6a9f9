#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class CanvasGroup;
}  // namespace Engine

namespace Core::Managers {
struct GiftItem;
}  // namespace Core::Managers

namespace Core::Ui {

class TransitionCanvas;

// The customisation shop. For now it opens an empty shop page from the main menu (with the shop music and
// the cover-and-reveal) and its back button returns to the menu; tabs, elements and purchases come with
// the shop work.
class ShopUIController : public Engine::Component {
public:
    static constexpr float GroupFadeDuration = 0.2f;
    static constexpr float GroupFadeDelay = 0.5f;  // the page switches behind the cover

    // Scene data.
    Engine::Ref<Engine::CanvasGroup> inGameGroup;      // the main menu's shop entry
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;  // the shop page
    Engine::Ref<TransitionCanvas> transitionCanvas;    // optional cover while the page switches

    void Start() override;

    void OpenShopUI();
    void BackButtonClicked();
    void ActivateMainMenuShopButton(bool active);
    void ActivateMainCanvasGroup(bool active);
    void ActivateInGameGroup(bool active);

    // The in-game item a gift box hands out from tab `tabIndex`; empty until the shop has its catalogue.
    std::shared_ptr<Managers::GiftItem> GetAvaiableItemForInGame(int tabIndex) const;
    // Marks a gift box's item as waiting to be kept with a rewarded video; nothing to mark without a catalogue.
    void KeepInGameItem(int elementID);

private:
    void ActivateGroup(const Engine::Ref<Engine::CanvasGroup>& group, bool active);
};

}  // namespace Core::Ui
