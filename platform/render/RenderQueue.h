#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace Engine {

class GameObject;
class Renderer;

// The vertex layout every 3D draw uses; geometry built per frame (sprites, text, particles) is in world
// space.
struct RenderVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 color;
};

glm::u8vec4 ToBytes(const Color& c);

// What one camera sees this frame, independent of any backend.
struct CameraView {
    glm::mat4 view{1.0f};  // OpenGL convention, see Camera::worldToCameraMatrix
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    bool orthographic = false;
    glm::ivec4 viewport{0, 0, 1, 1};  // x, y, width, height in target pixels, origin bottom-left
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background = Color::Black();
    int cullingMask = -1;

    static CameraView FromCamera(const Camera& camera, int targetWidth, int targetHeight);
    static CameraView Looking(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
                              int width, int height, float nearPlane = 0.05f, float farPlane = 500.0f);
};

// One draw: a range of a mesh's triangles, or of the queue's per-frame geometry when mesh is null.
struct DrawItem {
    MeshPtr mesh;
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    glm::mat4 model{1.0f};
    Color color = Color::White();
    TexturePtr texture;
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // scale xy, offset zw
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    bool fog = true;
    int sortingOrder = 0;
    float distance = 0.0f;  // from the camera to the middle, for back-to-front blending
    float radius = 0.0f;    // of a sphere around the draw, so opaque draws can go near to far
    const Renderer* source = nullptr;
};

// The draws of one view. Renderers add to it; Sort puts opaque draws first, nearest far edge first so big
// backdrops (floors) come last and lose their hidden pixels to the depth test, then blended draws by sorting
// order and far to near.
class RenderQueue {
public:
    explicit RenderQueue(const CameraView& view);

    const CameraView& view() const { return view_; }
    const std::vector<DrawItem>& items() const { return items_; }
    size_t opaqueCount() const { return opaqueCount_; }
    const std::vector<RenderVertex>& dynamicVertices() const { return dynamicVertices_; }
    const std::vector<uint32_t>& dynamicIndices() const { return dynamicIndices_; }

    // The draw, or null when it would change no pixel: culling on and the mesh wholly outside the view, a
    // blended material with no alpha, or a transform that squashes the mesh flatter than a plane.
    DrawItem* AddMesh(const MeshPtr& mesh, const SubMesh& range, const Material& material,
                      const glm::mat4& model, int sortingOrder, const Renderer* source);

    // With culling on, meshes whose bounding sphere lies wholly outside the view frustum are left out: the
    // rasteriser would clip all of their triangles away, after the driver had transformed every vertex.
    void EnableCulling() { culling_ = true; }
    // Whether a sphere (world space) can show in the view; always true while culling is off.
    bool InView(const glm::vec3& center, float radius) const;

    // Per-frame geometry: push vertices and quads, then close the run as one draw.
    uint32_t PushVertex(const RenderVertex& v);
    void PushTriangle(uint32_t a, uint32_t b, uint32_t c);
    void PushQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d);
    size_t dynamicIndexCount() const { return dynamicIndices_.size(); }
    DrawItem& FinishDynamic(size_t firstIndex, const Material* material, const glm::vec3& sortCenter,
                            int sortingOrder, const Renderer* source);

    // Every enabled renderer in the scene whose layer the view draws.
    void CollectScene();
    // The renderers of one tree, whether or not its root is active (children still need activeSelf).
    void CollectHierarchy(GameObject& root);
    void Sort();

private:
    CameraView view_;
    bool culling_ = false;
    std::array<glm::vec4, 6>
        planes_{};  // inward normals (xyz, normalised) and offsets, from view and projection
    std::vector<DrawItem> items_;
    size_t opaqueCount_ = 0;
    std::vector<RenderVertex> dynamicVertices_;
    std::vector<uint32_t> dynamicIndices_;
};

}  // namespace Engine
