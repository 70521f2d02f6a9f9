/*
 * Runs a World on a simulated clock, so time passes only when a caller asks for frames. The
 * constructor installs the frame systems and the tap and drag hooks. Those hooks and the
 * screenshot hook are shared by all drivers in the process, and each receives what it needs as
 * arguments.
 */
#include "platform/app/GameDriver.h"

#include <cmath>

#include "platform/app/GameDriverUi.h"
#include "platform/app/MainLoop.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/AnimationSystem.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

namespace {
GameDriver::TapHook& TapHookRef() {
    static GameDriver::TapHook hook;
    return hook;
}
GameDriver::DragHook& DragHookRef() {
    static GameDriver::DragHook hook;
    return hook;
}
GameDriver::ScreenshotHook& ScreenshotHookRef() {
    static GameDriver::ScreenshotHook hook;
    return hook;
}
}  // namespace

GameDriver::GameDriver() : world_(std::make_unique<World>(std::make_unique<SimulatedClock>())) {
    Input::Reset();
    // The same frame steps as the game: input, interface events, trigger contacts.
    InstallInputSystem(*world_);
    InstallUi(*world_);
    InstallPhysics(*world_);
    InstallAnimationSystem(*world_);
    InstallUiDriverHooks();
}

GameDriver::~GameDriver() {
    // Destroyed by hand to fix the order: left to the member's own destructor, the world would
    // outlive the input reset below.
    world_.reset();
    Input::Reset();
}

void GameDriver::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_->Frame();
}

void GameDriver::Advance(float seconds) {
    // Converts at 60 frames a second and rounds up: 0.5 seconds is 30 frames and 0.51 is 31. The
    // small subtraction keeps a float error just above a whole number from adding a frame.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f)));
    AdvanceFrames(frames);
}

bool GameDriver::AdvanceUntil(const std::function<bool()>& condition, float maxSeconds) {
    int limit = static_cast<int>(std::ceil(maxSeconds * 60.0f));
    // The condition is tested before each frame and once more after the last, so 0.5 seconds
    // allows 30 frames and 31 tests. If it already holds, no frame runs.
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        world_->Frame();
    }
    return condition();
}

TapResult GameDriver::Tap(const std::string& path) {
    // Calling an empty std::function would throw, so an unset hook becomes a refused tap.
    if (!TapHookRef()) return {false, "no event system"};
    return TapHookRef()(*this, path);
}

TapResult GameDriver::Drag(const std::string& path, const glm::vec2& from, const glm::vec2& to, float seconds) {
    if (!DragHookRef()) return {false, "no event system"};
    return DragHookRef()(*this, path, from, to, seconds);
}

void GameDriver::PressKey(KeyCode key) {
    Input::InjectKey(key, true);
    Input::InjectKey(key, false);
    world_->Frame();
}

void GameDriver::TypeText(const std::string& utf8) {
    Input::InjectText(utf8);
    world_->Frame();
}

bool GameDriver::Screenshot(const std::string& pngFile) { return ScreenshotHookRef() && ScreenshotHookRef()(pngFile); }

void GameDriver::SetTapHook(TapHook hook) { TapHookRef() = std::move(hook); }
void GameDriver::SetDragHook(DragHook hook) { DragHookRef() = std::move(hook); }
void GameDriver::SetScreenshotHook(ScreenshotHook hook) { ScreenshotHookRef() = std::move(hook); }

}  // namespace Engine
