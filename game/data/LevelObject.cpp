#include "game/data/LevelObject.h"

#include "platform/data/Resources.h"

namespace Core::Models {
namespace {

// Interim form: only the template's name is read.
void ReadOutfitName(const nlohmann::json& json, std::string_view key, OutfitTemplate& field,
                    Engine::JsonErrors& errors) {
    if (!json.contains(key) || json.at(std::string(key)).is_null()) {
        errors.Add(key, "missing; expected the name of an outfit template");
        return;
    }
    if (Engine::Json::Read(json, key, field.name, errors) && field.name.empty())
        errors.Add(key, "empty; expected the name of an outfit template");
}

}  // namespace

void ReadJson(const nlohmann::json& json, LevelObject& level, Engine::JsonErrors& errors) {
    if (!json.is_object()) {
        errors.Add("", "expected a JSON object, got " + Engine::Json::Detail::Describe(json));
        return;
    }
    Engine::Json::Read(json, "id", level.id, errors);
    ReadOutfitName(json, "myOutfit", level.myOutfit, errors);
    ReadOutfitName(json, "aiOutfit", level.aiOutfit, errors);
}

Engine::Result<LevelObject> LevelObject::Load(std::string_view path) {
    using R = Engine::Result<LevelObject>;
    auto asset = Engine::Resources::Load(path);
    if (!asset) return R::Fail(asset.error());
    auto json = Engine::Json::Parse(asset->text, asset->path.string());
    if (!json) return R::Fail(json.error());
    if (!json->is_object())
        return R::Fail(asset->path.string() +
                       ": expected a JSON object with \"myOutfit\" and \"aiOutfit\", got " +
                       Engine::Json::Detail::Describe(*json));
    LevelObject level;
    Engine::JsonErrors errors(asset->path.string());
    ReadJson(*json, level, errors);
    if (errors.Any()) return R::Fail(errors.Text());
    return R::Ok(std::move(level));
}

}  // namespace Core::Models
