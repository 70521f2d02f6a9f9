#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/stage/PlatformKit.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "game/flow/GameManager.h"
#include "game/judging/Podium.h"
#include "game/runway/CollisionListener.h"
#include "game/runway/Personality.h"
#include "game/runway/PlatformManager.h"
#include "game/runway/PlatformPart.h"
#include "game/runway/PlayerController.h"
#include "game/shop/TabSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "tests/game/GameTesting.h"

namespace PlatformTesting {

// Records the looks the data manager asks the characters to show.
class FakeLook : public Engine::Component, public Core::Interfaces::ICharacterLook {
public:
    std::vector<std::string> calls;
    // Reports ready at once, since no character has to load in these scenes.
    bool IsGameReady() const override { return true; }
    // Each call is kept as a word and a number, so that a test can compare kind, index and order
    // in one list.
    void ChangeModel(int index) override { calls.push_back("model " + std::to_string(index)); }
    void EnableEffect(int index) override { calls.push_back("effect " + std::to_string(index)); }
    // Not recorded, so switching an effect off leaves no entry among the calls that tests compare.
    void DisableEffect(int /*index*/) override {}
    void EnableRunwayEffect(int index) override { calls.push_back("runway " + std::to_string(index)); }
};

// The runway's own pieces and nothing else: the data manager with a stored record, a game manager that never
// starts (so it loads no level), the runway controller with its root, the player's model with its capsule and
// listener, and the platform manager with the shipped platform templates and a bare podium.
class PlatformTest : public GameTesting::GameTest {
protected:
    static constexpr glm::vec3 ModelOffset{-0.7f, 0.0f, 2.4f};  // the model after the lobby walk

    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
    }

    // pullVariant: the platform-pull experiment variant. runnerMoves: the controller runs its Update.
    void MakeScene(int levelId, int lastGiftboxShownLevelId, bool pullVariant, bool runnerMoves = false) {
        // Without the override nothing is stored here, and the scene runs with slow motion.
        if (pullVariant) {
            ASSERT_TRUE(TavikSdk::Api::AbTesting::TavikRemoteParameters::StoreOverrideForQa(
                            TavikSdk::Api::AbTesting::TavikRemoteParameters::ClothingChangeExp, "B")
                            .ok());
        }
        Core::Models::Player record;
        record.levelId = levelId;
        record.lastGiftboxShownLevelId = lastGiftboxShownLevelId;
        // Saved before the data manager is created, so that the manager finds this level and gift
        // record.
        ASSERT_TRUE(Core::Data::SaveLoadSystem::Save(record).ok());
        data = Engine::GameObject::Create("DataManager")->AddComponent<Core::Managers::DataManager>();
        look = Engine::GameObject::Create("Look")->AddComponent<FakeLook>();
        // From here on, effects granted by a gift end up in the recorded calls.
        data->SetCharacterLook(look);

        auto* game = Engine::GameObject::Create("GameManager")->AddComponent<Core::Managers::GameManager>();
        game->SetEnabled(false);
        root = &Engine::GameObject::Create("Player")->transform();
        runner =
            Engine::GameObject::Create("PlayerController")->AddComponent<Core::Managers::PlayerController>();
        runner->player = root;
        // Off by default, so the root stays where a test puts it and pull distances can be given
        // exactly.
        runner->SetEnabled(runnerMoves);
        game->playerController = runner;

        // A child of the root, so it moves along when a test moves the root.
        Engine::GameObject& model = *Engine::GameObject::Create("MyCharacter", root);
        model.transform().localPosition = ModelOffset;
        auto* capsule = model.AddComponent<Engine::CapsuleCollider>();
        // Half the height of 1.8 is 0.9, so the capsule reaches from the model's origin, at its
        // feet, up to 1.8.
        capsule->center = {0.0f, 0.9f, 0.0f};
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        // Lets the listener on the model's collider report to the same controller that the tests
        // hold.
        model.AddComponent<Core::Models::CollisionListener>()->playerController = runner;
        runner->myPersonality = model.AddComponent<Core::Models::Personality>();

        Engine::GameObject& object = *Engine::GameObject::Create("PlatformManager");
        platforms = object.AddComponent<Core::Managers::PlatformManager>();
        platforms->_persistent = false;
        platforms->platformPartNormal = Core::Content::PlatformKit::NormalPart();
        platforms->platformPartLong = Core::Content::PlatformKit::LongPart();
        platforms->platformPartGiftShort = Core::Content::PlatformKit::GiftShort();
        platforms->platformPartGiftLong = Core::Content::PlatformKit::GiftLong();
        const Engine::Template podium{"Podium",
                                      [](Engine::GameObject& g) { g.AddComponent<Core::Models::Podium>(); }};
        // The same podium serves both variants, so a difference in its place comes from the
        // distances alone.
        platforms->podiumPrefNormal = podium;
        platforms->podiumPrefLong = podium;
        // The spacing comes from the shipped layout, so a change there also changes the positions
        // the layout tests expect: 12, 36 and 9.
        platforms->normalPlatformPartDistance = Core::Content::PlatformLayout::NormalDistance;
        platforms->longPlatformPartDistance = Core::Content::PlatformLayout::LongDistance;
        platforms->giftPlatformPartDistance = Core::Content::PlatformLayout::GiftDistance;
        Engine::GameObject& start = *Engine::GameObject::Create("PlatformStart");
        // The first part stands exactly here, at z 8, and the later ones are counted on from it.
        start.transform().localPosition = {0.0f, 0.0f, 8.0f};
        platforms->initialPosTR = &start.transform();
    }

    void Build() {
        // Four types give four parts, in this order.
        platforms->CreateNewPlatform(
            {}, {ClothingType::Hair, ClothingType::Top, ClothingType::Bottom, ClothingType::Shoes});
    }

    // Uses at(), so an index past the end throws instead of reading outside the list.
    Core::Models::PlatformPart& Part(size_t i) const { return *platforms->createdPlatformParts.at(i); }
    float PartZ(size_t i) const { return Part(i).transform().position().z; }
    Engine::GameObject* Zone(size_t part, const char* name) const {
        // Searches by name below the part and gives null when it has no such zone.
        Engine::Transform* zone = Part(part).transform().Find(name);
        return zone ? &zone->gameObject() : nullptr;
    }
    Core::Models::GiftBox* Box() const {
        // Gives null when the level has no gift, when the platform has no part component or when
        // that part has no box, so callers check the result first.
        Engine::GameObject* gift = platforms->instantiatedGiftPlatform.Get();
        auto* part = gift ? gift->GetComponent<Core::Models::PlatformPart>() : nullptr;
        return part ? part->GetGiftBox() : nullptr;
    }
    // No shop stands in these scenes; this puts in the item the shop's first free effect would be.
    Core::Models::GiftBox* StockedBox() const {
        Core::Models::GiftBox* box = Box();
        // Without a gift there is nothing to stock, and the null is passed on to the caller.
        if (box) {
            auto item = std::make_shared<Core::Models::AccessoryTabElementSO>();
            item->elementID = 100;
            box->SetElement(item, platforms);
        }
        return box;
    }
    // Holds as long as the root is neither turned nor scaled. With the root at z 10 the model is
    // at 12.4.
    glm::vec3 ModelPosition() const { return root->position() + ModelOffset; }

    // Plain pointers that own nothing: the objects belong to the engine's scene.
    Core::Managers::DataManager* data = nullptr;
    FakeLook* look = nullptr;
    Engine::Transform* root = nullptr;
    Core::Managers::PlayerController* runner = nullptr;
    Core::Managers::PlatformManager* platforms = nullptr;
};

}  // namespace PlatformTesting
