#pragma once

#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace Core::Ui {

// Fades a canvas group's alpha; the tween is bound to the group and replaces any running fade of it.
inline Engine::Tween FadeGroup(Engine::CanvasGroup& group, float alpha, float duration) {
    Engine::Ref<Engine::CanvasGroup> target = &group;
    Engine::Tweens::Kill(target);
    return Engine::Tweens::To(
        target, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, alpha,
        duration);
}

}  // namespace Core::Ui
