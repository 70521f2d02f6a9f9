/*
 * Converts points between world, viewport and screen space and supplies the matrices for a camera.
 * The world and viewport conversions work on a CameraSnapshot, which Snapshot rebuilds only when
 * the lens or the transform has changed; the screen versions add the camera's rectangle within its
 * target. Viewport coordinates run from 0 to 1 across that rectangle, and the third component is
 * the distance along the camera's forward direction, not a depth buffer value. Enabled cameras are
 * kept in a shared list, from which main picks one.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"

namespace Engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

glm::mat4 ViewMatrixFor(const glm::vec3& position, const glm::quat& rotation) {
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    // The camera looks along +Z in its own frame, while glm's default projections look along -Z,
    // hence the flip: a point 5 in front ends up at z -5. The object's scale plays no part.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 ProjectionMatrixFor(bool orthographic, float fieldOfView, float orthographicSize, float aspect,
                              float nearPlane, float farPlane) {
    if (orthographic) {
        // The size is half the visible height: size 5 with aspect 2 shows an area 20 wide and 10
        // high.
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

// The first enabled camera with the tag wins, in order of enabling. Without one the first enabled
// camera serves, and with no camera enabled the result is null.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : Screen::width();
    // rect.z is the share of the target's width, so 0.5 of 1920 gives 960. The minimum of 1 keeps
    // aspect and ScreenToViewport from dividing by zero.
    return std::max(1, static_cast<int>(std::lround(w * rect.z)));
}

int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(std::lround(h * rect.w)));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return ViewMatrixFor(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix() const {
    return ProjectionMatrixFor(orthographic, fieldOfView, orthographicSize, aspect(), nearClipPlane,
                               farClipPlane);
}

// Decides whether the cached snapshot may be reused. A lens value that affects the snapshot must
// be compared here, or a change to it would leave the old matrix in use.
bool Camera::SameLens(const Lens& a, const Lens& b) {
    // Bit for bit: a lens that compares equal but differs in its bits (-0, NaN) is taken afresh.
    const auto same = [](float x, float y) {
        return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
    };
    return same(a.fieldOfView, b.fieldOfView) && same(a.nearClipPlane, b.nearClipPlane) &&
           same(a.farClipPlane, b.farClipPlane) && same(a.orthographicSize, b.orthographicSize) &&
           same(a.aspect, b.aspect) && a.orthographic == b.orthographic;
}

// The aspect is part of the key, so resizing the target also refreshes the view when the aspect
// changes. The cache is written although the method is const, so threads must not call this on one
// camera at the same time.
CameraSnapshot Camera::Snapshot() const {
    const Lens lens{fieldOfView, nearClipPlane, farClipPlane, orthographicSize, aspect(), orthographic};
    if (SameLens(lens, snapshotLens_) && snapshotChain_.Same(transform())) return snapshot_;
    snapshotLens_ = lens;
    snapshotChain_.Take(transform());
    CameraSnapshot& view = snapshot_;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.forward = transform().forward();
    view.clipFromWorld = projectionMatrix() * worldToCameraMatrix();
    view.nearClipPlane = nearClipPlane;
    view.fieldOfView = fieldOfView;
    view.orthographicSize = orthographicSize;
    view.aspect = aspect();
    view.orthographic = orthographic;
    return view;
}

glm::vec3 CameraSnapshot::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = clipFromWorld * glm::vec4(world, 1.0f);
    // Keeps the division finite for points in the camera's own plane, where w is 0 in perspective.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc{clip.x / w, clip.y / w};
    float z = glm::dot(world - position, forward);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

glm::vec3 CameraSnapshot::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    // Half the visible height at that depth, constant when orthographic. With a field of view of
    // 90, depth 10 and aspect 2, viewport (1, 0.5) becomes local (20, 0, 10).
    float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    glm::vec3 local{ndc.x * halfH * aspect, ndc.y * halfH, viewport.z};
    return position + rotation * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return Snapshot().WorldToViewportPoint(world);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    int targetW = targetTexture ? targetTexture->width() : Screen::width();
    int targetH = targetTexture ? targetTexture->height() : Screen::height();
    return {rect.x * targetW + v.x * pixelWidth(), rect.y * targetH + v.y * pixelHeight(), v.z};
}

// Undoes WorldToScreenPoint's mapping with the same rounded sizes. On a target 1000 wide with
// rect.x and rect.z at 0.5, viewport 0.5 is pixel 750, and (750 - 500) / 500 gives 0.5 back.
glm::vec2 Camera::ScreenToViewport(const glm::vec2& screen) const {
    int targetW = targetTexture ? targetTexture->width() : Screen::width();
    int targetH = targetTexture ? targetTexture->height() : Screen::height();
    return {(screen.x - rect.x * targetW) / pixelWidth(), (screen.y - rect.y * targetH) / pixelHeight()};
}

// The corners go round the rectangle, because QuadIntersectsBounds takes the second and fourth as
// neighbours of the first.
std::array<glm::vec3, 4> Camera::NearPlaneCorners() const {
    return {
        ViewportToWorldPoint({0.0f, 0.0f, nearClipPlane}), ViewportToWorldPoint({1.0f, 0.0f, nearClipPlane}),
        ViewportToWorldPoint({1.0f, 1.0f, nearClipPlane}), ViewportToWorldPoint({0.0f, 1.0f, nearClipPlane})};
}

bool Camera::NearPlaneIntersects(const Bounds& box) const {
    return QuadIntersectsBounds(NearPlaneCorners(), box);
}

bool QuadIntersectsBounds(const std::array<glm::vec3, 4>& quad, const Bounds& box) {
    // Separating axes: the box's three, the quad's normal, and each box axis crossed with each quad edge.
    const glm::vec3 boxAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    std::vector<glm::vec3> axes(std::begin(boxAxes), std::end(boxAxes));
    // Two edges are enough only because opposite sides are parallel, so the quad must be a
    // parallelogram.
    const glm::vec3 edges[2] = {quad[1] - quad[0], quad[3] - quad[0]};
    axes.push_back(glm::cross(edges[0], edges[1]));
    for (const glm::vec3& a : boxAxes)
        for (const glm::vec3& e : edges) axes.push_back(glm::cross(a, e));
    for (const glm::vec3& axis : axes) {
        // Parallel edges give a cross product of about zero, which cannot separate anything. The
        // other axes need no normalising, since both projections scale alike.
        if (glm::dot(axis, axis) < 1e-12f) continue;
        float lo = glm::dot(quad[0], axis), hi = lo;
        for (const glm::vec3& corner : quad) {
            const float d = glm::dot(corner, axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        const float centre = glm::dot(box.center, axis);
        // Half the length of the box's projection: extents (1, 2, 3) on axis (1, 1, 0) reach 3.
        // The strict comparisons below make mere touching count as an intersection.
        const float reach = glm::dot(box.extents, glm::abs(axis));
        if (hi < centre - reach || lo > centre + reach) return false;
    }
    return true;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return Snapshot().ViewportToWorldPoint(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 v = ScreenToViewport({screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

// The ray starts on the near plane, not at the camera. In perspective its direction runs from the
// camera through that point, so nearClipPlane must not be 0; orthographic rays are parallel.
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    ray.direction =
        orthographic ? transform().forward() : glm::normalize(ray.origin - transform().position());
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

}  // namespace Engine
