#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine

namespace Core::Models {
class TabElementSO;
}  // namespace Core::Models

namespace Core::Ui {

class TabElementContainerUI;

// One cell of a shop tab's grid: the element's picture, its lock, the worn frame, the random-selection
// highlight and the keep-it badge. It reports taps with its element id.
class TabElementUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> defaultBackground;
    Engine::Ref<Engine::Image> mainImage;
    Engine::Ref<Engine::Image> openedImage;     // the worn frame
    Engine::Ref<Engine::Image> selectionImage;  // the random selection's highlight
    Engine::Ref<Engine::Image> lockBackground;
    Engine::Ref<Engine::Image> lockImage;
    Engine::Ref<Engine::GameObject> keepItParent;
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<Models::TabElementSO> tabElementSO;  // none for a take-off cell
    Engine::Ref<TabElementContainerUI> parentContainer;
    int elementID = 0;
    std::function<void(int)> buttonClickedListener;

    void Start() override;

    void ElementButtonClicked();
    void SetElement(std::shared_ptr<Models::TabElementSO> element, TabElementContainerUI* container, int id,
                    std::function<void(int)> callback);
    void UpdateVisibilityAndLock();
    void UseElement();
    void SelectElementInRandomSelection();
    void ResetSelection();
    void ActivateKeepIt(bool active);
    bool AlreadySelected() const;
    bool IsSelectedInRandomSelection() const;
    bool KeepItShown() const;
    int GetElementID() const { return elementID; }

private:
    bool listening_ = false;
};

}  // namespace Core::Ui
