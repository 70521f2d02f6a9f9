#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace Core::Ui {

// One gem picture flying from the level's reward into the gem counter; taken from the gem controller's pool.
class Gem : public Engine::Component {
public:
    static constexpr float PopDuration = 0.3f;
    static constexpr float FlightOvershoot = 1.2f;

    Engine::Ref<Engine::Image> image;  // enabled while the gem is in flight

    // Pops up at a random point within radius of startTR, then flies onto endTR and hands itself to
    // arriveCall. Both anchors are interface elements; index is not used.
    void InitAroundRandomPlaceAndAnimate(int index, Engine::Transform& startTR, float radius,
                                         Engine::Transform& endTR, float duration, float delay,
                                         std::function<void(Gem&)> arriveCall);
    bool IsArrived() const;
};

}  // namespace Core::Ui
