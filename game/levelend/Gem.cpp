#include "game/levelend/Gem.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Core::Ui {

namespace {

// Where an element's pivot sits on the canvas; interface transforms do not carry it in their world position.
glm::vec2 CanvasPoint(const Engine::Transform& element) {
    if (const auto* rect = element.gameObject().GetComponent<Engine::RectTransform>())
        return rect->geometry().ToCanvas(glm::vec2(0.0f));
    return glm::vec2(element.position());
}

// The local offset from this gem's anchor (its parent's pivot) that puts it on a canvas point.
glm::vec3 LocalOffsetFor(const Engine::Transform& gem, glm::vec2 canvasPoint) {
    const Engine::Transform* parent = gem.parent();
    const auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (!parentRect) return glm::vec3(canvasPoint, 0.0f);
    return glm::vec3(parentRect->geometry().ToLocal(canvasPoint), 0.0f);
}

}  // namespace

void Gem::InitAroundRandomPlaceAndAnimate(int /*index*/, Engine::Transform& startTR, float radius,
                                          Engine::Transform& endTR, float duration, float delay,
                                          std::function<void(Gem&)> arriveCall) {
    Engine::Transform& self = transform();
    Engine::Tweens::Kill(&self);
    // Uniform over the disc: the square root keeps the centre from crowding.
    const float distance = radius * std::sqrt(Engine::Random::Value());
    const float angle = Engine::Random::Range(0.0f, 6.2831853f);
    const glm::vec2 start = CanvasPoint(startTR) + distance * glm::vec2(std::cos(angle), std::sin(angle));
    self.localPosition = LocalOffsetFor(self, start);
    self.localScale = glm::vec3(0.0f);
    if (image) image->SetEnabled(true);

    Engine::Tweens::Scale(self, 1.0f, PopDuration).SetEase(Engine::Ease::OutBack).SetDelay(delay);
    Engine::Ref<Gem> gem = this;
    Engine::Tweens::LocalMove(self, LocalOffsetFor(self, CanvasPoint(endTR)), duration)
        .SetEase(Engine::Ease::InBack, FlightOvershoot)
        .SetDelay(delay)
        .OnComplete([gem, arriveCall = std::move(arriveCall)] {
            if (!gem) return;
            if (gem->image) gem->image->SetEnabled(false);
            if (arriveCall) arriveCall(*gem);
        });
}

bool Gem::IsArrived() const {
    return !image || !image->enabled();
}

}  // namespace Core::Ui
