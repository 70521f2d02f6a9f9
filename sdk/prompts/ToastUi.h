#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace TavikSdk::Internal::Ui {

// A short message that floats up and fades away, then destroys its object. It never takes a press, so
// whatever is under it keeps working. Several toasts may show at once; each is independent.
class ToastUi : public Engine::Component {
public:
    static constexpr float Rise = 100.0f;          // canvas units the toast floats up
    static constexpr float FadeExtra = 0.1f;       // the fade outlasts the rise by this much
    static constexpr const char* NoInternetMessage = "No internet connection";

    Engine::Ref<Engine::CanvasGroup> defaultToastCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> internetToastCanvasGroup;
    Engine::Ref<Engine::Text> defaultToastMessageText;

    void Initialize(const std::string& message, float duration);
    void InitializeForNoInternet(float duration);
    void OnDestroy() override;

    // The toast template: the general toast and the fixed no-internet toast on a top-most canvas.
    static const Engine::Template& Template();

private:
    void Animate(Engine::CanvasGroup& group, float duration);
    std::string kind_;
    bool noInternet_ = false;
};

}  // namespace TavikSdk::Internal::Ui
