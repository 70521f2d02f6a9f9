#include "game/judging/ScreenClamp.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/SafeAreaHandler.h"
#include "platform/app/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Core::Managers {

namespace {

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

glm::vec2 ScreenClamp::ViewportHalfSize(const Engine::Camera& camera, glm::vec3 place, glm::vec2 halfSize) {
    const float depth = glm::dot(place - camera.transform().position(), camera.transform().forward());
    if (depth <= camera.nearClipPlane || camera.orthographic) return glm::vec2(0.0f);
    // How much of the view one world unit spans at that depth.
    const float viewHeight = 2.0f * depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = camera.aspect();
    if (viewHeight <= 0.0f || aspect <= 0.0f) return glm::vec2(0.0f);
    return halfSize / glm::vec2(viewHeight * aspect, viewHeight);
}

glm::vec3 ScreenClamp::KeepInView(const Engine::Camera& camera, glm::vec3 place, glm::vec2 halfSize) {
    const glm::vec2 half = ViewportHalfSize(camera, place, halfSize);
    if (half == glm::vec2(0.0f)) return place;
    const glm::vec3 viewport = camera.WorldToViewportPoint(place);
    glm::vec2 min, max;
    VisibleArea(min, max);
    const glm::vec2 kept{ClampInside(viewport.x, half.x, min.x, max.x),
                         ClampInside(viewport.y, half.y, min.y, max.y)};
    if (kept == glm::vec2(viewport)) return place;
    return camera.ViewportToWorldPoint({kept.x, kept.y, viewport.z});
}

}  // namespace Core::Managers
