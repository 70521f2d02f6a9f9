#pragma once

#include <vector>

#include "game/flow/ClothingType.h"
#include "platform/core/Component.h"

namespace Core::Models {

// Placeholder for the model's wardrobe until the outfit trees arrive: a fixed set of four clothing pieces,
// so the runway and the choice count already have their real shape.
class Outfit : public Engine::Component {
public:
    static constexpr int CombinationCount = 4;

    std::vector<ClothingType> clothingTypes{ClothingType::Hair, ClothingType::Top, ClothingType::Bottom,
                                            ClothingType::Shoes};

    // The clothing types chosen on this level's platforms, in runway order.
    std::vector<ClothingType> GetCurrentClothingTypes() const { return clothingTypes; }
    int GetCombinationCount() const { return CombinationCount; }
};

}  // namespace Core::Models
