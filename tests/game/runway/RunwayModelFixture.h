/*
 * Builds a small runway model from plain data, so that tests of outfits and personalities know its
 * meshes, materials and effects by name. BuildModel creates the objects under one root and fills
 * in the Outfit and Personality fields; the returned Model then finds them again by name. SetUp
 * must run first: it resets the random seed and the static bot and concept values, and creates the
 * DataManager that PlayerDueToLose feeds.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/core/ClothingType.h"
#include "game/core/ConceptType.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "tests/game/GameTesting.h"

namespace RunwayTesting {

using Core::Models::Outfit;
using Core::Models::Personality;

struct PieceData {
    ClothingType type = ClothingType::Hair;
    std::vector<std::string> variations;  // mesh names; "wrong" in a name makes it a wrong choice
};
using LayoutData = std::vector<PieceData>;
using ConceptData = std::pair<ConceptType, std::vector<LayoutData>>;

// A hand-built runway model: an Outfit and a Personality on the root, clothing meshes (inactive, a skin slot
// and a cloth slot each), a body with a skin slot, underwear, effect objects and feet.
struct Model {
    Engine::GameObject* root = nullptr;
    Outfit* outfit = nullptr;
    Personality* personality = nullptr;

    // Anywhere under the root: footprints move under the feet.
    Engine::GameObject& Child(const std::string& name) const {
        // A missing name is reported as a failure and answered with the root, so the caller still
        // gets a valid object reference to go on with.
        Engine::Transform* found = Under(root->transform(), name);
        if (!found) ADD_FAILURE() << "no " << name;
        return found ? found->gameObject() : *root;
    }
    static Engine::Transform* Under(const Engine::Transform& parent, const std::string& name) {
        // Depth first: a child is compared, then its whole subtree, then the next sibling, so the
        // first match in that order wins when names repeat. The parent itself is not compared.
        for (Engine::Transform* child : parent.children()) {
            if (child->gameObject().name == name) return child;
            if (Engine::Transform* deeper = Under(*child, name)) return deeper;
        }
        return nullptr;
    }
    bool Worn(const std::string& name) const { return Child(name).activeSelf(); }
    // A reference to the renderer's own list, so a later change of materials shows through it.
    const std::vector<Engine::MaterialPtr>& Slots(const std::string& name) const {
        return Child(name).GetComponent<Engine::Renderer>()->materials;
    }
    Engine::SkinnedMeshRenderer& Body() const { return *personality->rootModelMeshRenderer; }
    Engine::ParticleSystem& Particle(const std::string& name) const {
        return *Child(name).GetComponent<Engine::ParticleSystem>();
    }
};

class RunwayModelTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
        // A fixed seed makes the random choices repeat from run to run.
        Engine::Random::Seed(7);
        Engine::Haptics::SetEnabled(true);
        Engine::Haptics::ClearRecorded();
        // Static members outlive a test, so without this reset one test's last bot would leak into
        // the next.
        Personality::ModelIndexOfLastBot = 0;
        Personality::NameOfLastBot = "Bot";
        Core::Managers::DataManager::SetCurrentConceptType(ConceptType::NightClub);
        data = Engine::GameObject::Create("DataManager")->AddComponent<Core::Managers::DataManager>();
    }

    // Three won levels in a row: the player is due to lose the next one.
    void PlayerDueToLose() {
        for (int i = 0; i < 3; ++i) data->UpdateLevelStatusList(1);
        ASSERT_FALSE(data->MyPlayerShouldWin());
    }

    static Engine::SpritePtr Picture(const std::string& name) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
    static Engine::MaterialPtr Mat(const std::string& name) { return Engine::Material::Create(name, {}); }

    Model BuildModel(const LayoutData& layout) { return BuildModel({{ConceptType::NightClub, {layout}}}); }

    Model BuildModel(const std::vector<ConceptData>& concepts, const std::string& name = "Model") {
        Model m;
        // Holds back waking until the function returns, so the components wake with their fields
        // and children complete.
        Engine::World::BuildScope scope;
        m.root = Engine::GameObject::Create(name);
        m.outfit = m.root->AddComponent<Outfit>();
        m.personality = m.root->AddComponent<Personality>();
        Personality& p = *m.personality;

        for (const auto& [conceptType, layouts] : concepts) {
            // References into these growing vectors stay valid because each level of the loop
            // finishes with its element before the next emplace_back on the same vector.
            Outfit::Concept& entry = m.outfit->concepts.emplace_back();
            entry.conceptType = conceptType;
            for (const LayoutData& layout : layouts) {
                Outfit::Level& level = entry.levels.emplace_back();
                for (const PieceData& wanted : layout) {
                    Outfit::Clothing& piece = level.clothes.emplace_back();
                    piece.clothingType = wanted.type;
                    for (const std::string& mesh : wanted.variations) {
                        Engine::GameObject* object = Engine::GameObject::Create(mesh, &m.root->transform());
                        // Slot 0 is skin and slot 1 is cloth. A mesh named dress gets skin_arms
                        // and dress_cloth, so a test can tell which slot was replaced.
                        object->AddComponent<Engine::SkinnedMeshRenderer>()->materials = {
                            Mat("skin_arms"), Mat(mesh + "_cloth")};
                        // Inactive from the start, so Worn answers false until something puts the
                        // piece on.
                        object->SetActive(false);
                        piece.variations.push_back({object});
                    }
                }
            }
        }

        Engine::GameObject* body = Engine::GameObject::Create("Body", &m.root->transform());
        p.rootModelMeshRenderer = body->AddComponent<Engine::SkinnedMeshRenderer>();
        // Skin comes first; the eyes and lips slots let a test notice a change that reaches too
        // far.
        p.rootModelMeshRenderer->materials = {Mat("skin_template"), Mat("eyes"), Mat("lips")};
        // One loop fills both lists, so skins and bikiniMaterials have equal length and matching
        // numbers, skin0 with bikini0 up to skin3 with bikini3.
        for (int i = 0; i < 4; ++i) {
            p.skins.push_back(Mat("skin" + std::to_string(i)));
            p.bikiniMaterials.push_back(Mat("bikini" + std::to_string(i)));
        }
        p.silhouetteMaterial = Mat("silhouette");
        auto underwear = [&](const char* objectName) {
            Engine::GameObject* object = Engine::GameObject::Create(objectName, &m.root->transform());
            object->AddComponent<Engine::MeshRenderer>()->materials = {Mat("bikini_template")};
            return object;
        };
        p.bikiniTop = underwear("BikiniTop");
        p.bikiniBot = underwear("BikiniBot");

        auto effect = [&](const char* objectName) {
            Engine::GameObject* object = Engine::GameObject::Create(objectName, &m.root->transform());
            // Not starting by itself, and inactive as well, so a running effect must have been
            // started by the code under test.
            object->AddComponent<Engine::ParticleSystem>()->main.playOnAwake = false;
            object->SetActive(false);
            return object;
        };
        p.leftStarWalkParticle = effect("LeftStars");
        p.rightStarWalkParticle = effect("RightStars");
        p.sparkleParticle = effect("Sparkle");
        p.heartTrailParticle = effect("HeartTrail");
        p.tattoo = Engine::GameObject::Create("Tattoo", &m.root->transform());
        p.tattoo->SetActive(false);

        auto foot = [&](const char* objectName, float x) {
            Engine::GameObject* object = Engine::GameObject::Create(objectName, &m.root->transform());
            // The feet differ in the sign of x, so a footprint can be told to be left or right by
            // its position.
            object->transform().localPosition = {x, 0.05f, 0.1f};
            return &object->transform();
        };
        p.leftFootTransform = foot("LeftFoot", -0.12f);
        p.rightFootTransform = foot("RightFoot", 0.12f);

        Engine::GameObject* label = Engine::GameObject::Create("Name", &m.root->transform());
        p.nameText = label->AddComponent<Engine::TextMesh>();
        return m;
    }

    Core::Managers::DataManager* data = nullptr;
};

}  // namespace RunwayTesting
