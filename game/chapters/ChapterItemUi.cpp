/*
 * Shows one node of a chapter's progress: its number, highlight and crown. SetUi applies a state
 * at once, except that a just completed node may keep its crown hidden until a coroutine pops it
 * in after a wait. Disabling the node runs Reset, which ends that wait and the tweens the
 * coroutine started.
 */
#include "game/chapters/ChapterItemUi.h"

#include <stdexcept>
#include <string>

#include "game/flow/GameManager.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "game/presentation/HapticManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

using Enums::ChapterItemType;

void ChapterItemUi::OnDisable() {
    Reset();
}

void ChapterItemUi::ShowFullCrown(bool shown) {
    if (!fullCrown) return;
    fullCrown->gameObject().SetActive(shown);
    fullCrown->SetEnabled(shown);
}

// A type outside Passed to Next throws before anything on the node changes.
void ChapterItemUi::SetUi(ChapterItemType type, int id) {
    if (static_cast<int>(type) < static_cast<int>(ChapterItemType::Passed) ||
        static_cast<int>(type) > static_cast<int>(ChapterItemType::Next))
        throw std::out_of_range("type");
    // A crown still waiting from an earlier filling of this node must not land on its new state.
    StopRoutine(crownRoutine);
    if (idText) {
        idText->text = std::to_string(id);
        // RecentlyCompleted gets the inactive colour here and keeps it while its crown waits;
        // without the animation, the Passed case below recolours it.
        idText->color = type == ChapterItemType::Passed ? activeTextColor : inactiveTextColor;
    }
    if (highlight) highlight->gameObject().SetActive(type == ChapterItemType::Current);
    transform().localScale = glm::vec3(type == ChapterItemType::Current ? CurrentScale : 1.0f);

    const Managers::GameManager* game = Managers::GameManager::Instance();
    switch (type) {
        case ChapterItemType::RecentlyCompleted:
            // With no GameManager, or when it wants no animation, the node goes straight to the
            // Passed look.
            if (game && game->AnimateChapterProgressPass()) {
                ShowFullCrown(false);
                crownRoutine = StartRoutine(WaitAndShowFullCrown());
                break;
            }
            [[fallthrough]];
        case ChapterItemType::Passed:
            ShowFullCrown(true);
            if (idText) idText->color = activeTextColor;
            break;
        case ChapterItemType::Current:
        case ChapterItemType::Next:
            ShowFullCrown(false);
            if (idText) idText->color = inactiveTextColor;
            break;
    }
}

Engine::Routine ChapterItemUi::WaitAndShowFullCrown() {
    co_await Engine::WaitForSeconds(WaitDuration);
    // Scaled before it is shown, so the crown first appears at CrownPopScale and then settles to
    // 1.
    if (fullCrown) fullCrown->transform().localScale = glm::vec3(CrownPopScale);
    ShowFullCrown(true);
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->OnChapterStepPassed();
    if (starParticle) starParticle->Play();
    spriteTween.Kill();
    if (fullCrown)
        spriteTween = Engine::Tweens::Scale(fullCrown->transform(), 1.0f, CrownSettleDuration)
                          .SetEase(Engine::Ease::InSine);
    idTextColorTween.Kill();
    // The lambdas hold their own copy of the reference because the tween runs on after this
    // coroutine has ended.
    if (Engine::Ref<Engine::Text> text = idText)
        idTextColorTween =
            Engine::Tweens::To(
                text, [text] { return text->color; }, [text](Engine::Color color) { text->color = color; },
                activeTextColor, CrownSettleDuration)
                .SetEase(Engine::Ease::InSine);
}

void ChapterItemUi::Reset() {
    StopRoutine(crownRoutine);
    spriteTween.Kill();
    idTextColorTween.Kill();
    if (starParticle) starParticle->Stop();
    // A tween killed midway would leave the crown between CrownPopScale and 1. The number's colour
    // is left for the next SetUi.
    if (fullCrown) fullCrown->transform().localScale = glm::vec3(1.0f);
}

}  // namespace Core::Ui
