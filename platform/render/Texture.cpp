/*
 * Makes textures whose pixels wait until wanted: Deferred stores only the size and a source, and
 * LoadPixels runs that source.
 */
#include "platform/render/Texture.h"

namespace Engine {

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::string name,
                                           std::function<bool(Texture&)> source) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->name = std::move(name);
    texture->readable = false;
    texture->pixelSource = std::move(source);
    return texture;
}

bool Texture::LoadPixels() {
    const size_t want = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    if (want > 0 && rgba.size() >= want) return true;
    if (want == 0 || !pixelSource || !TexturePixels::Needed()) return false;
    // A source that claims success but leaves too few bytes counts as failed, and its partial
    // output is dropped.
    if (!pixelSource(*this) || rgba.size() < want) {
        DropPixels();
        return false;
    }
    return true;
}

}  // namespace Engine
