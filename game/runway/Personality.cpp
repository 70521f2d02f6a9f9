#include "game/runway/Personality.h"

namespace Core::Models {

void Personality::OnDisable() {}
void Personality::HideDefaultClothes(bool, const Outfit::Clothing&) {}
void Personality::ChangeModel(int) {}
void Personality::EnableEffect(int) {}
void Personality::DisableEffect(int) {}
void Personality::SetSkinMaterialOfClothing(Engine::GameObject&) {}
void Personality::ShineLeftStarWalkParticle() {}
void Personality::ShineRightStarWalkParticle() {}
std::string Personality::GetName() const {
    return {};
}
void Personality::SetName() {}
void Personality::ObtainNameOfPreviousBot() {}
void Personality::SetNameFromUserNamePool() {}
Engine::Routine Personality::SelectNameOverTime() {
    co_return;
}
void Personality::HideName() {}
void Personality::ShowName() {}
void Personality::ShowSilhouette() {}
void Personality::RemoveSilhouette(bool) {}

}  // namespace Core::Models
