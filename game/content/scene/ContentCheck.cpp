/*
 * Runs the content checks one after another and stops at the first failure, handing its message
 * back as the status. Texts, levels, wardrobe, names and shop go through their own loaders, while
 * the two picture indexes are walked here entry by entry. Each atlas entry must have a file name
 * and well-formed sprite rectangles before its file is opened and its PNG chunks are stepped
 * through. Pixels are not decoded, and chunk checksums are not compared.
 */
#include "game/content/scene/ContentCheck.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content/characters/Wardrobe.h"
#include "game/content/scene/GameScene.h"
#include "game/content/screens/ShopScreens.h"
#include "game/data/DataManager.h"
#include "game/data/LevelObject.h"
#include "game/data/UsernamePool.h"
#include "game/shop/ShopCatalogue.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/ui/StringTable.h"

namespace Core::Content {
namespace {

uint32_t BigEndian(const unsigned char* bytes) {
    // Each byte is widened before its shift, so a high first byte cannot land in the sign bit of
    // an int. Bytes 00 00 01 02 give 258.
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

Engine::Status CheckLevels() {
    for (int n = 1; n <= Managers::DataManager::LevelAssetCount; ++n)
        if (auto level = Models::LevelObject::Load("Data/Levels/Level" + std::to_string(n)); !level)
            return Engine::Status::Fail(level.error());
    return Engine::Status::Ok();
}

Engine::Status CheckPictures(std::string_view indexPath) {
    auto asset = Engine::Resources::Load(indexPath);
    if (!asset) return Engine::Status::Fail(asset.error());
    const std::string index = asset->path.string();
    auto json = Engine::Json::Parse(asset->text, index);
    if (!json) return Engine::Status::Fail(json.error());
    // The order matters: indexing a const JSON object by an absent key is undefined, so contains
    // must come before the lookup. An empty list passes.
    if (!json->is_object() || !json->contains("atlases") || !(*json)["atlases"].is_array())
        return Engine::Status::Fail(index + ": key 'atlases': expected the list of picture atlases");
    const nlohmann::json& atlases = (*json)["atlases"];
    for (size_t i = 0; i < atlases.size(); ++i) {
        const nlohmann::json& atlas = atlases[i];
        const std::string key = fmt::format("atlases[{}]", i);
        if (!atlas.is_object() || !atlas.contains("file") || !atlas["file"].is_string() ||
            atlas["file"].get<std::string>().empty())
            return Engine::Status::Fail(
                fmt::format("{}: key '{}.file': expected the picture's file name", index, key));
        if (!atlas.contains("sprites") || !atlas["sprites"].is_object())
            return Engine::Status::Fail(
                fmt::format("{}: key '{}.sprites': expected the sprites by name", index, key));
        // Only the shape is checked: four numbers of any value, not compared with the picture's
        // size. An atlas with no sprites passes.
        for (const auto& [name, rect] : atlas["sprites"].items())
            if (!rect.is_array() || rect.size() != 4 || !rect[0].is_number() || !rect[1].is_number() ||
                !rect[2].is_number() || !rect[3].is_number())
                return Engine::Status::Fail(
                    fmt::format("{}: key '{}.sprites.{}': expected [x, y, width, height]", index, key, name));
        // Where the picture loader looks for it.
        const std::filesystem::path path = Engine::Resources::Root() / atlas["file"].get<std::string>();
        // The picture's own error comes first, then the index and key that named it, so one
        // message leads to both files.
        if (auto png = CheckPngStructure(path); !png)
            return Engine::Status::Fail(
                fmt::format("{} (named by {} key '{}.file')", png.error(), index, key));
    }
    return Engine::Status::Ok();
}

}  // namespace

Engine::Status CheckPngStructure(const std::filesystem::path& file) {
    auto read = Engine::Resources::ReadFile(file);
    if (!read) return Engine::Status::Fail(file.string() + ": " + read.error());
    const std::string& bytes = read.value();
    const auto fail = [&](std::string_view why) {
        return Engine::Status::Fail(file.string() + ": " + std::string(why));
    };
    static constexpr std::array<unsigned char, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The size test comes first, so a shorter file is never read past its end.
    if (bytes.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), data))
        return fail("not a PNG picture");
    size_t at = Signature.size();
    bool first = true;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = BigEndian(data + at);
        const std::string type(bytes, at + 4, 4);
        // The loop condition keeps the first subtraction from wrapping, and testing length first
        // protects the second. The last 4 bytes are the chunk's checksum. In a 45-byte file with a
        // 13-byte chunk at 8, 29 bytes follow its length and type, leaving 16 after the data.
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
            return fail(fmt::format("the {} chunk runs past the end of the file (cut short?)", type));
        // Width and height are the first two 4-byte fields of the data, so length is tested before
        // they are read.
        if (first &&
            (type != "IHDR" || length < 8 || BigEndian(data + at + 8) == 0 || BigEndian(data + at + 12) == 0))
            return fail("no picture header with a size");
        // Bytes after the end chunk are not looked at.
        if (type == "IEND") return Engine::Status::Ok();
        first = false;
        // The 12 covers length, type and checksum: from 8, a 13-byte chunk leads to 33.
        at += 12 + length;
    }
    return fail("the picture has no end (cut short?)");
}

Engine::Status CheckContent() {
    if (auto texts = Engine::StringTable::Load(StringsTablePath); !texts) return texts;
    if (auto levels = CheckLevels(); !levels) return levels;
    if (auto wardrobe = Wardrobe::LoadShared(); !wardrobe) return wardrobe;
    if (auto names = Utility::UsernamePool::CheckNamesAsset(); !names) return names;
    if (auto shop = Data::ShopCatalogue::Load(); !shop) return Engine::Status::Fail(shop.error());
    if (auto shopPictures = CheckPictures(ShopScreens::PictureIndexPath); !shopPictures) return shopPictures;
    return CheckPictures(Wardrobe::PictureIndexPath);
}

}  // namespace Core::Content
