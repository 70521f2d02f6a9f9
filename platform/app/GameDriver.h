#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace Engine {

struct TapResult {
    bool delivered = false;
    std::string blockedBy;  // what took or refused the press, when it did not reach the target
    explicit operator bool() const { return delivered; }
};

// Drives a World in simulated time for tests and bots: advance, press, read any object.
class GameDriver {
public:
    GameDriver();
    ~GameDriver();

    World& world() { return *world_; }

    void Frame() { world_->Frame(); }
    void AdvanceFrames(int frames);
    void Advance(float seconds);  // whole frames of simulated time, at least one
    // Advances frame by frame until the condition holds; false when time runs out first.
    bool AdvanceUntil(const std::function<bool()>& condition, float maxSeconds);

    GameObject* Find(const std::string& path) const { return world_->FindGameObject(path); }
    template <typename T>
    T* Get(const std::string& path) const {
        GameObject* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // Presses the UI element at path through the event system, exactly as a click would.
    TapResult Tap(const std::string& path);
    TapResult Drag(const std::string& path, const glm::vec2& fromOffset, const glm::vec2& toOffset, float seconds);
    void PressKey(KeyCode key);  // down this frame, up the next
    void TypeText(const std::string& utf8);
    bool Screenshot(const std::string& pngFile);

    // The UI and render layers fill these in.
    using TapHook = std::function<TapResult(GameDriver&, const std::string& path)>;
    using DragHook = std::function<TapResult(GameDriver&, const std::string&, glm::vec2, glm::vec2, float)>;
    using ScreenshotHook = std::function<bool(const std::string& file)>;
    static void SetTapHook(TapHook hook);
    static void SetDragHook(DragHook hook);
    static void SetScreenshotHook(ScreenshotHook hook);

private:
    std::unique_ptr<World> world_;
};

}  // namespace Engine
