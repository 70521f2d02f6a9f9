/*
 * Plays a sprite sequence forwards and backwards as coroutines. StartLooping owns the one running
 * loop through fingerCoroutine, and Loop awaits a full AnimateFinger pass before each pause.
 */
#include "game/presentation/FingerTracerUi.h"

#include "platform/ui/Image.h"

namespace OVRA::Utils {

void FingerTracerUi::Start() {
    if (Engine::Image* image = fingerImage.Get()) {
        image->SetEnabled(true);
        if (!fingerSprites.empty()) image->sprite = fingerSprites.front();
    }
}

// Ten sprites take 10 × 0.005 s forwards, 0.1 s held on the last one and 10 × 0.005 s back, 0.2 s
// in total.
Engine::Routine FingerTracerUi::AnimateFinger() {
    Engine::Image* image = fingerImage.Get();
    if (!image || fingerSprites.empty()) co_return;
    image->sprite = fingerSprites.front();
    for (const Engine::SpritePtr& sprite : fingerSprites) {
        // Fetched again after every wait, since the image may be gone by the time the routine
        // resumes.
        if (Engine::Image* shown = fingerImage.Get()) shown->sprite = sprite;
        co_await Engine::WaitForSeconds(SpriteChangeWaitDuration);
    }
    co_await Engine::WaitForSeconds(WaitDuration);
    for (auto it = fingerSprites.rbegin(); it != fingerSprites.rend(); ++it) {
        if (Engine::Image* shown = fingerImage.Get()) shown->sprite = *it;
        co_await Engine::WaitForSeconds(SpriteChangeWaitDuration);
    }
}

Engine::Routine FingerTracerUi::Loop(float pause) {
    for (;;) {
        co_await AnimateFinger();
        co_await Engine::WaitForSeconds(pause);
    }
}

// Stops the previous loop first; two loops would write sprites to the same image.
void FingerTracerUi::StartLooping(float pause) {
    CleanFingerCoroutine();
    fingerCoroutine = StartRoutine(Loop(pause));
}

void FingerTracerUi::CleanFingerCoroutine() {
    if (fingerCoroutine) StopRoutine(fingerCoroutine);
    fingerCoroutine = {};
}

}  // namespace OVRA::Utils
