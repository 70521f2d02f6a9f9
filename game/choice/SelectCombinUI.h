#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/core/ClothingType.h"
#include "game/runway/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

namespace Core::Audio {
class AudioManager;
}  // namespace Core::Audio

namespace Core::Managers {
class PlayerController;
}  // namespace Core::Managers

namespace Core::Ui {

class SelectCombinOption;

// The choice panel on a runway platform: three variations of the current piece, a preview on the model at
// every pick, and a commit by the apply button or when the 6.5 s countdown runs out. While it takes input,
// keys 1-3 pick the card in that slot and Enter presses the apply button.
class SelectCombinUI : public Engine::Component {
public:
    static constexpr int OptionCount = 3;
    static constexpr float CountdownDuration = 6.5f;
    static constexpr float openCloseDuration = 0.2f;
    static constexpr float openCloseScale = 0.3f;
    static constexpr float ApplyButtonDuration = 0.15f;
    static constexpr float CloseDelay = 0.1f;
    static constexpr float SpeedUpDuration = 1.0f;

    std::vector<Engine::Ref<SelectCombinOption>> selectCombinOptions;
    Engine::Ref<Engine::CanvasGroup> combinSelectionCG;
    Engine::Ref<Managers::PlayerController> playerController;
    Engine::SpritePtr notSelectedBackground;
    Engine::SpritePtr selectedBackground;
    Engine::Ref<Engine::Button> applyButton;
    Engine::Ref<Engine::RectTransform> applyButtonRt;
    Engine::Ref<Engine::CanvasGroup> applyButtonCanvasGroup;
    Engine::Ref<Models::Outfit> currentOutfit;
    Engine::SpritePtr selectedSprite;
    Engine::Ref<Audio::AudioManager> audioManager;
    glm::vec3 panelMaxScale{1.0f};
    Engine::Ref<Engine::Image> timeImage;
    // Interface elements: positions are the pivots' canvas points.
    Engine::Ref<Engine::RectTransform> timeIndicator;
    Engine::Ref<Engine::RectTransform> timerStart;
    Engine::Ref<Engine::RectTransform> timerEnd;
    bool isApplyButtonVisible = false;
    Engine::Tween applyButtonFadeTween;
    Engine::Tween applyButtonMoveTween;

    void Start() override;
    void Update() override;

    void OpenUIWithTheseCombins(Models::Outfit& outfit, const Models::Outfit::Clothing& clothing);
    void CombinSelected(SelectCombinOption& option);
    void ApplyButtonClicked();
    void Apply(bool notselected);
    void TimeIsUp();
    void StartTimer();
    void StopTimer();
    void AnimatePanel(bool open, float delay);
    void ShowApplyButton(bool animated);
    void HideApplyButton(bool animated);
    void MoveApplyButton(SelectCombinOption& option, bool animated);
    void DeactiveAll();

    // Open, past its fade-in and not yet committed.
    bool AcceptsInput() const;

private:
    Engine::Routine Countdown();
    void ShowRemainingTime(float fraction);
    void WriteChoiceTrace(bool timedOut) const;

    Engine::RoutineHandle countdown;
    // Kept so an opening that follows a commit closely is not undone by the closing fade.
    Engine::Tween panelFadeTween;
    Engine::Tween panelScaleTween;
    // What this opening shows, for the trace.
    ClothingType shownClothingType = ClothingType::Hair;
    std::vector<std::string> shownVariationNames;  // data order
    std::array<std::string, OptionCount> slotVariationNames;
};

}  // namespace Core::Ui
