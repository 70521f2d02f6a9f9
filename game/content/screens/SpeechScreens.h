#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Ui {
class SelectSpeechUi;
}  // namespace Core::Ui

namespace Core::Content {

// The reply panel of a revenge round on the main canvas ("SpeechSelectionUi"): a pulsing "pick one" hint and
// three reply buttons "Panel/Speech0".."Speech2" stacked in the bottom half of the screen, where the thumb
// is. Built hidden: the panel object inactive and the group clear, taking no input.
class SpeechScreens {
public:
    static constexpr glm::vec2 PanelSize{1000.0f, 760.0f};
    static constexpr float PanelCentreY = 470.0f;  // above the canvas's bottom edge
    static constexpr glm::vec2 ButtonSize{880.0f, 150.0f};
    static constexpr float ButtonSpacing = 175.0f;
    static constexpr float ButtonsY = -70.0f;  // the middle button, from the panel's centre

    static Ui::SelectSpeechUi& Build(Engine::Transform& canvas);
};

}  // namespace Core::Content
