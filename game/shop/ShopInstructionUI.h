#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace Core::Ui {

// The overlay that explains the shop on the first visit (until the first gem purchase).
class ShopInstructionUI : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> bgCanvasGroup;
    Engine::Ref<Engine::Transform> instruction;
    bool showingNow = false;

    void OpenInstructionUI();
    void BGClicked();
    void CloseInstructionUI();
    bool GetShowingNow() const { return showingNow; }
};

}  // namespace Core::Ui
