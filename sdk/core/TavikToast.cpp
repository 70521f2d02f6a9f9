/*
 * Builds a short message on its own overlay canvas, then moves it upwards while fading it out. Two
 * tweens started together drive it, and the end of the fade destroys the whole canvas object, so
 * the caller has nothing to clean up.
 */
#include "sdk/core/TavikToast.h"

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/services/OverlayKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TavikSdk::Internal::Ui {

using namespace Engine;

void TavikToast::Show(const std::string& message, float duration) {
    Canvas& canvas = OverlayKit::RootCanvas(ObjectName, 25000, true);
    GameObject& root = canvas.gameObject();
    CanvasGroup& group = *root.GetComponent<CanvasGroup>();
    group.interactable = group.blocksRaycasts = false;  // a toast never takes a press
    Image& pill = OverlayKit::Rounded("Message", root.transform(), {0.5f, 0.3f}, {0.0f, 0.0f}, {900.0f, 150.0f},
                                      Color(0.1f, 0.08f, 0.16f, 0.88f), 60);
    pill.raycastTarget = false;
    OverlayKit::Label("Text", pill.transform(), message, 42, Color::White()).raycastTarget = false;
    RectTransform& rect = RectTransform::Require(pill.gameObject());
    // The tween callbacks outlive this function, so they capture Refs and test them on each use
    // instead of holding the local references.
    Ref<RectTransform> moving = &rect;
    Ref<CanvasGroup> fading = &group;
    Ref<GameObject> object = &root;
    const float startY = rect.anchoredPosition.y;
    // Real time: a toast over a paused game still floats away.
    Tweens::To(
        moving, [moving] { return moving ? moving->anchoredPosition.y : 0.0f; },
        [moving](float y) {
            if (moving) moving->anchoredPosition.y = y;
        },
        startY + 100.0f, duration)
        .SetEase(Ease::OutSine)
        .SetUpdate(true);
    // The fade runs 0.1 longer than the move, so the rise is due to finish before the object is
    // destroyed: a duration of 2 gives 2.0 and 2.1.
    Tweens::To(
        fading, [fading] { return fading ? fading->alpha : 0.0f; },
        [fading](float a) {
            if (fading) fading->alpha = a;
        },
        0.0f, duration + 0.1f)
        .SetUpdate(true)
        .OnComplete([object] {
            if (object) Engine::Destroy(object.Get());
        });
}

}  // namespace TavikSdk::Internal::Ui
