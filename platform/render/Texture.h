#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace Engine {

// Whether this process ever looks at texture pixels. A headless game run draws nothing, so it turns them
// off: decoders and painters then hand out textures of the right size with no pixels (empty `rgba`) and skip
// the work of making them. Windows, tools and tests keep them.
class TexturePixels {
public:
    static bool Needed() { return needed_; }
    static void SetNeeded(bool needed) { needed_ = needed; }

private:
    static inline bool needed_ = true;
};

// CPU-side RGBA8 pixels (row 0 at the top). The GL backend uploads on first use and again whenever
// `version` changes; headless runs never upload. Without TexturePixels::Needed() `rgba` stays empty.
// A texture only drawn need not keep its pixels: with `readable` off the backend drops `rgba` once it is on
// the GPU, and with a `pixelSource` the pixels are only made when something first needs them (and made
// again if the GPU copy is let go).
class Texture {
public:
    Texture() = default;
    Texture(int w, int h)
        : width(w),
          height(h),
          rgba(TexturePixels::Needed() ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0, 0) {}

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 1;  // bump after changing pixels
    bool filterLinear = true;
    // Off for pictures nobody reads back: their CPU pixels are dropped after the upload.
    bool readable = true;
    // Fills `rgba` (width x height x 4) when it is empty and pixels are wanted; false when it cannot (it
    // logs why). Set on textures that can be made again from a file or a painter.
    std::function<bool(Texture&)> pixelSource;

    // Backend-owned GPU handle; 0 until uploaded.
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

    void MarkChanged() { ++version; }
    bool hasPixels() const { return !rgba.empty(); }
    // A texture of the size that only draws, whose pixels `source` makes when they are first wanted.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::string name,
                                             std::function<bool(Texture&)> source);

    // The pixels, made by the source first if they are not here: true when `rgba` holds them all.
    bool LoadPixels();
    // Lets the CPU copy go (the GPU holds it, or the source can make it again).
    void DropPixels() { std::vector<uint8_t>().swap(rgba); }
};

using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture, as the interface and world sprites use it.
struct Sprite {
    std::string name;
    TexturePtr texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top edge
    // Set when, drawn as a nine-slice, its centre is one colour: every texel the centre reads, the ring round
    // it that filtering reaches included. The interface then paints the centre plain, reading no texture.
    std::optional<Color> flatCenter;
    static std::shared_ptr<Sprite> FromTexture(TexturePtr t, std::string name = {}) {
        auto s = std::make_shared<Sprite>();
        s->name = name.empty() && t ? t->name : std::move(name);
        s->texture = std::move(t);
        return s;
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
