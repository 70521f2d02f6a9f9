#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "sdk/prompts/AuthorizationTrackingStatus.h"
#include "sdk/prompts/IAppTrackingTransparency.h"

namespace Engine {
class CanvasGroup;
}

namespace TavikSdk::Api {
class Tavik;
}

namespace TavikSdk::Internal::Ui {

// Asks for the app-tracking permission: with a custom background the SDK's own explanatory screen comes
// first and its continue button asks the operating system; without, it asks at once, invisible itself.
// Only a platform with that permission ever opens it (iOS 14 and later); everywhere else the gates say no.
class AppTrackingTransparencyUi : public Engine::Component {
public:
    static constexpr float FadeDuration = 0.1f;
    // What the operating system's dialog says (English); the prompt's card shows it from the SDK's string
    // table, in the player's language.
    static constexpr const char* NsUserTrackingDescription =
        "This ensures the game stays free and the ads you'll see are personalized";
    // The operating system's dialog: given the Adjust object's name, it answers a status (-1..3) later.
    using NativeRequest = std::function<void(const std::string& adjustInstanceName, std::function<void(int)> done)>;

    Engine::Ref<Engine::Object> attApi;  // the listener; it must be a scene object
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Api::Tavik> tavik;
    bool isOpenedAutomatically = false;
    bool customBackground = false;
    bool answered = false;

    void Start() override;
    static bool CanAttUiOpenable();
    static int GetCustomAuthorizationStatus();

    void OpenUi(Api::Interfaces::IAppTrackingTransparency* listener, bool openedAutomatically, bool custom);
    // Bound to the explanatory screen's button.
    void ContinueButtonTapped();
    void Exit();

    // The platform's dialog; tests and other platforms set their own. An empty one restores the default,
    // which answers NotDetermined at once (this desktop never shows a tracking dialog).
    static void SetNativeRequest(NativeRequest request);

    static const Engine::Template& Template();

private:
    void RequestNativeDialog();
    void Completed(int rawStatus);
    void Fade(bool in, float duration, bool destroyAtEnd);
};

// In a start-up scene: settles the tracking question, then loads the next scene, whatever the answer.
class AttHandler : public Engine::Component, public Api::Interfaces::IAppTrackingTransparency {
public:

    std::string nextSceneName;
    Engine::Template appTrackingTransparencyUiPrefab;  // empty: the SDK's own

    void Start() override;
    bool OpenAppTrackingTransparencyUi(Api::Interfaces::IAppTrackingTransparency* listener);
    void AttAuthorizationRequestDone(Api::Enums::AuthorizationTrackingStatus status) override;
};

const char* AuthorizationTrackingStatusName(Api::Enums::AuthorizationTrackingStatus status);

}  // namespace TavikSdk::Internal::Ui
