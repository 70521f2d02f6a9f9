#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/render/Texture.h"

namespace Engine {

// A short looping clip: its frames laid out left to right, top to bottom in one sprite sheet, played at a
// fixed frame rate. Good for a few seconds of small picture; there is no sound and no streaming.
//
// On disk a clip is a descriptor "<path>.json" beside its sheet:
//   {"sheet": "BannerClip.png", "frameWidth": 192, "frameHeight": 192, "frameCount": 16, "frameRate": 12}
class VideoClip {
public:
    std::string name;
    TexturePtr sheet;
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 0;
    float frameRate = 0.0f;

    // Frames cut from the sheet; every frame shares the sheet's texture.
    const std::vector<SpritePtr>& frames() const { return frames_; }
    float length() const { return frameRate > 0.0f ? static_cast<float>(frameCount) / frameRate : 0.0f; }

    // The sheet must hold frameCount frames of the given size; fails naming what does not fit.
    static Result<std::shared_ptr<VideoClip>> FromSheet(TexturePtr sheet, int frameWidth, int frameHeight,
                                                        int frameCount, float frameRate, std::string name = {});
    // By asset path without extension ("Tavik/CrossPromo/BannerClip"), through Resources: paths leaving the
    // assets root are refused, and the sheet must be a plain file name next to the descriptor.
    static Result<std::shared_ptr<VideoClip>> Load(std::string_view assetPath);
    // The descriptor's fields, for tools that write clips.
    nlohmann::json Descriptor(const std::string& sheetFile) const;

private:
    std::vector<SpritePtr> frames_;
};

using VideoClipPtr = std::shared_ptr<VideoClip>;

}  // namespace Engine
