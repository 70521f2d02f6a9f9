/*
 * Clamps both sides to at least 1, so a 0 by 256 request allocates 1 by 256.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace Engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      texture_(std::make_shared<Texture>(width_, height_)) {
    texture_->name = "RenderTexture";
}

}  // namespace Engine
