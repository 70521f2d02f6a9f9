#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace OVRA::Utils {

// A pointing finger that presses and releases, drawn from a sprite sequence: the hint that shows a new
// player where to tap.
class FingerTracerUi : public Engine::Component {
public:
    static constexpr float SpriteChangeWaitDuration = 0.005f;
    static constexpr float WaitDuration = 0.1f;

    Engine::Ref<Engine::Image> fingerImage;
    std::vector<Engine::SpritePtr> fingerSprites;

    void Start() override;
    // One press and release: every sprite in order, a pause, then back from the last to the first.
    Engine::Routine AnimateFinger();
    void CleanFingerCoroutine();
    // Presses over and over until cleaned up.
    void StartLooping(float pause);

private:
    Engine::Routine Loop(float pause);
    Engine::RoutineHandle fingerCoroutine;
};

}  // namespace OVRA::Utils
