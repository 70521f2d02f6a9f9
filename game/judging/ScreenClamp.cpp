/*
 * Keeps world-space labels inside the visible part of the screen. A View holds the camera and the
 * allowed area; KeepInView turns the label's size into viewport units at its depth, clamps its
 * centre on each axis and converts the result back to world space. A zero half size means no
 * clamping applies, and the place is returned unchanged.
 */
#include "game/judging/ScreenClamp.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/SafeAreaHandler.h"
#include "platform/app/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Core::Managers {

namespace {

// Between 0.1 and 0.9, a half of 0.1 keeps the centre within 0.2 to 0.8. The early return also
// keeps std::clamp from getting a lower bound above the upper one, which is undefined.
float ClampInside(float centre, float half, float min, float max) {
    if (max - min <= 2.0f * half) return (min + max) * 0.5f;
    return std::clamp(centre, min + half, max - half);
}

}  // namespace

void ScreenClamp::VisibleArea(glm::vec2& min, glm::vec2& max) {
    const glm::vec2 screen{static_cast<float>(Engine::Screen::width()),
                           static_cast<float>(Engine::Screen::height())};
    const auto [low, high] = OVRA::Utils::SafeAreaHandler::AnchorsFor(
        Engine::Screen::safeArea(), screen, OVRA::Utils::SafeAreaHandler::BannerOffsetPixels());
    const glm::vec2 margin =
        screen.x > 0.0f && screen.y > 0.0f ? glm::vec2(MarginPixels) / screen : glm::vec2(0.0f);
    min = low + margin;
    max = high - margin;
}

ScreenClamp::View::View(const Engine::Camera& camera)
    : Engine::CameraSnapshot(camera.Snapshot()) {
    VisibleArea(visibleMin, visibleMax);
}

glm::vec2 ScreenClamp::ViewportHalfSize(const View& view, glm::vec3 place, glm::vec2 halfSize) {
    const float depth = glm::dot(place - view.position, view.forward);
    // An orthographic camera also yields zero, so its labels are not moved.
    if (depth <= view.nearClipPlane || view.orthographic) return glm::vec2(0.0f);
    // How much of the view one world unit spans at that depth.
    const float viewHeight = 2.0f * depth * std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float aspect = view.aspect;
    if (viewHeight <= 0.0f || aspect <= 0.0f) return glm::vec2(0.0f);
    // At depth 10 with a 60 degree field the view is about 11.5 units high, so a half height of
    // 0.24 becomes about 0.021.
    return halfSize / glm::vec2(viewHeight * aspect, viewHeight);
}

glm::vec2 ScreenClamp::ViewportHalfSize(const Engine::Camera& camera, glm::vec3 place, glm::vec2 halfSize) {
    return ViewportHalfSize(View(camera), place, halfSize);
}

glm::vec3 ScreenClamp::KeepInView(const View& view, glm::vec3 place, glm::vec2 halfSize) {
    const glm::vec2 half = ViewportHalfSize(view, place, halfSize);
    if (half == glm::vec2(0.0f)) return place;
    const glm::vec3 viewport = view.WorldToViewportPoint(place);
    const glm::vec2& min = view.visibleMin;
    const glm::vec2& max = view.visibleMax;
    const glm::vec2 kept{ClampInside(viewport.x, half.x, min.x, max.x),
                         ClampInside(viewport.y, half.y, min.y, max.y)};
    if (kept == glm::vec2(viewport)) return place;
    return view.ViewportToWorldPoint({kept.x, kept.y, viewport.z});
}

glm::vec3 ScreenClamp::KeepInView(const Engine::Camera& camera, glm::vec3 place, glm::vec2 halfSize) {
    return KeepInView(View(camera), place, halfSize);
}

}  // namespace Core::Managers
