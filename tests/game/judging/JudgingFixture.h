/*
 * Supplies the common setup for the judging tests: a podium made from its template, two plain
 * models at its marks, and pointers to the jury and its point display. SetUp builds the podium
 * first because the other pointers and the models' positions are read from it, then hands the
 * models to the display and runs one frame. Tests dress the models through the static helpers and
 * measure simulated time with Now(). The members are raw pointers to scene objects, so they are
 * valid only while those objects exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/content/stage/PodiumKit.h"
#include "game/data/DataManager.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Jury.h"
#include "game/judging/Podium.h"
#include "game/judging/PointDisplayer.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/Outfit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameTesting.h"

namespace JudgingTesting {

// A podium from the shipped template with two bare models standing on its marks: each model has a head
// and a one-layout wardrobe of the given pieces, and may wear an accessory mesh.
class PodiumTest : public GameTesting::GameTest {
protected:
    static constexpr ConceptType Concept = ConceptType::Gala;

    void SetUp() override {
        GameTest::SetUp();
        // The haptics record is static, so entries left by an earlier test would otherwise be
        // counted in this one.
        Engine::Haptics::ClearRecorded();
        Core::Managers::DataManager::SetCurrentConceptType(Concept);
        Engine::GameObject::Create("HapticManager")->AddComponent<Core::Managers::HapticManager>();
        podium = Engine::Instantiate(Core::Content::PodiumKit::PodiumTemplate())
                     ->GetComponent<Core::Models::Podium>();
        jury = podium->juriesController.Get();
        displayer = jury->pointDisplayer.Get();
        ai = Model("AiModel", podium->aiPlayerTPodTR->position());
        mine = Model("MyModel", podium->myPlayerTPodTR->position());
        displayer->aiCharacter = ai;
        displayer->myCharacter = mine;
        driver.Frame();
    }

    static Core::Models::Outfit* Model(const std::string& name, glm::vec3 position) {
        Engine::GameObject& model = *Engine::GameObject::Create(name);
        model.transform().SetPosition(position);
        auto* outfit = model.AddComponent<Core::Models::Outfit>();
        Engine::GameObject& head = *Engine::GameObject::Create("Head", &model.transform());
        // The head sits 1.7 units above the model's origin; tests of emoji placement measure from
        // this transform.
        head.transform().localPosition = {0.0f, 1.7f, 0.0f};
        outfit->headTransform = &head.transform();
        Dress(*outfit, {ClothingType::Hair, ClothingType::Top, ClothingType::Bottom, ClothingType::Shoes});
        return outfit;
    }

    // Replaces the whole wardrobe with a single level, filed under the same concept that SetUp
    // makes current. The pieces keep the order they are passed in, which lets a test give a
    // wardrobe order that differs from the emoji order.
    static void Dress(Core::Models::Outfit& outfit, std::vector<ClothingType> types) {
        Core::Models::Outfit::Level layout;
        for (ClothingType type : types) layout.clothes.push_back({type, {}});
        outfit.concepts = {{Concept, {layout}}};
    }

    // A worn mesh whose name carries the accessory's kind, as the wardrobe names them.
    static void Wear(Core::Models::Outfit& outfit, const std::string& meshName) {
        Engine::GameObject& mesh = *Engine::GameObject::Create(meshName, &outfit.transform());
        mesh.AddComponent<Engine::MeshRenderer>();
    }

    float Now() const { return Engine::Time::time(); }

    Core::Models::Podium* podium = nullptr;
    Core::Managers::JuriesController* jury = nullptr;
    Core::Managers::PointDisplayer* displayer = nullptr;
    Core::Models::Outfit* ai = nullptr;
    Core::Models::Outfit* mine = nullptr;
};

}  // namespace JudgingTesting
