#include "game/choice/FirstPickHint.h"

#include "game/choice/SelectCombinUI.h"
#include "game/core/Constants.h"
#include "game/data/DataManager.h"
#include "game/presentation/FingerTracerUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Core::Ui {

void FirstPickHint::Update() {
    const SelectCombinUI* ui = panel.Get();
    Engine::GameObject* hand = finger.Get();
    if (!ui || !hand) return;
    const Engine::CanvasGroup* group = ui->combinSelectionCG.Get();
    const bool open = group && group->alpha > 0.5f && group->blocksRaycasts;
    if (open && ui->selectedSprite) picked_ = true;
    const Managers::DataManager* data = Managers::DataManager::Instance();
    const bool firstLevel = data && data->Player().levelId == Constants::InitialLevelId;
    const bool show = open && firstLevel && !picked_;
    if (show == showing_) return;
    showing_ = show;
    hand->SetActive(show);
    if (auto* tracer = hand->GetComponent<OVRA::Utils::FingerTracerUi>(); tracer && show)
        tracer->StartLooping(PressPause);
}

}  // namespace Core::Ui
