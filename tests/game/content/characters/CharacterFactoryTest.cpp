/*
 * Builds whole models from a small test catalogue and checks what CharacterFactory hangs on them:
 * bones, one object per variation name, the components the runway uses, and materials that follow
 * the body model. SetUp parses the catalogue, Template makes an outfit that refers to it by name,
 * Build runs the factory, and CountNamed and Named search the resulting tree. Variation meshes are
 * made on the first call to mesh() and shared between models through the factory's cache, so the
 * fixture clears that cache around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/content/characters/CharacterFactory.h"
#include "game/content/characters/CharacterRig.h"
#include "game/content/characters/Wardrobe.h"
#include "game/runway/CharacterAnimatorController.h"
#include "game/runway/CollisionListener.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Content::CharacterFactory;
using Core::Content::Wardrobe;
using Core::Models::Outfit;
using Core::Models::OutfitTemplate;
using Core::Models::Personality;
using Engine::GameObject;
using Engine::SkinnedMeshRenderer;

// The sandals use two material slots with one part each, so their mesh has two submeshes. Their
// slot named skin has no colour of its own, because it takes the material of the body.
const char* Catalogue = R"({"variations": [
  {"name": "T_Hair_Bob", "clothingType": "Hair", "slots": [{"name": "hair", "color": "#3b2418"}],
   "parts": [{"shape": "sphere", "bone": "Head", "position": [0, 0.2, 0], "scale": [0.4, 0.4, 0.4], "slot": 0}]},
  {"name": "T_Hair_wrong_Mohawk", "clothingType": "Hair", "slots": [{"name": "hair", "color": "#00ff00"}],
   "parts": [{"shape": "box", "bone": "Head", "position": [0, 0.4, 0], "scale": [0.1, 0.2, 0.4], "slot": 0}]},
  {"name": "T_Shoes_Sandals", "clothingType": "Shoes",
   "slots": [{"name": "skin"}, {"name": "straps", "color": "#d4a017"}],
   "parts": [{"shape": "sphere", "bone": "Foot.L", "scale": [0.1, 0.08, 0.22], "slot": 0},
             {"shape": "frustum", "bone": "LowerLeg.R", "scale": [0.1, 0.1, 0.1], "slot": 1, "taper": 0.8}]}
]})";

class CharacterFactoryTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The cache goes by variation name and belongs to no single model, so a mesh left over
        // from an earlier test would be handed out here instead of being built.
        CharacterFactory::ClearCache();
        auto parsed = Wardrobe::FromJson(nlohmann::json::parse(Catalogue), "test catalogue");
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty wardrobe after a parse error.
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        wardrobe = std::move(*parsed);
    }
    void TearDown() override {
        // Done in the reverse order of SetUp, so the cached meshes go while the base fixture is
        // still up.
        CharacterFactory::ClearCache();
        GameTest::TearDown();
    }

    // One concept, two layouts that both offer the bob.
    static OutfitTemplate Template(const std::string& extra = "T_Hair_wrong_Mohawk") {
        OutfitTemplate outfit;
        outfit.name = "TestOutfit";
        auto& concept_ = outfit.concepts.emplace_back();
        concept_.conceptType = ConceptType::Gala;
        // Both layouts list the same three names. Each name is therefore asked for twice, while
        // the model must end up with one object for it.
        for (int l = 0; l < 2; ++l) {
            auto& layout = concept_.levels.emplace_back();
            auto& hair = layout.clothes.emplace_back();
            hair.clothingType = ClothingType::Hair;
            // The sandals are listed under a hair piece, which works because variations are found
            // in the catalogue by name. The third entry is the one a test can replace, for example
            // with a name the catalogue lacks.
            hair.variations = {{"T_Hair_Bob"}, {"T_Shoes_Sandals"}, {extra}};
        }
        return outfit;
    }
    GameObject& Build(const OutfitTemplate& outfit, bool ai) {
        GameObject* root = GameObject::Create(ai ? "Ai" : "Mine");
        {
            // The inner braces end the scope before the model is returned, so no test looks at a
            // model whose build scope is still open.
            Engine::World::BuildScope scope;
            CharacterFactory::Build(*root, outfit, ai, wardrobe);
        }
        return *root;
    }
    // Counts over the whole tree, the starting object included. A result of 1 proves that a name
    // is present and also unique, which Named cannot show as it stops at the first match.
    static int CountNamed(Engine::Transform& under, const std::string& name) {
        int n = under.gameObject().name == name ? 1 : 0;
        for (Engine::Transform* child : under.children()) n += CountNamed(*child, name);
        return n;
    }
    // Searches depth first, a parent before its children, and returns null when no object in the
    // tree has the name.
    static GameObject* Named(Engine::Transform& under, const std::string& name) {
        if (under.gameObject().name == name) return &under.gameObject();
        for (Engine::Transform* child : under.children())
            if (GameObject* found = Named(*child, name)) return found;
        return nullptr;
    }

    Wardrobe wardrobe;
};

TEST_F(CharacterFactoryTest, ModelCarriesTheRigTheWardrobeTreeAndItsComponents) {
    GameObject& model = Build(Template(), false);
    for (std::string_view bone : Core::Content::CharacterRig::BoneNames)
        EXPECT_EQ(CountNamed(model.transform(), std::string(bone)), 1) << bone;
    EXPECT_EQ(Named(model.transform(), "Foot.L")->transform().parent()->gameObject().name, "LowerLeg.L");

    // Variations: one inactive skinned object per name, even when two layouts offer it, in data order.
    auto* outfit = model.GetComponent<Outfit>();
    ASSERT_NE(outfit, nullptr);
    ASSERT_EQ(outfit->concepts.size(), 1u);
    ASSERT_EQ(outfit->concepts[0].levels.size(), 2u);
    EXPECT_EQ(outfit->concepts[0].conceptType, ConceptType::Gala);
    // Taken from the second layout, where each name has already been offered once. The mesh
    // comparison further down shows that both layouts point to the same object and not to equal
    // copies.
    const auto& piece = outfit->concepts[0].levels[1].clothes.at(0);
    ASSERT_EQ(piece.variations.size(), 3u);
    for (const char* name : {"T_Hair_Bob", "T_Shoes_Sandals", "T_Hair_wrong_Mohawk"}) {
        EXPECT_EQ(CountNamed(model.transform(), name), 1) << name;
        EXPECT_FALSE(Named(model.transform(), name)->activeSelf()) << name;
    }
    EXPECT_EQ(piece.variations[2].GetName(), "T_Hair_wrong_Mohawk");
    EXPECT_EQ(piece.variations[0].mesh.Get(),
              outfit->concepts[0].levels[0].clothes[0].variations[0].mesh.Get());
    auto* bob = piece.variations[0].mesh->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(bob, nullptr);
    // The renderer carries every bone of the rig, although the bob's only part hangs on Head.
    EXPECT_EQ(bob->bones.size(), static_cast<size_t>(Core::Content::CharacterRig::BoneCount));
    EXPECT_EQ(outfit->headTransform->gameObject().name, "Head");
    EXPECT_NE(outfit->sparkleParticle.Get(), nullptr);

    auto* personality = model.GetComponent<Personality>();
    ASSERT_NE(personality, nullptr);
    // One body model per model the shop sells.
    ASSERT_EQ(personality->skins.size(), static_cast<size_t>(Core::Content::CharacterFactory::ShopModelCount));
    ASSERT_EQ(personality->bikiniMaterials.size(),
              static_cast<size_t>(Core::Content::CharacterFactory::ShopModelCount));
    // A new model starts as body model 0, and the body, the skin field and the bikini must agree
    // on that index.
    EXPECT_EQ(personality->skin, personality->skins[0]);
    EXPECT_EQ(personality->rootModelMeshRenderer->materials.at(0), personality->skins[0]);
    EXPECT_EQ(personality->bikiniTop->GetComponent<SkinnedMeshRenderer>()->material(),
              personality->bikiniMaterials[0]);
    EXPECT_EQ(personality->leftFootTransform->gameObject().name, "Foot.L");
    EXPECT_EQ(personality->rightFootTransform->gameObject().name, "Foot.R");
    EXPECT_NE(personality->nameText.Get(), nullptr);
    EXPECT_NE(personality->silhouetteMaterial, nullptr);
    // The effects are made together with the model but start switched off.
    for (const auto& effect :
         {personality->tattoo, personality->sparkleParticle, personality->leftStarWalkParticle,
          personality->rightStarWalkParticle, personality->heartTrailParticle}) {
        ASSERT_NE(effect.Get(), nullptr);
        EXPECT_FALSE(effect->activeSelf()) << effect->name;
    }

    auto* animator = model.GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Compared by address: the animator must hold the controller that Shared returns, not a copy
    // of it.
    EXPECT_EQ(animator->runtimeAnimatorController, Core::Models::CharacterAnimatorController::Shared());
    const auto& names = model.GetComponent<Core::Models::PlayAnimator>()->animationNames;
    for (const char* state :
         {"Armature_Before_Grading", "Armature_final_idle", "walkToOpponent", "kick_karsi_fly"})
        EXPECT_NE(std::find(names.begin(), names.end(), state), names.end()) << state;

    // Only the player's model meets the runway's trigger zones.
    auto* capsule = model.GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_NE(model.GetComponent<Core::Models::CollisionListener>(), nullptr);
    // Built from the same outfit and wardrobe, so the ai flag alone accounts for the missing
    // capsule.
    GameObject& ai = Build(Template(), true);
    EXPECT_EQ(ai.GetComponent<Engine::CapsuleCollider>(), nullptr);
}

TEST_F(CharacterFactoryTest, ModelsShareGeometryAndSkinSlotsFollowTheBodyModel) {
    GameObject& mine = Build(Template(), false);
    GameObject& ai = Build(Template(), true);
    auto* mySandals = Named(mine.transform(), "T_Shoes_Sandals")->GetComponent<SkinnedMeshRenderer>();
    auto* aiSandals = Named(ai.transform(), "T_Shoes_Sandals")->GetComponent<SkinnedMeshRenderer>();
    // Geometry is made when first needed, once per variation name.
    EXPECT_EQ(mySandals->sharedMesh, nullptr);
    // This call makes the geometry, so the check that sharedMesh is still null has to stand before
    // it.
    ASSERT_NE(mySandals->mesh(), nullptr);
    EXPECT_EQ(mySandals->mesh(), aiSandals->mesh()) << "built once per variation name";
    ASSERT_EQ(mySandals->mesh()->subMeshCount(), 2);

    // The skin slot takes the body's skin, and body-model changes reach it through the material's name.
    auto* personality = mine.GetComponent<Personality>();
    EXPECT_EQ(mySandals->materials.at(0), personality->skins[0]);
    // Model 2 is chosen because a new model already wears 0, so a change that did nothing would
    // show. The sandals are then updated by a call of their own, which must replace the skin slot
    // at index 0 and leave the straps at index 1 alone.
    personality->ChangeModel(2);
    personality->SetSkinMaterialOfClothing(mySandals->gameObject());
    EXPECT_EQ(mySandals->materials.at(0), personality->skins[2]);
    EXPECT_EQ(mySandals->materials.at(1)->name, "straps");
    EXPECT_EQ(personality->rootModelMeshRenderer->materials.at(0), personality->skins[2]);
    EXPECT_EQ(personality->bikiniBot->GetComponent<SkinnedMeshRenderer>()->material(),
              personality->bikiniMaterials[2]);
}

TEST_F(CharacterFactoryTest, EachModelsVariationsAreBuiltOnThatModelsOwnPose) {
    // The pose a variation's geometry is built on is taken once per model for all its variations. Geometry
    // is in the renderer's space, so a model made turned and stretched gets what an upright one gets, as
    // long as it is built on its own pose and not on the one of the model made before it.
    GameObject& upright = Build(Template(), false);
    GameObject* turned = GameObject::Create("Turned");
    // Turn and stretch are set before the build, so they are part of the pose the factory takes.
    // The Build helper cannot be used here, as it creates its own root and fills it at once.
    turned->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    turned->transform().localScale = glm::vec3(2.0f, 0.5f, 1.0f);
    {
        Engine::World::BuildScope scope;
        CharacterFactory::Build(*turned, Template(), true, wardrobe);
    }
    // Returns a copy of the positions, so clearing the cache for the next model cannot take them
    // away. A renderer without a mesh gives an empty list, which the check on expected turns into
    // a failure.
    auto positions = [](GameObject& model, const std::string& name) {
        CharacterFactory::ClearCache();  // built from this model's renderer, not taken from the cache
        auto* renderer = Named(model.transform(), name)->GetComponent<SkinnedMeshRenderer>();
        return renderer->mesh() ? renderer->mesh()->positions : std::vector<glm::vec3>{};
    };
    for (const std::string name : {"T_Shoes_Sandals", "T_Hair_Bob"}) {
        SCOPED_TRACE(name);
        // Both models exist by now and the turned one was made last, so a pose kept from the
        // latest build would spoil the upright model's mesh here.
        const std::vector<glm::vec3> expected = positions(upright, name);
        const std::vector<glm::vec3> got = positions(*turned, name);
        ASSERT_FALSE(expected.empty());
        // Has to hold before the loop, which indexes both lists by the size of one.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_LT(glm::length(got[i] - expected[i]), 1e-4f) << "vertex " << i;
    }
}

TEST_F(CharacterFactoryTest, MeshMissingFromTheCatalogueIsLoggedByNameAndTheModelStillBuilds) {
    GameObject& model = Build(Template("T_Hair_Nowhere"), false);
    EXPECT_TRUE(Engine::Log::Contains("T_Hair_Nowhere"));
    // A name without a catalogue entry still gets its object, and the outfit's third variation
    // refers to it, so that reference is not left empty.
    GameObject* stand = Named(model.transform(), "T_Hair_Nowhere");
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(stand->activeSelf());
    EXPECT_EQ(model.GetComponent<Outfit>()->concepts[0].levels[0].clothes[0].variations[2].mesh.Get(), stand);
}

}  // namespace
