#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace TavikSdk::Api {

// Answers whether the screen is being recorded. The desktop cannot tell, so the answer is always false.
class ScreenRecordingController : public Engine::Component {
public:
    std::function<void(bool)> callbackAction;

    void CheckScreenRecording(std::function<void(bool)> callback);
    // The platform's notice; only the exact text "true" means a recording runs.
    void ScreenRecordingCallback(const std::string& msg);
};

// The app's icon and name over the game, meant for shared recordings. It sits in the game scene; the facade
// fills it from the configuration and shows or hides it.
class BrandingOnRecordUi : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> appIcon;
    Engine::Ref<Engine::Text> appName;
    Engine::SpritePtr debugImage;
    std::string debugAppName;

    void Awake() override;
    void OnDisable() override;

    void Initialize(Engine::SpritePtr sprite, const std::string& title);
    void Show();
    void Hide();
    void DebugInitialize();
    void DebugShow();
    void DebugHide();
    bool IsShown() const;
};

}  // namespace TavikSdk::Api
