/*
 * Drives the look and the click of one shop cell. SetElement binds the id, callback and element,
 * then derives the locked, reserved or owned look from the element's flags. The worn and
 * highlighted states are held nowhere but in the active flags of their images, which the query
 * methods read back. UpdateVisibilityAndLock clears both, so UseElement has to follow it for a
 * worn cell.
 */
#include "game/shop/TabElementUI.h"

#include "game/shop/TabElementContainerUI.h"
#include "game/shop/TabSO.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Core::Ui {

namespace {

void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (Engine::Image* i = image.Get()) i->gameObject().SetActive(shown);
}

bool Showing(const Engine::Ref<Engine::Image>& image) {
    const Engine::Image* i = image.Get();
    // An unassigned image counts as not showing.
    return i && i->gameObject().activeSelf();
}

}  // namespace

void TabElementUI::Start() {
    // The flag keeps a repeated Start from adding a second listener, which would report each click
    // twice.
    if (listening_ || !button) return;
    listening_ = true;
    Engine::Ref<TabElementUI> self = this;
    button->onClick.AddListener([self] {
        if (self) self->ElementButtonClicked();
    });
}

void TabElementUI::ElementButtonClicked() {
    if (buttonClickedListener) buttonClickedListener(elementID);
}

void TabElementUI::SetElement(std::shared_ptr<Models::TabElementSO> element, TabElementContainerUI* container,
                              int id, std::function<void(int)> callback) {
    elementID = id;
    buttonClickedListener = std::move(callback);
    // A take-off cell keeps its authored look.
    if (!element) return;
    tabElementSO = std::move(element);
    parentContainer = container;
    if (Engine::Image* picture = mainImage.Get()) {
        picture->sprite = tabElementSO->sprite;
        picture->color = tabElementSO->mainColor;
    }
    if (Engine::Image* lock = lockImage.Get()) lock->sprite = tabElementSO->lockSprite;
    UpdateVisibilityAndLock();
}

void TabElementUI::UpdateVisibilityAndLock() {
    if (!tabElementSO) return;
    Show(openedImage, false);
    Show(selectionImage, false);
    ActivateKeepIt(false);
    const bool owned = tabElementSO->IsOpened();
    // Owned wins over reserved: an element with both flags gets the default background and no
    // keep-it badge.
    const bool reserved = !owned && tabElementSO->MustWaitForARewardedAd();
    Show(defaultBackground, owned || reserved);
    Show(lockBackground, !owned && !reserved);
    if (reserved) ActivateKeepIt(true);
}

// Overrides the lock look without consulting the element, so it also works for the take-off cell,
// which has none.
void TabElementUI::UseElement() {
    Show(openedImage, true);
    Show(selectionImage, false);
    Show(defaultBackground, true);
    Show(lockBackground, false);
}

void TabElementUI::SelectElementInRandomSelection() {
    Show(selectionImage, true);
}

void TabElementUI::ResetSelection() {
    Show(selectionImage, false);
}

void TabElementUI::ActivateKeepIt(bool active) {
    if (Engine::GameObject* badge = keepItParent.Get()) badge->SetActive(active);
}

// True after UseElement until the next refresh; the random highlight uses selectionImage and
// doesn't count here.
bool TabElementUI::AlreadySelected() const {
    return Showing(openedImage);
}

bool TabElementUI::IsSelectedInRandomSelection() const {
    return Showing(selectionImage);
}

bool TabElementUI::KeepItShown() const {
    const Engine::GameObject* badge = keepItParent.Get();
    return badge && badge->activeSelf();
}

}  // namespace Core::Ui
