#pragma once

#include <memory>

#include "platform/render/Texture.h"

namespace Engine {

// An off-screen colour target. A camera aimed at it draws there instead of the window, and after each
// such frame `texture` holds a CPU copy of the pixels (with the null backend it stays a blank texture).
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const TexturePtr& texture() const { return texture_; }

private:
    int width_;
    int height_;
    TexturePtr texture_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace Engine
