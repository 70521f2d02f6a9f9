/*
 * Puts a judge's score on its card and passes animation state names to its animator.
 * JuriesController writes the text before it raises the card; with no text or animator set, a call
 * does nothing.
 */
#include "game/judging/Jury.h"

#include <string>

#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Core::Managers {

void Jury::Awake() {
    if (!playAnimator) playAnimator = gameObject().GetComponent<Models::PlayAnimator>();
}

void Jury::UpdatePointText(int point) {
    if (Engine::TextMesh* text = pointText.Get()) text->text = std::to_string(point);
}

void Jury::AnimatePoint() {
    PlayAnimation(pointAnimName);
}

void Jury::PlayAnimation(const std::string& stateName) {
    if (Models::PlayAnimator* animator = playAnimator.Get()) animator->PlayAnimation(stateName);
}

}  // namespace Core::Managers
