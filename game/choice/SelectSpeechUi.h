#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Ui {

// The reply panel of a revenge round: three lines to answer the opponent's taunt with. A pick types the line
// into the player's bubble and starts the run. While it takes input, keys 1-3 pick the line in that slot.
class SelectSpeechUi : public Engine::Component {
public:
    static constexpr int OptionCount = 3;
    static constexpr float FadeInDelay = 2.0f;  // the taunt is read first
    static constexpr float FadeDuration = 0.5f;
    static constexpr float HintScale = 1.2f;
    static constexpr float HintPulseDuration = 0.5f;

    // Scene data.
    std::vector<Engine::Ref<Engine::Text>> speechTexts;  // one label per option button, slot order
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Transform> pickOneTransform;

    void Awake() override;
    void Update() override;

    void Initialize(const std::vector<std::string>& speeches);
    void HaveSpeechButtonSelected(int index);

    // Open, faded in far enough to be seen, and not yet answered.
    bool AcceptsInput() const;

private:
    void Fade(float alpha, float delay);

    Engine::Tween fadeTween;
    Engine::Tween hintTween;
    bool waitingForPick = false;
};

}  // namespace Core::Ui
