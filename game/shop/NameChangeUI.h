#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/physics/MouseEvents.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Ui {

// The rename popup: a text field, its counter and a send button usable from two characters. Sending stores
// the name as typed and shows it on the runway character and on the shop stage at once.
class NameChangeUI : public Engine::Component {
public:
    static constexpr float openDuration = 0.5f;
    static constexpr float closeDuration = 0.25f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> parent;
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Text> characterLimitText;
    Engine::Ref<Engine::Button> sendButton;
    Engine::Color activeSendButtonColor = Engine::Color(0.2f, 0.8f, 0.4f, 1.0f);
    Engine::Color inactiveSendButtonColor = Engine::Color(0.6f, 0.6f, 0.6f, 1.0f);

    void Update() override;

    void OpenUi();
    void SendButton();
    void SendButtonTapped() { Exit(); }
    void ExitButtonTapped() { Exit(); }
    void UpdateCharacterLimitTexts();
    void UpdateSendButton();
    bool IsClosing() const { return closing_; }

private:
    void AnimatePanel();
    void Exit();

    bool closing_ = false;
};

// On the shop stage's name label: a tap released over it opens the rename popup.
class NameChanger : public Engine::Component, public Engine::IMouseUpAsButtonHandler {
public:
    void OnMouseUpAsButton() override;
};

}  // namespace Core::Ui
