#include "game/choice/SelectCombinOption.h"

#include "game/choice/SelectCombinUI.h"

namespace Core::Ui {

void SelectCombinOption::Awake() {}
void SelectCombinOption::SetBgSprite(const Engine::SpritePtr&) {}
void SelectCombinOption::SetPartCombination(const Engine::SpritePtr&, SelectCombinUI* panel) {
    selectCombinUI = panel;
}
void SelectCombinOption::ButtonClicked() {}

}  // namespace Core::Ui
