#include "game/choice/SelectCombinUI.h"

namespace Core::Ui {

void SelectCombinUI::Start() {}
void SelectCombinUI::OpenUIWithTheseCombins(Models::Outfit&, const Models::Outfit::Clothing&) {}
void SelectCombinUI::CombinSelected(SelectCombinOption&) {}
void SelectCombinUI::ApplyButtonClicked() {}
void SelectCombinUI::Apply(bool) {}
void SelectCombinUI::TimeIsUp() {}
void SelectCombinUI::StartTimer() {}
void SelectCombinUI::StopTimer() {}
void SelectCombinUI::AnimatePanel(bool, float) {}
void SelectCombinUI::ShowApplyButton(bool) {}
void SelectCombinUI::HideApplyButton(bool) {}
void SelectCombinUI::MoveApplyButton(SelectCombinOption&, bool) {}
void SelectCombinUI::DeactiveAll() {}
Engine::Routine SelectCombinUI::Countdown() {
    co_return;
}

}  // namespace Core::Ui
