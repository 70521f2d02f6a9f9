/*
 * Shows a looping finger over the choice cards while the panel is open on the initial level and
 * nothing has been picked there yet. Update polls the panel, derives whether the hint should show
 * and acts only when that answer differs from the last one, so activation, looping and trace
 * events happen once per change. A pick is remembered for the component's lifetime; a panel that
 * closes without one lets the hint return at the next opening.
 */
#include "game/choice/FirstPickHint.h"

#include "game/choice/SelectCombinOption.h"
#include "game/choice/SelectCombinUI.h"
#include "game/core/Constants.h"
#include "game/data/DataManager.h"
#include "game/presentation/FingerTracerUi.h"
#include "game/presentation/GameTrace.h"
#include "game/runway/Outfit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Core::Ui {

namespace {

// The card under the finger's middle, or -1 when it points at none.
int CardUnder(const SelectCombinUI& ui, const Engine::GameObject& finger) {
    const auto* hand = finger.GetComponent<Engine::RectTransform>();
    if (!hand) return -1;
    const auto corners = hand->GetScreenCorners();
    // Corners 0 and 2 are taken as opposite ends of a diagonal, so their average is the centre
    // even when the finger is rotated.
    const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
    for (size_t slot = 0; slot < ui.selectCombinOptions.size(); ++slot)
        if (const SelectCombinOption* option = ui.selectCombinOptions[slot].Get())
            if (const auto* card = option->GetComponent<Engine::RectTransform>();
                card && card->ContainsScreenPoint(middle))
                return static_cast<int>(slot);
    return -1;
}

}  // namespace

void FirstPickHint::Update() {
    const SelectCombinUI* ui = panel.Get();
    Engine::GameObject* hand = finger.Get();
    if (!ui || !hand) return;
    const Engine::CanvasGroup* group = ui->combinSelectionCG.Get();
    const bool open = group && group->alpha > 0.5f && group->blocksRaycasts;
    // The panel clears selectedSprite when it opens, so a sprite seen here belongs to this
    // opening.
    if (open && ui->selectedSprite) picked_ = true;
    const Managers::DataManager* data = Managers::DataManager::Instance();
    const bool firstLevel = data && data->Player().levelId == Constants::InitialLevelId;
    const bool show = open && firstLevel && !picked_;
    if (show == showing_) return;
    showing_ = show;
    hand->SetActive(show);
    if (auto* tracer = hand->GetComponent<OVRA::Utils::FingerTracerUi>(); tracer && show)
        tracer->StartLooping(PressPause);
    if (!Utility::GameTrace::Enabled()) return;
    nlohmann::json event = {{"event", "first_pick_hint"},
                            {"step", show ? "shown" : "hidden"},
                            {"levelId", data ? data->Player().levelId : 0},
                            {"index", ui->currentOutfit ? ui->currentOutfit->currentClothingIndex : -1}};
    if (show) {
        const int card = CardUnder(*ui, *hand);
        event["card"] = card >= 0 ? nlohmann::json(card) : nlohmann::json(nullptr);
    } else {
        event["picked"] = picked_;
    }
    Utility::GameTrace::Write(event);
}

}  // namespace Core::Ui
