#pragma once

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Core::Ui {
class GemContoller;
class LevelFinishUI;
class TapTimingMultiplier;
}  // namespace Core::Ui

namespace Core::Content {

// The level-end screen ("LevelFinishUI": the won panel with the gem count-up and the tap-timing multiplier,
// the lost panel with try-again or the revenge offer) and the gem counter whose reward plays on it.
class LevelEndScreens {
public:
    // The multiplier bar, in order along it.
    static constexpr int SlotMultipliers[] = {2, 3, 4, 3, 2};
    static constexpr float SlotSpacing = 188.0f;
    static constexpr float ArrowPeriod = 1.1f;

    // What the gem counter drives on the level-end screen.
    struct GemRewardParts {
        Engine::Ref<Engine::Transform> gemParent;
        Engine::Ref<Engine::Transform> inLevelGemParent;
        Engine::Ref<Engine::Text> inLevelGemText;
        Engine::Ref<Engine::Transform> bonusParent1;
        Engine::Ref<Engine::Transform> bonusParent2;
        Engine::Ref<Engine::Transform> revengeParent;
        Engine::Ref<Engine::Text> bonusText1;
        Engine::Ref<Engine::Text> bonusText2;
        Engine::Ref<Ui::TapTimingMultiplier> tapTimingMultiplier;
    };

    static Ui::LevelFinishUI& BuildLevelFinish(Engine::Transform& canvas, GemRewardParts& gemParts);
    // The counter goes on the main menu; it is drawn over the level-end screen when built after it.
    static Ui::GemContoller& BuildGemCounter(Engine::Transform& menu, const GemRewardParts& gemParts);
    static Engine::Template GemTemplate();
};

}  // namespace Core::Content
