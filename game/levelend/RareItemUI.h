#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "sdk/core/RewardedSource.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace Engine

namespace Core::Ui {

// The popup after a level whose gift box was touched: shows the item and offers to keep it for good with a
// rewarded video (then the shop opens on the item's tab with it worn) or to lose it (it stays reserved).
class RareItemUI : public Engine::Component {
public:
    using RewardedSource = TavikSdk::Api::Enums::RewardedSource;
    static constexpr float FadeDuration = 0.2f;

    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
    Engine::Ref<Engine::Transform> rewardedButtonGroup;  // pops in when the popup opens
    Engine::Ref<Engine::GameObject> particeParent;
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::GameObject> animtedLoadingText;
    int offeredElementID = -1;  // the element on offer, for the trace

    void Start() override;

    void OpenUI(Engine::SpritePtr itemSprite);
    void CloseUI();
    void RewardedButtonClicked();
    void LoseItButtonClicked();
    void KeepRewardedClosed();
    void KeepRewardedCompleted(RewardedSource source);
    void KeepLoadingIndicatorHandler(bool show);
    bool IsOpen() const { return open_; }

private:
    void TraceDecision(bool kept) const;
    bool open_ = false;
};

}  // namespace Core::Ui
