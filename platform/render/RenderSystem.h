#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace Engine {

struct UiDrawList;

// The render step of the frame: every camera by depth (render-texture cameras first), then the interface
// overlay, then present. With a backend that does not draw it does nothing at all.
class RenderSystem : public EngineSystem {
public:
    using UiProvider = std::function<const UiDrawList*()>;

    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    RenderBackend& backend() { return *backend_; }
    bool draws() const { return backend_->draws(); }
    void SetUiProvider(UiProvider provider) { ui_ = std::move(provider); }

    void Render() override;
    // Draws the current state without presenting it.
    void DrawFrame();
    // Draws the current state and reads it back, top row first; null when the backend does not draw.
    TexturePtr CaptureFrame();
    int64_t framesDrawn() const { return framesDrawn_; }

    // The current world's render system, or null.
    static RenderSystem* Current();

private:
    std::unique_ptr<RenderBackend> backend_;
    UiProvider ui_;
    int64_t framesDrawn_ = 0;
};

// Adds the render system (and the animation system, if missing) to a world.
RenderSystem& InstallRenderSystem(World& world, std::unique_ptr<RenderBackend> backend,
                                  RenderSystem::UiProvider ui = {});

// Where an object picture is taken from. With `frame` the camera looks along viewDirection at the middle of
// the object's bounds from far enough to fit it; otherwise cameraPosition and cameraRotation are used.
struct ObjectShot {
    bool frame = true;
    glm::vec3 viewDirection{0.0f, 0.0f, 1.0f};  // default: from the front, looking towards +Z
    float padding = 1.1f;
    glm::vec3 cameraPosition{0.0f, 1.0f, -4.0f};
    glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 30.0f;
    Color background = Color::Clear();
};

// A picture of one object tree (for clothing thumbnails), lit like the scene but without sky or fog. The
// root may be inactive. Without a drawing backend it returns a plain grey texture of the same size.
TexturePtr RenderObjectToTexture(GameObject& root, int width, int height, const ObjectShot& shot = {});
// What the renderers of a tree cover, or nothing when none of them has geometry.
std::optional<Bounds> HierarchyBounds(GameObject& root);

struct HapticPulse;
struct UiBatch;
// The colour of a plain quad over the whole window (or more) that opens the interface's first batch, drawn
// as two triangles: what SetVeil can lay over the scene instead; nothing when the list opens otherwise.
std::optional<Color> FullWindowVeil(const UiDrawList& list, float width, float height);
// The glow drawn along the window's edges while a haptic plays (pixels, origin top-left).
UiBatch HapticEdgeBatch(const HapticPulse& pulse, float width, float height);

}  // namespace Engine
