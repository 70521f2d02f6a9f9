#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/TransformChain.h"
#include "platform/physics/Bounds.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Sees the world from its transform, looking along +Z. Screen points are pixels with the origin at the
// bottom-left of the camera's target, as input reports them; their z is the distance along the view.
// A camera's place, matrices and lens as they stand, taken once for many points in one frame (the camera's
// place and matrices walk its transform's parents on every use). Camera's own conversions are these.
struct CameraSnapshot {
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
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    float depth = 0.0f;                      // cameras draw in increasing depth
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport as fractions of the target
    int cullingMask = -1;                    // layers drawn, one bit per GameObject::layer
    RenderTexturePtr targetTexture;

    // The enabled camera tagged "MainCamera"; failing that the first enabled camera; else null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // OpenGL-style matrices: the view flips Z so the camera looks down -Z, as the projection expects.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    CameraSnapshot Snapshot() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // Starts on the near plane, through the given pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The near plane's rectangle in the world (bottom-left, bottom-right, top-right, top-left): what touches
    // it is cut open on screen, so nothing of the set may.
    std::array<glm::vec3, 4> NearPlaneCorners() const;
    bool NearPlaneIntersects(const Bounds& box) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 ScreenToViewport(const glm::vec2& screen) const;

    // Several callers take a snapshot every frame of a camera that often stays put: the last one is kept
    // with everything it was made from, the transforms from the camera up and the lens.
    struct Lens {
        float fieldOfView, nearClipPlane, farClipPlane, orthographicSize, aspect;
        bool orthographic;
    };
    static bool SameLens(const Lens& a, const Lens& b);
    mutable TransformChain snapshotChain_;
    mutable Lens snapshotLens_{};
    mutable CameraSnapshot snapshot_;
};

// Whether a flat convex quad (corners in order) meets a box; touching counts.
bool QuadIntersectsBounds(const std::array<glm::vec3, 4>& quad, const Bounds& box);

// Shared camera maths, for views that are not a Camera component (object shots, tests).
glm::mat4 ViewMatrixFor(const glm::vec3& position, const glm::quat& rotation);
glm::mat4 ProjectionMatrixFor(bool orthographic, float fieldOfView, float orthographicSize, float aspect,
                              float nearPlane, float farPlane);

}  // namespace Engine
