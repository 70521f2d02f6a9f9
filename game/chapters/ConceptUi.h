#pragma once

#include <string>
#include <vector>

#include "game/chapters/IConceptUi.h"
#include "game/core/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Core::Models {

struct ConceptSpriteSet {
    ConceptType conceptType = ConceptType::NightClub;
    Engine::SpritePtr sprite;
};

}  // namespace Core::Models

namespace Core::Ui {

// The title card of the level's concept: pops up in the centre as the models start to run, settles, and
// two seconds later slides up to 91 % of the canvas height, where it stays until the podium fades it out.
class ConceptUi : public Engine::Component, public Interfaces::IConceptUi {
public:
    static constexpr float FadeInDuration = 0.4f;
    static constexpr float FadeOutDuration = 0.3f;
    static constexpr float HiddenScale = 0.6f;
    static constexpr float PopScale = 1.4f;
    static constexpr float TopDelay = 2.0f;
    static constexpr float TopAnchorY = 0.91f;

    // Scene data.
    Engine::Ref<Engine::CanvasGroup> containerCanvasGroup;
    Engine::Ref<Engine::RectTransform> containerRt;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> conceptText;
    // The concept's name in the player's language from the string table, beside the described text, so a
    // player who does not read it still learns the theme.
    Engine::Ref<Engine::Text> conceptNameText;
    Engine::Ref<Engine::Image> backgroundImage;
    std::vector<Models::ConceptSpriteSet> backgroundSets;
    // What DebugOpen plays: 0 Reset, 1 MoveToCenter, 2 MoveToTop, 3 FadeIn, 4 FadeOut.
    int test = 0;

    void Initialize(std::string type, ConceptType conceptType) override;
    void MoveToCenter(bool animated) override;
    void MoveToTop(bool animated, bool delay) override;
    void FadeIn(bool animated) override;
    void FadeOut(bool animated) override;

    void SetBackground(ConceptType conceptType);
    void Reset();
    void DebugOpen();

private:
    // Each kind of tween is replaced, not stacked, when the card is shown again mid-animation.
    Engine::Tween scaleTween, fadeTween, anchorMinTween, anchorMaxTween, anchoredYTween;
};

}  // namespace Core::Ui
