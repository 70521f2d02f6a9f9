#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Core::Ui {

// The praise popup after a good clothing choice: the picture pops in the centre, rests, floats up and fades
// to 0.2, 1.2 s in all. A new popup restarts from the beginning. The star burst comes with the judging work.
class OutfitFeedbackUi : public Engine::Component {
public:
    static constexpr float ScaleUpDuration = 0.15f;
    static constexpr float ScaleDownDuration = 0.1f;
    static constexpr float WaitOnCenterDuration = 0.15f;
    static constexpr float MoveY = 120.0f;
    static constexpr float MoveUpDuration = 0.8f;
    static constexpr float MinFadeValue = 0.2f;

    Engine::Ref<Engine::Image> feedbackImage;
    glm::vec3 maxScale{1.35f};

    void Start() override;
    void OnDisable() override;

    void Animate(Engine::SpritePtr sprite);
    void Reset();

private:
    Engine::Routine AnimateFeedback(Engine::SpritePtr sprite);

    Engine::Ref<Engine::RectTransform> feedbackImageRectTransform;
    Engine::RoutineHandle popupRoutine;
    Engine::Tween scaleUpTween, scaleDownTween, moveUpTween, fadeOutTween;
};

}  // namespace Core::Ui
