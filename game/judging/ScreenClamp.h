#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
class Camera;
}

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

    // The camera and the visible area as they stand, taken once for many labels in one frame: the camera's
    // place and matrices walk its transform's parents on every use. Its answers are the camera's own.
    struct View {
        explicit View(const Engine::Camera& camera);
        glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
        glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::mat4 clipFromWorld{1.0f};
        float nearClipPlane = 0.0f;
        float fieldOfView = 60.0f;
        float orthographicSize = 5.0f;
        float aspect = 1.0f;
        bool orthographic = false;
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
