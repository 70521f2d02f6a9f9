/*
 * Fills the backend interface with calls that ignore their arguments, so a frame can run from
 * BeginFrame to Present with no output; ReadFrame returns null, which its callers must allow for.
 */
#pragma once

#include "platform/render/RenderBackend.h"

namespace Engine {

// Draws nothing. Render-to-texture targets keep their blank textures.
class NullRenderBackend : public RenderBackend {
public:
    bool draws() const override { return false; }
    std::string name() const override { return "null"; }
    void BeginFrame(int, int) override {}
    void ClearFrame(const Color&) override {}
    void DrawView(const RenderQueue&, const SceneLighting&, RenderTexture*) override {}
    void DrawUi(const UiDrawList&, int, int) override {}
    TexturePtr ReadFrame() override { return nullptr; }
    void Present() override {}
};

}  // namespace Engine
