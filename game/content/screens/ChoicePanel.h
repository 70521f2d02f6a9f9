#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Ui {
class SelectCombinUI;
}  // namespace Core::Ui

namespace Core::Content {

// The clothing choice panel on the main canvas ("SelectCombinUI"): a countdown bar, three picture cards
// "Option0".."Option2" in a row and the "ApplyButton" under the picked card, all in the bottom half of the
// screen where the thumb is. Built closed (invisible, no input); its player controller is wired by the scene.
class ChoicePanel {
public:
    static constexpr glm::vec2 PanelSize{1040.0f, 790.0f};
    static constexpr float PanelCentreY = 480.0f;  // above the canvas's bottom edge
    static constexpr glm::vec2 CardSize{310.0f, 380.0f};
    static constexpr float CardSpacing = 335.0f;
    static constexpr float CardY = 10.0f;
    static constexpr glm::vec2 ApplyButtonSize{300.0f, 130.0f};
    static constexpr float ApplyButtonY = -305.0f;
    static constexpr glm::vec2 TimeBarSize{880.0f, 52.0f};
    static constexpr float TimeBarY = 262.0f;

    static Ui::SelectCombinUI& Build(Engine::Transform& canvas);
};

}  // namespace Core::Content
