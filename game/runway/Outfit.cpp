#include "game/runway/Outfit.h"

#include "platform/core/GameObject.h"

namespace Core::Models {

std::string Outfit::Variation::GetName() const {
    return mesh ? mesh->name : std::string();
}

bool Outfit::Variation::LooksGood() const {
    return GetName().find("wrong") == std::string::npos;
}

void Outfit::OpenNextCombinForUI() {}
void Outfit::ChangeClothing(const Engine::SpritePtr&) {}
void Outfit::SelectRandomCombination(const Engine::SpritePtr&) {}
void Outfit::AddCurrentClothingGoodnessToList() {}
int Outfit::GetWrongSelectedClothingCount() const {
    return 0;
}
std::vector<ClothingType> Outfit::GetCurrentClothingTypes() const {
    return {ClothingType::Hair, ClothingType::Top, ClothingType::Bottom, ClothingType::Shoes};
}
std::string Outfit::GetWornAccessoryType() const {
    return {};
}
int Outfit::GetIndexForLevelOfConcept(ConceptType) const {
    return 0;
}
void Outfit::PlaySparkleParticle() {}
void Outfit::PlaySound() {}
Outfit::Clothing* Outfit::CurrentClothing() {
    return nullptr;
}

}  // namespace Core::Models
