#pragma once

#include "platform/core/Object.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Core::Managers {
class CanvasManager;
}  // namespace Core::Managers

namespace Core::Content {

// The game's 2D screens: the main canvas ("Canvas") with the main menu, the chapter strip, the praise popup,
// the level-end screen, the shop page and the screens still to come (inactive), and the transition cover
// ("TransitionCanvas", drawn above everything). Fills the canvas manager's fields and wires the buttons.
class GameScreens {
public:
    static constexpr int MainCanvasSortingOrder = 0;
    static constexpr int TransitionSortingOrder = 100;

    static Managers::CanvasManager& Build();
};

}  // namespace Core::Content
