/*
 * Turns a JSON asset into a parsed document for the GetDataFromFile template. A load or parse
 * failure is logged here and becomes an empty optional. On success the asset's own path travels
 * with the document, so field errors found later can name the file.
 */
#include "game/data/FileReader.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace OVRA::Utils {

std::string FileReader::AssetPath(std::string_view filename, std::string_view folder) {
    std::string name(filename);
    // Each pass searches from the start again, so a ".json" formed by an erase goes too:
    // "a.js.jsonon" becomes "a.json", then "a".
    for (size_t at; (at = name.find(".json")) != std::string::npos;) name.erase(at, 5);
    return (std::filesystem::path(folder) / name).string();
}

std::optional<std::pair<nlohmann::json, std::string>> FileReader::LoadJson(std::string_view filename,
                                                                           std::string_view folder) {
    auto asset = Engine::Resources::Load(AssetPath(filename, folder));
    if (!asset) {
        Engine::Log::Info("<color=red>ERROR</color> occured - " + asset.error());
        return std::nullopt;
    }
    auto json = Engine::Json::Parse(asset->text, asset->path.string());
    if (!json) {
        LogJsonError(json.error());
        return std::nullopt;
    }
    return std::make_pair(std::move(json).value(), asset->path.string());
}

void FileReader::LogJsonError(std::string_view message) {
    Engine::Log::Info(std::string("<color=red>JSON ERROR</color> occured - ").append(message));
}

}  // namespace OVRA::Utils
