/*
 * Lists the game features that can ask for a rewarded video and turns each into a fixed analytics
 * name.
 */
#pragma once

#include <string_view>

namespace TavikSdk::Api::Enums {

// Which game feature asked for a rewarded video; its name goes to analytics.
enum class RewardedSource {
    Dummy = 0,
    LevelEndMultiplier = 1,
    KeepItRareUI = 2,
    KeepItShop = 3,
    ConceptUnlock = 4,
    Revenge = 5,
};

// The views point at string literals, so they stay valid for the whole run. Renaming a literal
// changes the name reported.
constexpr std::string_view ToString(RewardedSource source) {
    switch (source) {
        case RewardedSource::Dummy:
            return "Dummy";
        case RewardedSource::LevelEndMultiplier:
            return "LevelEndMultiplier";
        case RewardedSource::KeepItRareUI:
            return "KeepItRareUI";
        case RewardedSource::KeepItShop:
            return "KeepItShop";
        case RewardedSource::ConceptUnlock:
            return "ConceptUnlock";
        case RewardedSource::Revenge:
            return "Revenge";
    }
    // Reached only by a value outside the enumerators, such as a cast from 6.
    return "Unknown";
}

}  // namespace TavikSdk::Api::Enums
