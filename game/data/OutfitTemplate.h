#pragma once

#include <string>
#include <vector>

#include "game/core/ClothingType.h"
#include "game/core/ConceptType.h"

namespace Core::Models {

// A model template as a level asset names it: which variation meshes the model carries, per concept, per
// level layout and per clothing piece. The meshes themselves come from the wardrobe catalogue by name.
struct OutfitTemplate {
    struct Variation {
        std::string mesh;  // the mesh object's name, which is also the clothing picture's name
    };
    struct Clothing {
        ClothingType clothingType = ClothingType::Hair;
        std::vector<Variation> variations;
    };
    struct Level {
        std::vector<Clothing> clothes;  // in runway order
    };
    struct Concept {
        ConceptType conceptType = ConceptType::NightClub;
        std::vector<Level> levels;
    };

    std::string name;  // e.g. "PlayerOutfit1"
    std::vector<Concept> concepts;
};

}  // namespace Core::Models
