#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "sdk/prompts/IGdpr.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Text;
class Toggle;
}  // namespace Engine

namespace TavikSdk::Internal::Ui {

// The personal-data consent dialog: one check box with its sentence and an accept button. It reports the
// answer to its listener once, fades out and destroys itself; it stores nothing.
class GdprUi : public Engine::Component {
public:
    // The sentences' English wording; the dialog shows them from the SDK's string table, in the player's
    // language.
    static constexpr const char* toggleActiveText =
        "        By checking this box, you are confirming that you are over the age of 16 and would like a "
        "personalized ad experience.";
    static constexpr const char* toggleDeactiveText =
        "        By leaving this box empty, you understand that you will still see ads, but they may not be as "
        "relevant to your interests";
    static constexpr const char* ToggleActiveKey = "tavik.gdpr.toggle_active";
    static constexpr const char* ToggleDeactiveKey = "tavik.gdpr.toggle_inactive";
    static constexpr float FadeDuration = 0.1f;
    // The object of the dialog and the controls of its portrait layout, for the bot and tests.
    static constexpr const char* ObjectName = "GdprUi";
    static constexpr const char* TogglePath = "GdprUi/VerticalPanel/Panel/Toggle";
    static constexpr const char* AcceptPath = "GdprUi/VerticalPanel/Panel/AcceptButton";

    Engine::Ref<Engine::Text> toggleText;
    Engine::Ref<Engine::GameObject> verticalPanel;
    Engine::Ref<Engine::GameObject> horizontalPanel;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Text> horizontalToggleText;
    Engine::Ref<Engine::Toggle> horizontalToggle;
    Api::Interfaces::IGdpr* gdprApi = nullptr;  // the ads manager, which outlives every dialog it opens

    void Initialize(Api::Interfaces::IGdpr* listener);
    void OnToggleValueChanged(bool isOn);
    void AcceptButton();
    void GrantConsentButton();
    void RefuseConsentButton();
    void Terminate();

    bool IsAnswered() const { return answered; }

    // The dialog template: a canvas above the game with both layouts. The result is inactive until opened.
    static GdprUi& Build();

private:
    void Fade(float from, float to, float duration, bool activeAtStart, bool activeAtEnd, bool destroyAtEnd);

    bool answered = false;
};

}  // namespace TavikSdk::Internal::Ui
