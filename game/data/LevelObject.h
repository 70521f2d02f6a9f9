#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/OutfitTemplate.h"
#include "platform/core/Result.h"
#include "platform/data/Json.h"

namespace Core::Models {

// One level asset: the player's and the opponent's model templates with their wardrobe trees.
struct LevelObject {
    int id = 0;     // set to the player's level id on every load, not the asset's number
    int asset = 0;  // the asset's number k of "Data/Levels/Level<k>", set on load
    OutfitTemplate myOutfit;
    OutfitTemplate aiOutfit;

    // The asset at a resource path such as "Data/Levels/Level3"; errors name the file and the key.
    static Engine::Result<LevelObject> Load(std::string_view path);
};

// Exact names as ToString writes them.
std::optional<ClothingType> ClothingTypeFromName(std::string_view name);

// Both outfits are required, each with its full wardrobe tree; "id", when present, must be an integer.
void ReadJson(const nlohmann::json& json, LevelObject& level, Engine::JsonErrors& errors);

}  // namespace Core::Models
