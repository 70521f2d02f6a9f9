#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/data/Json.h"

namespace Core::Models {

// One level layout. The outfit trees are not in the game yet, so the two outfits are the names of their
// templates as the level asset gives them.
struct LevelObject {
    int id = 0;  // set to the player's level id on every load, not the asset's number
    std::string myOutfit;
    std::string aiOutfit;

    // The asset at a resource path such as "Data/Levels/Level3"; errors name the file and the key.
    static Engine::Result<LevelObject> Load(std::string_view path);
};

// Both outfit names are required and non-empty; "id", when present, must be an integer.
void ReadJson(const nlohmann::json& json, LevelObject& level, Engine::JsonErrors& errors);

}  // namespace Core::Models
