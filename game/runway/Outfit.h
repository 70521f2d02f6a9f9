#pragma once

#include <string>
#include <vector>

#include "game/core/ChoiceCorrectness.h"
#include "game/core/ClothingType.h"
#include "game/core/ConceptType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Core::Models {

class Personality;

// Kept for the data format; they carry nothing.
struct OutfitPartCombinations {};
struct Combination {};

// A runway model's wardrobe: clothing variations per concept, per level layout and per clothing piece, the
// piece being dressed, and how good each committed choice was. Also makes the opponent's choice.
class Outfit : public Engine::Component {
public:
    struct Variation {
        Engine::Ref<Engine::GameObject> mesh;  // a skinned mesh object under the model
        // The mesh object's name: also the clothing picture's name. Good unless it contains "wrong".
        std::string GetName() const;
        bool LooksGood() const;
    };
    struct Clothing {
        ClothingType clothingType = ClothingType::Hair;
        std::vector<Variation> variations;
    };
    struct Level {
        std::vector<Clothing> clothes;  // piece i is offered at platform i
    };
    struct Concept {
        ConceptType conceptType = ConceptType::NightClub;
        std::vector<Level> levels;
    };

    static constexpr int CombinationCount = 4;

    std::vector<Concept> concepts;
    Engine::Ref<Engine::Transform> headTransform;
    int currentClothingIndex = -1;
    ChoiceCorrectness currentChosenClothingGoodness = ChoiceCorrectness::Empty;
    // Name of the variation behind currentChosenClothingGoodness; empty for an empty choice (for the trace).
    std::string currentChosenVariationName;
    std::vector<ChoiceCorrectness> chosenClothesGoodnessList;
    int nonSelectedOutfitCount = 0;
    int firstClothingVariationIndex = 0;
    Engine::Ref<Engine::GameObject> sparkleParticle;
    // A grey puff instead of the gold sparkles: a wrong pick looks wrong at once, not only on the podium.
    Engine::Ref<Engine::GameObject> wrongChoiceParticle;

    int GetCurrentClothingIndex() const { return currentClothingIndex; }
    const std::vector<ChoiceCorrectness>& GetChosenClothGoodnessList() const {
        return chosenClothesGoodnessList;
    }
    int GetNonSelectedOutfitCount() const { return nonSelectedOutfitCount; }
    int GetCombinationCount() const { return CombinationCount; }

    void OpenNextCombinForUI();
    void ChangeClothing(const Engine::SpritePtr& selectedSprite);
    void SelectRandomCombination(const Engine::SpritePtr& selectedSprite);
    void AddCurrentClothingGoodnessToList();
    int GetWrongSelectedClothingCount() const;
    std::vector<ClothingType> GetCurrentClothingTypes() const;
    std::string GetWornAccessoryType() const;
    int GetIndexForLevelOfConcept(ConceptType conceptType) const;
    void PlaySparkleParticle();
    // The reaction to the pick just committed: gold sparkles, or the grey puff for a wrong one.
    void PlayChoiceReaction();
    void PlaySound();
    void ChangeModel() {}
    void EnableEffect() {}
    void DisableEffect() {}

    // The piece at currentClothingIndex of the current concept's layout; null when there is none.
    Clothing* CurrentClothing();

private:
    // The layout of the current concept played this time; null when the outfit has no such concept.
    const Level* CurrentLevel() const;
    Personality* OwnPersonality() const;
};

}  // namespace Core::Models
