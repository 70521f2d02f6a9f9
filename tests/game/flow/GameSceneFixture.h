/*
 * Gives flow tests a complete running game scene plus shortcuts to its managers and screens. A
 * test may store a player record first, then calls StartGame, and from there drives the scene
 * through taps, FinishLevel and RunTransition while the driver advances simulated time. The
 * managers are reached through their static instances, so the accessors are of use only after
 * StartGame has succeeded.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/content/scene/GameScene.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/runway/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "tests/game/GameTesting.h"

namespace FlowTesting {

// The whole game scene in simulated time, started the way the program starts it: the SDK object first, then
// the "Game" scene. The stored player record and preferences can be set before StartGame.
class GameSceneTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
        // A fixed seed, set before the scene loads, makes shuffles and random picks repeat from
        // run to run.
        Engine::Random::Seed(20240611);
        Engine::Audio::UseRecordingBackend();
        Engine::Audio::ClearRecorded();
        Engine::Haptics::ClearRecorded();
        Engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // The time scale is static, and a test may have left it at another value, which would
        // change the pace of the next test.
        Engine::Time::SetTimeScale(1.0f);
        Engine::RenderSettings::Reset();
        GameTest::TearDown();
    }

    // An ASSERT in a helper ends only the helper. If the start fails, the calling test still goes
    // on to its next line.
    void StartGame() {
        ASSERT_NE(TavikSdk::Api::CreateTavikObject(), nullptr);
        Core::Content::RegisterGameScenes(driver.world());
        driver.world().LoadSceneNow(driver.world().SceneIndex(Core::Content::GameSceneName));
        driver.Frame();
        ASSERT_NE(Game(), nullptr);
    }

    static void StorePlayer(const Core::Models::Player& player) {
        ASSERT_TRUE(Core::Data::SaveLoadSystem::Save(player).ok());
    }
    static void UseInterstitialVariant(const char* variant) {
        ASSERT_TRUE(TavikSdk::Api::AbTesting::TavikRemoteParameters::StoreOverrideForQa(
                        TavikSdk::Api::AbTesting::TavikRemoteParameters::InterstitialExp, variant)
                        .ok());
    }

    static Core::Managers::GameManager* Game() { return Core::Managers::GameManager::Instance(); }
    static Core::Managers::DataManager* Data() { return Core::Managers::DataManager::Instance(); }
    static Core::Managers::CanvasManager* Canvases() { return Core::Managers::CanvasManager::Instance(); }
    static Core::Managers::LevelManager* Levels() { return Core::Managers::LevelManager::Instance(); }
    // Goes through Game(), so it needs a loaded scene. These accessors look the object up on each
    // call, so a test that reloads the scene does not keep a pointer to the old one.
    static Core::Managers::PlayerController* Runway() { return Game()->playerController.Get(); }
    static Core::Ui::TransitionCanvas* Transition() { return Canvases()->transitionCanvas.Get(); }
    static Engine::CanvasGroup* MainMenu() { return Canvases()->mainMenuCG.Get(); }
    static const Core::Models::Player& Record() { return Data()->Player(); }

    // Finishes the running level as the podium would, then lets its scores settle.
    void FinishLevel(bool won) {
        // The level id is read before the result is recorded, because a win moves the stored
        // record on to the next level.
        Game()->LevelCompletedOnPodiumArrival(Levels()->GetLevelId(), won);
        Game()->LevelCompletedAfterScores(won);
        driver.Advance(0.5f);
    }
    // Runs a whole transition (fade-in, load, cover, fade-out).
    void RunTransition(bool takeRevenge) {
        Transition()->Animate(takeRevenge);
        driver.Advance(3.0f);
    }
    // False means either that no object has this path or that it, or a parent of it, is inactive.
    bool Active(const std::string& path) const {
        Engine::GameObject* object = driver.Find(path);
        return object && object->activeInHierarchy();
    }
};

}  // namespace FlowTesting
