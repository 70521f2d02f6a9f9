#pragma once

#include <nlohmann/json.hpp>

#include "game/content/characters/Wardrobe.h"

namespace RrContent {

inline constexpr int LevelAssetCount = 5;

// The whole wardrobe: every variation of every concept, for the player's and the opponent's templates.
Core::Content::Wardrobe BuildCatalogue();
// Level asset k (1-based) in the level file format, naming variations of the catalogue.
nlohmann::json BuildLevelAsset(int k);

}  // namespace RrContent
