#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Core::Ui {

// One slot of the tap-timing bar, labelled with its factor ("3X"); lit while the arrow is nearest to it.
class MultiplierUIElement : public Engine::Component {
public:
    static constexpr float HighlightScale = 1.25f;

    // Scene data.
    int multiplier = 2;
    Engine::Ref<Engine::Text> text;
    Engine::Color textHighlightColor{1.0f, 0.85f, 0.2f, 1.0f};
    Engine::Color defaultTextColor = Engine::Color::White();

    void Start() override;

    void Highlight();
    void Reset();
};

}  // namespace Core::Ui
