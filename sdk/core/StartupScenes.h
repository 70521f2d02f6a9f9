#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace Engine {
class AsyncOperation;
class Image;
class World;
}  // namespace Engine

namespace TavikSdk::Api {

inline constexpr const char* SplashSceneName = "TavikSplash";
inline constexpr const char* LoadingSceneName = "TavikLoading";

// Registers the splash and the loading scene; the program opens the splash first.
void RegisterStartupScenes(Engine::World& world);

// The publisher's logo for a fixed time, faded out, then the loading scene.
class SplashController : public Engine::Component {
public:
    std::string sceneName = LoadingSceneName;
    float waitDuration = 2.0f;
    float fadeDuration = 0.25f;
    Engine::Ref<Engine::Image> logoImage;

    void Start() override;
    Engine::Routine WaitAndLoadNextScene();
};

// A filling bar while the game scene loads behind it; the game appears once the bar is full and the SDK
// says it is ready.
class LoadingController : public Engine::Component {
public:
    Engine::Ref<Engine::Image> loadingSlider;
    bool sliderCompleted = false;
    Engine::Tween fillAmountTween;

    void Start() override;
    void OnDisable() override;
    void Initialize(float waitDuration, const std::string& nextSceneName);
    Engine::Routine LoadAsynchronous(std::string scene);
};

}  // namespace TavikSdk::Api
