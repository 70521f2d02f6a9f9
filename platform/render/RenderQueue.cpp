/*
 * Turns a camera into the numbers a frame is drawn from and gathers what it sees into one sorted
 * list of draws. A CameraView fixes the matrices, axes and viewport; a RenderQueue built from it
 * derives the frustum planes, then takes meshes through AddMesh and per-frame geometry through the
 * Push calls closed by FinishDynamic. The two Collect methods walk renderers and hand them the
 * queue to add to. Sort comes last, because it reorders the items and sets the opaque count, which
 * adding does not update.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace Engine {

// Out-of-range channels saturate instead of wrapping, and the rest round to nearest: 0.5 becomes
// 127.5 and then 128.
glm::u8vec4 ToBytes(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

CameraView CameraView::FromCamera(const Camera& camera, int targetWidth, int targetHeight) {
    CameraView v;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.rotation = glm::normalize(t.rotation());
    v.forward = v.rotation * Vec3Forward;
    v.up = v.rotation * Vec3Up;
    v.right = v.rotation * Vec3Right;
    v.view = camera.worldToCameraMatrix();
    // The rect is in fractions of the target: (0.5, 0, 0.5, 1) on 1280 x 720 gives {640, 0, 640,
    // 720}. Width and height stay at least 1 so the aspect below cannot divide by zero.
    v.viewport = {static_cast<int>(std::lround(camera.rect.x * targetWidth)),
                  static_cast<int>(std::lround(camera.rect.y * targetHeight)),
                  std::max(1, static_cast<int>(std::lround(camera.rect.z * targetWidth))),
                  std::max(1, static_cast<int>(std::lround(camera.rect.w * targetHeight)))};
    v.aspect = static_cast<float>(v.viewport.z) / static_cast<float>(v.viewport.w);
    v.fieldOfView = camera.fieldOfView;
    v.orthographic = camera.orthographic;
    v.projection = ProjectionMatrixFor(camera.orthographic, camera.fieldOfView, camera.orthographicSize,
                                       v.aspect, camera.nearClipPlane, camera.farClipPlane);
    v.clearFlags = camera.clearFlags;
    v.background = camera.backgroundColor;
    v.cullingMask = camera.cullingMask;
    return v;
}

// A perspective view over the whole target, with no Camera needed. It starts with a transparent
// solid background, which the caller may change before building a queue from it.
CameraView CameraView::Looking(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
                               int width, int height, float nearPlane, float farPlane) {
    CameraView v;
    v.position = position;
    v.rotation = glm::normalize(rotation);
    v.forward = v.rotation * Vec3Forward;
    v.up = v.rotation * Vec3Up;
    v.right = v.rotation * Vec3Right;
    v.view = ViewMatrixFor(position, v.rotation);
    v.viewport = {0, 0, std::max(width, 1), std::max(height, 1)};
    v.aspect = static_cast<float>(v.viewport.z) / static_cast<float>(v.viewport.w);
    v.fieldOfView = fieldOfView;
    v.projection = ProjectionMatrixFor(false, fieldOfView, 1.0f, v.aspect, nearPlane, farPlane);
    v.clearFlags = CameraClearFlags::SolidColor;
    v.background = Color::Clear();
    return v;
}

RenderQueue::RenderQueue(const CameraView& view) : view_(view) {
    // The frustum's planes straight from the clip matrix: a point is inside where -w <= x, y, z <= w.
    const glm::mat4 m = view.projection * view.view;
    // glm stores columns, so m[column][row]: each row picks the same component out of all four
    // columns. The test x >= -w then reads dot(row3 + row0, point) >= 0, which is the first plane.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
        row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : planes_) {
        // Dividing by the normal's length makes the plane test a distance in world units, which
        // InView can compare with a radius. A zero normal is left alone to avoid dividing by zero.
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
}

// Rejects a sphere once it lies wholly behind one plane: a centre 3 units outside with radius 2
// gives -3 < -2 and is dropped, with radius 4 it stays. A sphere outside near a corner can still
// pass, which costs a draw but loses no pixels.
bool RenderQueue::InView(const glm::vec3& center, float radius) const {
    if (!culling_) return true;
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

// The mesh must not be null. The returned pointer goes into items_, so use it before the next draw
// is added or Sort runs; either may move the items.
DrawItem* RenderQueue::AddMesh(const MeshPtr& mesh, const SubMesh& range, const Material& material,
                               const glm::mat4& model, int sortingOrder, const Renderer* source) {
    // Blended with no alpha, or squashed to a line or a point (a scale of 0), it would change no pixel.
    if (material.IsTransparent() && material.color.a <= 0.0f) return nullptr;
    // The cross products are the areas spanned by pairs of axes. Scale (1, 1, 0) still leaves an
    // area of 1 and is kept, since a flat mesh shows; (1, 0, 0) leaves none.
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    if (glm::length(glm::cross(c0, c1)) + glm::length(glm::cross(c1, c2)) + glm::length(glm::cross(c2, c0)) <=
        0.0f)
        return nullptr;
    const Bounds b = mesh->bounds();
    // The longest axis scales the sphere, so an uneven scale such as (1, 3, 2) triples the radius.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 center = glm::vec3(model * glm::vec4(b.center, 1.0f));
    const float radius = glm::length(b.extents) * scale;
    if (!InView(center, radius)) return nullptr;
    DrawItem& item = items_.emplace_back();
    item.mesh = mesh;
    item.indexStart = range.indexStart;
    item.indexCount = range.indexCount;
    item.model = model;
    item.color = material.color;
    item.texture = material.mainTexture;
    item.uvTransform = {material.mainTextureScale, material.mainTextureOffset};
    item.lit = material.shader == MaterialShader::Lit;
    item.transparent = material.IsTransparent();
    item.doubleSided = material.doubleSided;
    item.fog = material.receiveFog;
    item.sortingOrder = sortingOrder;
    item.source = source;
    item.distance = glm::distance(center, view_.position);
    item.radius = radius;
    return &item;
}

uint32_t RenderQueue::PushVertex(const RenderVertex& v) {
    dynamicVertices_.push_back(v);
    return static_cast<uint32_t>(dynamicVertices_.size() - 1);
}

// Indices count from the start of the queue's whole vertex array, not from the current run, so
// pass what PushVertex returned.
void RenderQueue::PushTriangle(uint32_t a, uint32_t b, uint32_t c) {
    dynamicIndices_.insert(dynamicIndices_.end(), {a, b, c});
}

// Corners must go round the outline in order, because both triangles share the diagonal from a to
// c.
void RenderQueue::PushQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                           const RenderVertex& d) {
    uint32_t ia = PushVertex(a), ib = PushVertex(b), ic = PushVertex(c), id = PushVertex(d);
    PushTriangle(ia, ib, ic);
    PushTriangle(ia, ic, id);
}

// firstIndex is dynamicIndexCount() read before the run was pushed: with 12 before and two quads
// added, the draw covers indices 12 to 23. A null material keeps DrawItem's defaults, white, lit
// and opaque. There is no culling here, and the reference lasts until the next draw is added.
DrawItem& RenderQueue::FinishDynamic(size_t firstIndex, const Material* material, const glm::vec3& sortCenter,
                                     int sortingOrder, const Renderer* source) {
    DrawItem& item = items_.emplace_back();
    item.indexStart = static_cast<uint32_t>(firstIndex);
    item.indexCount = static_cast<uint32_t>(dynamicIndices_.size() - firstIndex);
    if (material) {
        item.color = material->color;
        item.texture = material->mainTexture;
        item.uvTransform = {material->mainTextureScale, material->mainTextureOffset};
        item.lit = material->shader == MaterialShader::Lit;
        item.transparent = material->IsTransparent();
        item.fog = material->receiveFog;
    }
    item.doubleSided = true;
    item.sortingOrder = sortingOrder;
    item.source = source;
    item.distance = glm::distance(sortCenter, view_.position);
    return item;
}

void RenderQueue::CollectScene() {
    for (Renderer* r : Renderer::All()) {
        // What a Destroy this frame takes away is already gone from the frame: the frame a level makes way
        // for the next shows the new one alone, and does not bin both levels' triangles.
        if (r->IsDestroyRequested() || r->gameObject().IsDestroyPendingInHierarchy()) continue;
        const int layer = r->gameObject().layer;
        // Layer 5 tests bit 32 of the mask. A layer outside 0 to 31 has no bit, so the mask cannot
        // hide it.
        if (layer >= 0 && layer < 32 && !(view_.cullingMask & (1 << layer))) continue;
        r->CollectDraws(*this);
    }
}

// Depth-first walk in which a skipped object takes its whole subtree with it. Unlike CollectScene
// it ignores layers and the view's culling mask.
void RenderQueue::CollectHierarchy(GameObject& root) {
    // A lambda cannot name itself, so it is passed in as self to recurse.
    auto visit = [this](auto& self, GameObject& g, bool isRoot) -> void {
        // The walk comes down from the root, so only the root needs its parents looked at.
        if ((isRoot ? g.IsDestroyPendingInHierarchy() : g.IsDestroyPending()) || (!isRoot && !g.activeSelf()))
            return;
        for (auto& c : g.components())
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled() && !r->IsDestroyRequested())
                r->CollectDraws(*this);
        for (Transform* child : g.transform().children()) self(self, child->gameObject(), false);
    };
    visit(visit, root, true);
}

void RenderQueue::Sort() {
    auto mid =
        std::stable_partition(items_.begin(), items_.end(), [](const DrawItem& d) { return !d.transparent; });
    opaqueCount_ = static_cast<size_t>(mid - items_.begin());
    // The key is the far edge: a floor 10 away with radius 50 (60) goes after a crate 20 away with
    // radius 1 (21).
    std::stable_sort(items_.begin(), mid, [](const DrawItem& a, const DrawItem& b) {
        return a.distance + a.radius < b.distance + b.radius;
    });
    // Sorting order outranks distance, so order 0 at 5 units is drawn before order 1 at 50. Full
    // ties keep the order in which they were added.
    std::stable_sort(mid, items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

}  // namespace Engine
