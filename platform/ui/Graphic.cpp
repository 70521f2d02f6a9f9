/*
 * Goes through RectTransform::Require on waking and again on every rectTransform() call, keeping
 * no pointer.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    RectTransform::Require(gameObject());
}

RectTransform& Graphic::rectTransform() {
    return RectTransform::Require(gameObject());
}

}  // namespace Engine
