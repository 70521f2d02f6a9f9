#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace Engine {

class RenderQueue;
struct UiDrawList;

// The light, fog and sky a frame is drawn with, read once from the scene.
struct SceneLighting {
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor = Color::Black();            // already times intensity; black when there is no light
    Color ambient = Color(0.35f, 0.36f, 0.4f);
    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    Color fogColor;
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    MaterialPtr skybox;

    static SceneLighting FromScene();
};

// What one frame asked of the GPU, counted from BeginFrame: the figures a frame budget is read against.
struct FrameStats {
    int draws = 0;          // draw calls: scene, sky and interface
    int64_t triangles = 0;  // triangles sent
    int uiDraws = 0;        // of the draws, the interface's
    double uiPixels = 0.0;  // interface pixels blended, every overlap counted again
};

// Where frames go. The GL backend draws into the window; the null backend draws nothing, so headless runs
// keep every component working without a GPU.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual bool draws() const = 0;
    virtual std::string name() const = 0;

    // Starts a frame of the window's size; what was there before is undefined until drawn or cleared.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void ClearFrame(const Color& color) = 0;
    // Until the next BeginFrame, the frame's clears and its views (not those drawn into a target) come out as
    // though `veil` (its alpha the amount) were then blended over the whole window: a full-window dim under
    // the interface, without a pass over every pixel. False, and nothing changes, where the backend cannot.
    virtual bool SetVeil(const Color& veil) {
        (void)veil;
        return false;
    }
    // One camera's draws, into the frame or, when target is set, into it (its texture then holds the pixels).
    virtual void DrawView(const RenderQueue& queue, const SceneLighting& lighting, RenderTexture* target) = 0;
    // The interface overlay, in window pixels with the origin top-left.
    virtual void DrawUi(const UiDrawList& list, int width, int height) = 0;
    // What was drawn since BeginFrame, top row first; null when nothing can be read.
    virtual TexturePtr ReadFrame() = 0;
    virtual void Present() = 0;
    // Waits until the GPU has done everything asked of it (benchmarks, captures).
    virtual void Finish() {}
    // The frame drawn since the last BeginFrame; zeros for a backend that does not draw.
    virtual FrameStats frameStats() const { return {}; }
    // Puts a texture on the GPU ahead of its first draw, as that draw would (with its mipmaps when the draw
    // will shrink it), so that the frame which first shows it does not pay for the upload. It counts as a
    // draw: a texture that then goes unseen is let go like any idle one.
    virtual void MakeResident(const TexturePtr& /*texture*/, bool /*mipmaps*/) {}
};

}  // namespace Engine
