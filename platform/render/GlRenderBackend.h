#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/core/Result.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

struct CameraView;
struct DrawItem;

// OpenGL 3.3 core through libepoxy. Needs a current context; `present` swaps the window's buffers.
// Meshes and textures are uploaded on first use and again when their version changes; GPU copies of
// objects that have been freed are released every few hundred frames, and so are those of textures that can
// make their pixels again and have not been drawn for a while.
class GlRenderBackend : public RenderBackend {
public:
    using PresentFn = std::function<void()>;

    static Result<std::unique_ptr<GlRenderBackend>> Create(PresentFn present);
    ~GlRenderBackend() override;

    bool draws() const override { return true; }
    std::string name() const override;
    void BeginFrame(int width, int height) override;
    void ClearFrame(const Color& color) override;
    bool SetVeil(const Color& veil) override;
    void DrawView(const RenderQueue& queue, const SceneLighting& lighting, RenderTexture* target) override;
    void DrawUi(const UiDrawList& list, int width, int height) override;
    TexturePtr ReadFrame() override;
    void Present() override;
    void Finish() override;
    FrameStats frameStats() const override { return stats_; }
    void MakeResident(const TexturePtr& texture, bool mipmaps) override;

    // Frames a texture with a pixel source may go undrawn before its GPU copy is let go (ten seconds at 60 Hz:
    // long enough for a level's choice panels to share a clothing atlas, short enough that counted-up numbers
    // and past levels' texts do not pile up).
    static constexpr int64_t IdleFramesBeforeRelease = 600;

    size_t uploadedMeshCount() const { return meshes_.size(); }
    size_t uploadedTextureCount() const { return textures_.size(); }

private:
    explicit GlRenderBackend(PresentFn present);
    Status Init();

    struct SceneProgram {
        uint32_t id = 0;
        int model = -1, viewProj = -1, normalMatrix = -1, color = -1, uvTransform = -1, lightDir = -1,
            lightColor = -1, ambient = -1, lit = -1, twoSided = -1, cameraPos = -1, fogColor = -1, fog = -1,
            tex = -1, veil = -1;
    };
    struct SkyProgram {
        uint32_t id = 0;
        int viewProj = -1, top = -1, horizon = -1, bottom = -1, exponent = -1, veil = -1;
    };
    struct UiProgram {
        uint32_t id = 0;
        int screen = -1, tex = -1;
    };
    struct GpuMesh {
        std::weak_ptr<Mesh> owner;
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
    };
    struct GpuTexture {
        std::weak_ptr<Texture> owner;
        uint32_t id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUse = 0;  // frame of the last draw
        bool mipmapped = false;
    };
    struct Target {
        uint32_t fbo = 0, color = 0, depth = 0;
    };

    const GpuMesh& MeshFor(const MeshPtr& mesh);
    // Uploads when needed and binds; `mipmaps` when the draw samples them (made on the GPU the first time).
    uint32_t TextureFor(const TexturePtr& texture, bool mipmaps);
    void BuildMipmaps(GpuTexture& g, const Texture& texture);
    const Target& TargetFor(int width, int height);
    void SetViewUniforms(const SceneProgram& program, const CameraView& view, const SceneLighting& lighting);
    void DrawItems(const RenderQueue& queue, size_t begin, size_t end, const glm::vec4& fog, bool veiled);
    void DrawSky(const RenderQueue& queue, const SceneLighting& lighting, const Color& veil);
    // A colour of the frame as it shows under the veil.
    Color Veiled(const Color& c) const;
    void ReleaseFreed();

    void WarmMipmapGeneration();

    PresentFn present_;
    int mipmapsWarmed_ = 0;  // sizes asked for so far (WarmMipmapGeneration)
    SceneProgram scene_[4];  // untextured, textured, and the two under a veil
    SkyProgram sky_;
    UiProgram ui_[3];  // untextured, textured, text coverage
    MeshPtr skyDome_;
    uint32_t white_ = 0;
    uint32_t dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
    uint32_t uiVao_ = 0, uiVbo_ = 0;
    uint32_t baseLevelSampler_ = 0;  // bilinear from the base level, for interface textures at full size
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::map<std::pair<int, int>, Target> targets_;
    int frameWidth_ = 1, frameHeight_ = 1;
    int64_t frames_ = 0;
    FrameStats stats_;
    Color veil_ = Color::Clear();  // laid over what the frame's views draw, until the next BeginFrame
};

}  // namespace Engine
