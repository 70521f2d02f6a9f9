#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "sdk/core/ReviewUiType.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace Engine

namespace TavikSdk::Api {
class Tavik;
}

namespace TavikSdk::Internal::Ui {

class ReviewUi;

// The free-text page of the review dialog: the text goes to the publisher's feedback endpoint.
class OpinionUi : public Engine::Component {
public:
    // The thanks toast's English wording; it is shown from the SDK's string table, in the player's language.
    static constexpr const char* ThanksMessage = "Thanks!";
    static constexpr const char* ThanksKey = "tavik.toast.thanks";
    static constexpr float ThanksDuration = 2.0f;

    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Text> characterLimitText;
    Engine::Ref<Engine::Button> sendButton;
    Engine::Color activeSendButtonColor{0.45f, 0.27f, 0.96f, 1.0f};
    Engine::Color inactiveSendButtonColor{0.74f, 0.70f, 0.84f, 1.0f};
    Engine::Ref<ReviewUi> reviewUI;
    Engine::Ref<Api::Tavik> tavik;

    void Update() override;
    // Bound to the send button.
    void SendButton();

private:
    int shownLength_ = -1;
};

// Five stars; a high rating opens the store page, a low one the opinion page (when the type has one).
// Instantiated per use; it destroys itself at the end of its closing animation.
class ReviewUi : public Engine::Component {
public:
    static constexpr int HighestLowRating = 3;  // above this the store page opens
    static constexpr float PageOffset = 1200.0f;
    static constexpr float OpinionDelay = 0.1f;
    static constexpr float OpinionSlideDuration = 0.5f;
    static constexpr const char* StorePrefix = "market://details?id=";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> parent;
    Engine::Ref<Engine::RectTransform> starRect;
    Engine::Ref<Engine::RectTransform> opinionRect;
    std::vector<Engine::Ref<Engine::Image>> stars;
    Engine::SpritePtr startFull;
    float openDuration = 0.5f;
    float closeDuration = 0.25f;
    Engine::Ref<Api::Tavik> tavik;
    std::string iosAppId;
    Api::Enums::ReviewUiType type = Api::Enums::ReviewUiType::ReviewAndFeedback;
    Engine::Ref<OpinionUi> opinionUi;

    void OpenUi(Api::Enums::ReviewUiType uiType, const std::string& appId, Api::Tavik* facade);
    void StarImageTapped(int rateValue);
    void ExitButtonTapped();
    void SendButtonTapped();
    void Exit();
    void ResetAll();
    void OnDestroy() override;

    bool isClosing() const { return closing_; }
    bool onOpinionPage() const { return onOpinionPage_; }

    // The review dialog template: a shade, the star page and the opinion page on a top-most canvas.
    static const Engine::Template& Template();

private:
    void AnimatePanelIn();
    void MoveToOpinion(bool animated);

    bool closing_ = false;
    bool rated_ = false;
    bool onOpinionPage_ = false;
};

}  // namespace TavikSdk::Internal::Ui
