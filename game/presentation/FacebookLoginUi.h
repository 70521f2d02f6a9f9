#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/core/MathUtil.h"
#include "sdk/core/IFacebookLogin.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace TavikSdk::Api {
class Tavik;
}

namespace Core::Ui {

// The game's popup offering a Facebook login. On success the Facebook first name becomes the game's first
// name and a toast confirms it; on failure a toast shows the error. The canvas manager shows it and hides
// it once it has closed.
class FacebookLoginUi : public Engine::Component, public TavikSdk::Api::Interfaces::IFacebookLogin {
public:
    static constexpr float BackgroundAlpha = 180.0f / 255.0f;
    static constexpr float ToastDuration = 1.5f;

    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::RectTransform> containerRt;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Button> loginButton;
    Engine::Ref<Engine::Text> loginButtonText;
    // Not applied by any code: the button's colour is set in the layout.
    Engine::Color loginButtonColor{3.0f / 255.0f, 176.0f / 255.0f, 0.0f, 1.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Reset();
    void AnimatePanel();
    void LoginButtonTapped();
    void ExitButtonTapped();
    void StartFacebookLogin();
    void Exit();

    void LoginStarted() override;
    void LoginSuccess(const TavikSdk::Api::Models::FacebookUserData& userData) override;
    void LoginFailed(const std::string& error) override;

    bool IgnoringClicks() const { return ignoreClick; }

private:
    void KillTweens();

    bool ignoreClick = false;
    Engine::Ref<TavikSdk::Api::Tavik> tavik;
    Engine::Tween backgroundTween, panelTween;
    Engine::Color buttonFill = Engine::Color::White();
    bool buttonFillKnown = false;
};

}  // namespace Core::Ui
