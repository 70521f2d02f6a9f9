#pragma once

#include "game/core/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Core::Ui {

class StarBurst;

// One node of the chapter strip: the level's number under a crown slot. Won levels wear the full crown; the
// level just won fills its crown after a moment, with a small burst.
class ChapterItemUi : public Engine::Component {
public:
    static constexpr float WaitDuration = 3.0f;
    static constexpr float CrownPopScale = 1.5f;
    static constexpr float CrownSettleDuration = 0.25f;
    // The current node stands out by its size and ring.
    static constexpr float CurrentScale = 1.15f;

    // Scene data.
    Engine::Ref<Engine::Image> emptyCrown;  // always under the full one
    Engine::Ref<Engine::Image> fullCrown;
    Engine::Ref<Engine::Text> idText;
    Engine::Ref<StarBurst> starParticle;
    Engine::Ref<Engine::Image> highlight;  // the ring around the current node; optional
    Engine::Color activeTextColor{250 / 255.0f, 185 / 255.0f, 35 / 255.0f, 1.0f};
    Engine::Color inactiveTextColor{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 120 / 255.0f};

    void OnDisable() override;

    // Out-of-range types are a caller's fault and throw std::out_of_range naming "type".
    void SetUi(Enums::ChapterItemType type, int id);
    void Reset();
    Engine::Routine WaitAndShowFullCrown();

private:
    void ShowFullCrown(bool shown);

    Engine::Tween spriteTween;
    Engine::Tween idTextColorTween;
    Engine::RoutineHandle crownRoutine;
};

}  // namespace Core::Ui
