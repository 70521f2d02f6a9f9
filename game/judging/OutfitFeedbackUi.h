#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/render/Texture.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Core::Ui {

// A burst of star pictures flying out from the centre and fading, drawn on the canvas (a world particle
// system would sit behind the interface).
class StarBurst : public Engine::Component {
public:
    static constexpr float Duration = 0.6f;

    // Scene data: the star pictures, hidden while idle.
    std::vector<Engine::Ref<Engine::Image>> stars;
    float distance = 300.0f;  // canvas units the stars travel

    void Start() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool isPlaying() const;

private:
    std::vector<Engine::Tween> tweens;
};

// The praise popup after a good clothing choice: the picture pops in the centre with a star burst, rests,
// floats up and fades to 0.2, 1.2 s in all. A new popup restarts from the beginning.
class OutfitFeedbackUi : public Engine::Component {
public:
    static constexpr float ScaleUpDuration = 0.15f;
    static constexpr Engine::Ease ScaleUpEase = Engine::Ease::OutSine;
    static constexpr float ScaleDownDuration = 0.1f;
    static constexpr Engine::Ease ScaleDownEase = Engine::Ease::OutSine;
    static constexpr float WaitOnCenterDuration = 0.15f;
    static constexpr float MoveY = 120.0f;
    static constexpr float MoveUpDuration = 0.8f;
    static constexpr Engine::Ease MoveUpEase = Engine::Ease::OutSine;
    static constexpr float MinFadeValue = 0.2f;
    static constexpr Engine::Ease FadeOutEase = Engine::Ease::InSine;

    // Scene data.
    Engine::Ref<Engine::Image> feedbackImage;
    Engine::Ref<StarBurst> starParticle;
    glm::vec3 maxScale{1.35f};

    void Start() override;
    void OnDisable() override;

    void Animate(Engine::SpritePtr sprite);
    void Reset();
    Engine::Routine AnimateFeedback(Engine::SpritePtr sprite);

private:
    Engine::Ref<Engine::RectTransform> feedbackImageRectTransform;
    Engine::RoutineHandle popupRoutine;
    Engine::Tween scaleUpTween, scaleDownTween, moveUpTween, fadeOutTween;
};

}  // namespace Core::Ui
