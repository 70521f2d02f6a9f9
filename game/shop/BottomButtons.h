#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Ui {

// The shop's bottom bar: the random-unlock button with its price, and the free button.
class BottomButtons : public Engine::Component {
public:
    static constexpr float AttentionScale = 1.06f;
    static constexpr float AttentionPeriod = 0.6f;

    Engine::Ref<Engine::CanvasGroup> randomButtoncanvasGroup;
    Engine::Ref<Engine::CanvasGroup> freeButtoncanvasGroup;
    Engine::Ref<Engine::Image> randomButtonInactiveImage;
    Engine::Ref<Engine::Image> freeButtonInactiveImage;
    Engine::Ref<Engine::Text> randomCostText;
    Engine::Ref<Engine::Transform> randomButtonAnimator;  // the object the attention animation scales
    Engine::Ref<Engine::GameObject> freeButtonLoadingIndicator;

    void ActivateButtons(bool active);
    void SetBlockRaycast(bool block, bool onlyRandomButton);
    void ActivateRandomButtonAnimator(bool active);
    void UpdateRandomCostText(int cost);
    void FreeButtonClicked() {}

    bool AnimatorRunning() const { return attention_.IsActive(); }

private:
    Engine::Tween attention_;
};

}  // namespace Core::Ui
