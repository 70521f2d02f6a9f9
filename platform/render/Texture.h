#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

    // Backend-owned GPU handle; 0 until uploaded.
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

    void MarkChanged() { ++version; }
    bool hasPixels() const { return !rgba.empty(); }
};

using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture, as the interface and world sprites use it.
struct Sprite {
    std::string name;
    TexturePtr texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top edge
    static std::shared_ptr<Sprite> FromTexture(TexturePtr t, std::string name = {}) {
        auto s = std::make_shared<Sprite>();
        s->name = name.empty() && t ? t->name : std::move(name);
        s->texture = std::move(t);
        return s;
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
