#pragma once

#include <glm/glm.hpp>

#include "platform/render/Camera.h"

namespace Core::Managers {

// The jury's floating labels (emojis, the counters) hang in the world beside the models, but a narrow window
// or a camera turning after them must not push one past the screen's edge: each frame a label is drawn at
// its place moved just enough to lie inside the screen's visible part.
struct ScreenClamp {
    // Kept clear of the window's edges, in pixels, inside the safe area and above the banner.
    static constexpr float MarginPixels = 12.0f;

    // The part of the camera's view (viewport units, origin bottom-left) labels keep inside: the safe area
    // the canvases lay out in, above the banner, less the margin.
    static void VisibleArea(glm::vec2& min, glm::vec2& max);

    // The camera and the visible area as they stand, taken once for many labels in one frame.
    struct View : Engine::CameraSnapshot {
        explicit View(const Engine::Camera& camera);
        glm::vec2 visibleMin{0.0f}, visibleMax{1.0f};
    };

    // Where a camera-facing label centred at `place`, reaching `halfSize` world units across (camera right)
    // and up (camera up), is shown so that it lies inside VisibleArea: `place` itself when it already does
    // or lies behind the camera; when the area is narrower than the label, its centre.
    static glm::vec3 KeepInView(const Engine::Camera& camera, glm::vec3 place, glm::vec2 halfSize);
    static glm::vec3 KeepInView(const View& view, glm::vec3 place, glm::vec2 halfSize);
    // halfSize world units at `place`, in viewport units; zero behind the camera.
    static glm::vec2 ViewportHalfSize(const Engine::Camera& camera, glm::vec3 place, glm::vec2 halfSize);
    static glm::vec2 ViewportHalfSize(const View& view, glm::vec3 place, glm::vec2 halfSize);
};

}  // namespace Core::Managers
