#pragma once

#include <vector>

#include "game/content/characters/Wardrobe.h"
#include "game/data/OutfitTemplate.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Core::Models {
class Personality;
}  // namespace Core::Models

namespace Core::Content {

// Builds the runway models: a bone rig, a primitive body skinned onto it, every variation mesh of the
// outfit template as an inactive child named like the variation, and the model's components.
class CharacterFactory {
public:
    static constexpr int BodyModelCount = 4;      // the opponent draws among these
    static constexpr int ShopModelCount = 8;      // the shop sells these
    static constexpr int ShopEffectCount = 8;

    // The model for a level asset's outfit template; the opponent differs only in its default hair.
    static Engine::Template CharacterTemplate(const Models::OutfitTemplate& outfit, bool ai);
    static void Build(Engine::GameObject& root, const Models::OutfitTemplate& outfit, bool ai,
                      const Wardrobe& wardrobe);

    // The bones of a fresh rig under `root`, indexed by CharacterRig::Bone.
    static std::vector<Engine::Ref<Engine::Transform>> BuildRig(Engine::GameObject& root);
    // One variation mesh on the rig under `root`, as an active child named like the variation. Geometry and
    // colour materials are built once per name and shared; the skin slots take `skin`.
    static Engine::GameObject* AddVariation(Engine::GameObject& root, const WardrobeItem& item,
                                            const std::vector<Engine::Ref<Engine::Transform>>& bones,
                                            const Engine::MaterialPtr& skin);

    // The four body models' materials (index = model number), shared by every model.
    static const std::vector<Engine::MaterialPtr>& SkinMaterials();
    static const std::vector<Engine::MaterialPtr>& BikiniMaterials();
    // The shop's body models past skin and underwear: default hair colour and height, by model number.
    static const std::vector<Engine::MaterialPtr>& HairMaterials();
    static const std::vector<float>& ModelHeights();
    // The walk effects numbered from 4 (confetti, bubbles, halo, stardust), inactive until worn.
    static void AddExtraEffects(Engine::GameObject& root, Models::Personality& personality,
                                const std::vector<Engine::Ref<Engine::Transform>>& bones);

    // Forgets the shared geometry, for a catalogue that changed under the same names.
    static void ClearCache();
};

}  // namespace Core::Content
