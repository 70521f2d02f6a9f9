/*
 * Builds a clip whose frames are sprites cut from one sheet texture, numbered left to right and
 * then top to bottom. Load() reads a JSON descriptor, checks its keys, opens the sheet beside it
 * and hands over to FromSheet(), which checks the numbers against the sheet and creates the
 * frames. Problems found by these checks come back as a failed Result with a message, and Load()
 * puts the descriptor's path in front of those it finds after reading the file.
 */
#include "platform/ui/VideoClip.h"

#include <cmath>

#include "platform/app/Screenshot.h"
#include "platform/data/Resources.h"

namespace Engine {

Result<std::shared_ptr<VideoClip>> VideoClip::FromSheet(TexturePtr sheet, int frameWidth, int frameHeight,
                                                        int frameCount, float frameRate, std::string name) {
    using R = Result<std::shared_ptr<VideoClip>>;
    // The size is needed for the grid and as the divisor of the texture coordinates below.
    if (!sheet || sheet->width <= 0 || sheet->height <= 0) return R::Fail("the clip has no sheet");
    if (frameWidth <= 0 || frameHeight <= 0 || frameCount <= 0)
        return R::Fail("frameWidth, frameHeight and frameCount must be positive");
    // Written as a negated comparison so that NaN is refused too.
    if (!(frameRate > 0.0f) || !std::isfinite(frameRate) || frameRate > 240.0f)
        return R::Fail("frameRate must be above 0 and at most 240");
    // Whole cells only: a 1000x800 sheet with 300x200 frames has 3 columns and 4 rows, and the 100
    // pixels left over on the right go unused.
    const int columns = sheet->width / frameWidth;
    const int rows = sheet->height / frameHeight;
    // The product is taken as long long so it cannot overflow int. The grid may have spare cells:
    // 12 cells accept 10 frames but not 13.
    if (columns <= 0 || rows <= 0 || static_cast<long long>(columns) * rows < frameCount)
        return R::Fail("a " + std::to_string(sheet->width) + "x" + std::to_string(sheet->height) +
                       " sheet does not hold " + std::to_string(frameCount) + " frames of " +
                       std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
    auto clip = std::make_shared<VideoClip>();
    clip->name = name.empty() ? sheet->name : std::move(name);
    clip->sheet = sheet;
    clip->frameWidth = frameWidth;
    clip->frameHeight = frameHeight;
    clip->frameCount = frameCount;
    clip->frameRate = frameRate;
    const auto w = static_cast<float>(sheet->width), h = static_cast<float>(sheet->height);
    for (int i = 0; i < frameCount; ++i) {
        auto frame = std::make_shared<Sprite>();
        frame->name = clip->name + "#" + std::to_string(i);
        // All frames share the one texture and differ only in their coordinates.
        frame->texture = sheet;
        // In that 3-column sheet frame 4 sits at column 1, row 1, so x = 300 and y = 200; u runs
        // from 0.3 to 0.6 and v from 0.25 to 0.5.
        const int x = (i % columns) * frameWidth, y = (i / columns) * frameHeight;
        frame->u0 = static_cast<float>(x) / w;
        frame->u1 = static_cast<float>(x + frameWidth) / w;
        frame->v0 = static_cast<float>(y) / h;
        frame->v1 = static_cast<float>(y + frameHeight) / h;
        clip->frames_.push_back(std::move(frame));
    }
    return R::Ok(std::move(clip));
}

Result<std::shared_ptr<VideoClip>> VideoClip::Load(std::string_view assetPath) {
    using R = Result<std::shared_ptr<VideoClip>>;
    auto asset = Resources::Load(assetPath);
    if (!asset) return R::Fail(asset.error());
    const std::string where = asset->path.string();
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and fails the next check.
    nlohmann::json doc = nlohmann::json::parse(asset->text, nullptr, false);
    if (!doc.is_object()) return R::Fail(where + ": not a JSON object");
    const auto number = [&doc](const char* key) { return doc.contains(key) && doc[key].is_number(); };
    if (!doc.contains("sheet") || !doc["sheet"].is_string()) return R::Fail(where + ": key 'sheet': expected a file name");
    // The types are checked first because get<>() below throws on a mismatch. Ranges are left to
    // FromSheet().
    for (const char* key : {"frameWidth", "frameHeight", "frameCount", "frameRate"})
        if (!number(key)) return R::Fail(where + ": key '" + key + "': expected a number");
    const std::filesystem::path sheetName = doc["sheet"].get<std::string>();
    // Only a file next to the descriptor: the descriptor must not point anywhere else on the disk.
    if (sheetName.empty() || sheetName.has_parent_path() || sheetName == "." || sheetName == "..")
        return R::Fail(where + ": key 'sheet': expected a plain file name next to the descriptor");
    // Decoded when first drawn and kept on the GPU only: a clip is just played.
    auto sheet = Screenshot::OpenPng(asset->path.parent_path() / sheetName);
    if (!sheet) return R::Fail(where + ": " + sheet.error());
    auto clip = FromSheet(*sheet, doc["frameWidth"].get<int>(), doc["frameHeight"].get<int>(),
                          doc["frameCount"].get<int>(), doc["frameRate"].get<float>(),
                          std::filesystem::path(std::string(assetPath)).filename().string());
    if (!clip) return R::Fail(where + ": " + clip.error());
    return clip;
}

// Writes the same five keys that Load() requires. sheetFile must be a plain file name, or Load()
// refuses the descriptor.
nlohmann::json VideoClip::Descriptor(const std::string& sheetFile) const {
    return {{"sheet", sheetFile},
            {"frameWidth", frameWidth},
            {"frameHeight", frameHeight},
            {"frameCount", frameCount},
            {"frameRate", frameRate}};
}

}  // namespace Engine
