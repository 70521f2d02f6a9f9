/*
 * Runs the game scene frame by frame and checks the runway from the lobby walk to the end screen:
 * when the run starts, how the camera follows, how speed and animation slow down together, and how
 * the podium sequence unfolds. Tests start through StartGame, StartHeld or StartRunning, which get
 * progressively further into a level; UseBareModels then swaps in plain models where real outfits
 * do not matter. Times are measured on the world clock from a recorded start, so the expected
 * moments are offsets with a tolerance of a few frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/choice/SelectSpeechUi.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/judging/PointDisplayer.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/runway/CameraManager.h"
#include "game/runway/CharacterAnimatorController.h"
#include "game/runway/CollisionListener.h"
#include "game/runway/GlobalAnimatorTimeController.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformManager.h"
#include "platform/core/Ease.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Enums::GameState;
using Core::Managers::CameraManager;
using Core::Managers::GlobalAnimatorTimeController;
using Core::Managers::PlatformManager;
using Core::Managers::PlayerController;
using Core::Models::Outfit;
using Core::Models::Podium;
using Engine::GameObject;
using Engine::Transform;

// Time tolerances are multiples of this, because an event can be observed only at a frame
// boundary.
constexpr float Frame = 1.0f / 60.0f;

// The result is in degrees from 0 to 180. Taking the absolute dot product treats q and -q as the
// same rotation, and the clamp to 1 keeps rounding from pushing acos out of its domain into NaN.
// For example, a dot of 0.7071 gives 2 * 45 = 90 degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, dot)));
}

// Bare runway models: an outfit, an animator with the time parameter, and the player's collider and listener.
Engine::Template BareModel(bool ai) {
    // The flag changes just the name. The opponent gets a capsule here too, so that a test can see
    // the runway take it away again.
    return {ai ? "AiBare" : "MyBare", [](GameObject& root) {
                root.AddComponent<Outfit>();
                root.AddComponent<Engine::Animator>()->runtimeAnimatorController =
                    Core::Models::CharacterAnimatorController::Shared();
                root.AddComponent<Engine::CapsuleCollider>();
                root.AddComponent<Core::Models::CollisionListener>();
            }};
}

class PlayerControllerTest : public FlowTesting::GameSceneTest {
protected:
    // The level started from the menu, the runway held so nothing on it is reached.
    void StartHeld() {
        StartGame();
        Runway()->speed = glm::vec3(0.0f);
        driver.Advance(0.2f);
        ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    }
    void StartRunning() {
        StartHeld();
        // The run opens about 4.75 s after the tap, so a limit of 5 s leaves a small margin.
        ASSERT_TRUE(driver.AdvanceUntil([] { return Runway()->CanMove(); }, 5.0f));
    }
    // Rebuilds both models from the bare template.
    void UseBareModels(bool takeRevenge = false) {
        // The replacement ignores the outfit template and passes on just the ai flag. It has to be
        // in place before CreatePlayers, which builds the models through it.
        Runway()->characterTemplate = [](const Core::Models::OutfitTemplate&, bool ai) {
            return BareModel(ai);
        };
        const Core::Models::LevelObject& level = *Levels()->level;
        Runway()->CreatePlayers(level.myOutfit, level.aiOutfit, takeRevenge);
        driver.Frame();
    }
    static Engine::Animator& AnimatorOf(const Engine::Ref<Outfit>& model) {
        return *model->GetComponent<Engine::Animator>();
    }
    static CameraManager& Cameras() { return *CameraManager::Instance(); }
    static Transform& CameraTransform() { return Cameras().mainCamera->transform(); }
    // Double precision and the 1e-4 slack below keep AdvanceTo from running one frame too many
    // when the summed frame times fall a hair short of the target. A target already passed adds no
    // frame.
    double Now() { return driver.world().time().time; }
    // Advances to `seconds` after `start` on the frame clock.
    void AdvanceTo(double start, double seconds) {
        while (Now() - start < seconds - 1e-4) driver.Frame();
    }
};

TEST_F(PlayerControllerTest, LobbyWalkThenNameDrawThenTheRunWithTheCameraAlongside) {
    StartGame();
    Runway()->speed = glm::vec3(0.0f);
    driver.Advance(0.2f);
    EXPECT_TRUE(Cameras().cameraParentRotationTween.IsActive()) << "the lobby pan runs behind the menu";
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    const double tap = Now();
    EXPECT_TRUE(Runway()->IsLobbyWalk());

    // -1 means not seen yet, so just the first occurrence is stored; an event that never happens
    // leaves -1 and fails the comparison after the loop.
    double walkEnd = -1.0, runStart = -1.0;
    while (Now() - tap < 5.5) {
        driver.Frame();
        if (Runway()->IsLobbyWalk())
            // The camera keeps up with the model walking out.
            EXPECT_FLOAT_EQ(Cameras().transform().position().z, Runway()->GetMyPlayerPosition().z);
        else if (walkEnd < 0.0)
            walkEnd = Now() - tap;
        if (Runway()->CanMove() && runStart < 0.0) runStart = Now() - tap;
    }
    EXPECT_NEAR(walkEnd, PlayerController::LobbyWalkDuration, 1.5 * Frame);
    EXPECT_NEAR(runStart, 4.75, 1.5 * Frame);
    const glm::vec3 front = driver.Find("MyCharInsTR")->transform().position();
    EXPECT_NEAR(Runway()->GetMyPlayerPosition().x, front.x, 1e-4f);
    EXPECT_NEAR(Runway()->GetMyPlayerPosition().z, front.z, 1e-4f);
    EXPECT_FLOAT_EQ(Cameras().cameraParent->localPosition.x, 0.0f);
    EXPECT_LT(AngleBetween(Cameras().cameraParent->localRotation, glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_FLOAT_EQ(Cameras().cameraPivot->localPosition.x, 0.0f);
    EXPECT_TRUE(Active("Canvas/ConceptUi"));

    // From now on the camera rides with the runway root.
    Runway()->player->localPosition.z = 3.0f;
    // The runway's speed is zero, so the root stays at the z given by hand and the camera must
    // match it after one frame.
    driver.Frame();
    EXPECT_FLOAT_EQ(Cameras().transform().position().z, 3.0f);
}

TEST_F(PlayerControllerTest, BothModelsAreWiredToTheRunwayAndOnlyThePlayersTouchesItsTriggers) {
    StartGame();
    UseBareModels();
    PlayerController& runway = *Runway();
    // An Engine::Ref tests false once its object is destroyed, which is how the rebuild is later
    // shown to have removed the first model.
    const Engine::Ref<Outfit> firstMine = runway.myCharacter;
    for (const Engine::Ref<Outfit>& model : {runway.myCharacter, runway.aiCharacter})
        EXPECT_EQ(model->GetComponent<Core::Models::CollisionListener>()->playerController.Get(), &runway);
    EXPECT_NE(runway.myCharacter->GetComponent<Engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(runway.aiCharacter->GetComponent<Engine::CapsuleCollider>(), nullptr);

    // A rebuild swaps the registrations instead of piling them up.
    UseBareModels();
    EXPECT_FALSE(firstMine);
    const auto& registered = GlobalAnimatorTimeController::Instance()->animators;
    // A count of two after a second rebuild proves that the first pair was unregistered; the
    // player's model comes first, the opponent's second.
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0]->animator.Get(), &AnimatorOf(runway.myCharacter));
    EXPECT_EQ(registered[1]->animator.Get(), &AnimatorOf(runway.aiCharacter));
    for (const auto& custom : registered) EXPECT_EQ(custom->timeParemeterName, "time");
}

TEST_F(PlayerControllerTest, SlowDownTakesRunAndAnimationsToATenthOverTwoSeconds) {
    StartGame();
    UseBareModels();
    PlayerController& runway = *Runway();
    runway.TimeSlowDown(2.0f);
    driver.Advance(1.0f);
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so the expected value is 1 - 0.9 * 0.75 = 0.325. A
    // linear fall would still be at 0.55 here.
    const float halfway = 1.0f - 0.9f * Engine::Evaluate(Engine::Ease::OutQuad, 0.5f);
    EXPECT_NEAR(runway.speedMultiplier, halfway, 0.02f);
    EXPECT_NEAR(AnimatorOf(runway.myCharacter).GetFloat("time"), halfway, 0.02f);
    EXPECT_NEAR(AnimatorOf(runway.aiCharacter).GetFloat("time"), halfway, 0.02f);
    // Together with the first second this passes the 2 s end by 0.05 s, so the final value can be
    // compared without a wide tolerance.
    driver.Advance(1.05f);
    EXPECT_FLOAT_EQ(runway.speedMultiplier, 0.1f);
    EXPECT_FLOAT_EQ(AnimatorOf(runway.aiCharacter).GetFloat("time"), 0.1f);
}

TEST_F(PlayerControllerTest, ACommitDuringTheSlowDownRisesFromWhereItIsToFullSpeedInASecond) {
    StartGame();
    UseBareModels();
    PlayerController& runway = *Runway();
    runway.TimeSlowDown(2.0f);
    driver.Advance(1.0f);
    const float reached = runway.speedMultiplier;
    ASSERT_LT(reached, 0.5f);
    ASSERT_GT(reached, 0.1f);

    runway.TimeSpeedUp(nullptr, 1.0f, false);
    float previous = reached;
    // The rise takes 60 frames, so after 59 it must still be short of 1; the strict increase per
    // frame fails if the older slow-down is still writing the multiplier. Two more frames then
    // carry it past the end.
    for (int frame = 0; frame < 59; ++frame) {
        driver.Frame();
        EXPECT_GT(runway.speedMultiplier, previous)
            << "the slow-down would still pull it down, frame " << frame;
        previous = runway.speedMultiplier;
    }
    EXPECT_LT(previous, 1.0f);
    driver.Advance(2 * Frame);
    EXPECT_FLOAT_EQ(runway.speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(runway.myCharacter).GetFloat("time"), 1.0f);
    // The commit was recorded for both sides.
    EXPECT_EQ(runway.myCharacter->chosenClothesGoodnessList.size(), 1u);
    EXPECT_EQ(runway.aiCharacter->chosenClothesGoodnessList.size(), 1u);
}

TEST_F(PlayerControllerTest, ThePlatformPullVariantNeverChangesTheRunOrAnimationSpeed) {
    ASSERT_TRUE(TavikSdk::Api::AbTesting::TavikRemoteParameters::StoreOverrideForQa(
                    TavikSdk::Api::AbTesting::TavikRemoteParameters::ClothingChangeExp, "B")
                    .ok());
    StartGame();
    UseBareModels();
    PlayerController& runway = *Runway();
    // Commits come every 0.5 s although each asks for a 1 s rise, so they overlap; the speed must
    // still read 1 each time.
    for (int commit = 0; commit < 4; ++commit) {
        runway.TimeSpeedUp(nullptr, 1.0f, false);
        driver.Advance(0.5f);
        EXPECT_FLOAT_EQ(runway.speedMultiplier, 1.0f);
    }
    EXPECT_TRUE(GlobalAnimatorTimeController::Instance()->tweens.empty());
    EXPECT_FLOAT_EQ(GlobalAnimatorTimeController::Instance()->duration, 0.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(runway.myCharacter).GetFloat("time"), 1.0f);
    EXPECT_EQ(runway.myCharacter->chosenClothesGoodnessList.size(), 4u);
}

TEST_F(PlayerControllerTest, ARevengeRoundStartsInFrontOfTheLobbyWithoutALobbyWalk) {
    StartHeld();
    FinishLevel(false);
    const float lobbyZ = driver.Find("MyPlayerLobby")->transform().position().z;
    const Engine::Ref<Outfit> before = Runway()->myCharacter;
    Transition()->Animate(true);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return Runway()->myCharacter.Get() != before.Get(); }, 1.0f));
    const double load = Now();
    EXPECT_FLOAT_EQ(Runway()->GetMyPlayerPosition().z, lobbyZ + PlayerController::RevengeStartOffset);

    double runStart = -1.0, picked = -1.0;
    while (Now() - load < 8.0) {
        driver.Frame();
        ASSERT_FALSE(Runway()->IsLobbyWalk()) << Now() - load;
        // The picked guard makes the tap happen once, on the first frame the replies accept input.
        if (picked < 0.0 && Canvases()->speechSelectionUi->AcceptsInput()) {
            ASSERT_TRUE(driver.Tap("Canvas/SpeechSelectionUi/Panel/Speech0"));
            picked = Now() - load;
        }
        if (Runway()->CanMove() && runStart < 0.0) runStart = Now() - load;
    }
    // 0.1 s of camera ease, 3 s of the opponent's reveal, 2 s until the replies show; the run 2 s after
    // the pick.
    EXPECT_NEAR(picked, 5.1, 2.5 * Frame);
    // Measured from the actual pick and not from a fixed 7.1 s, so a late pick does not eat into
    // this tolerance.
    EXPECT_NEAR(runStart, picked + 2.0, 2.5 * Frame);
    // No lobby pan: the rig eased straight to the run pose and stays there.
    EXPECT_FLOAT_EQ(Cameras().cameraParent->localPosition.x, 0.0f);
    EXPECT_LT(AngleBetween(Cameras().cameraParent->localRotation, glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_FLOAT_EQ(Cameras().cameraPivot->localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(Cameras().transform().position().z, Runway()->GetPlayerPosition().z);
}

// Puts the runway root so that the player's model stands in the podium's entry zone; the zone's trigger
// then starts the podium on the next frame, as at the end of a run. Returns the frame clock at arrival.
double ArriveAtPodium(Engine::GameDriver& driver) {
    Podium& podium = *PlatformManager::Instance()->lastPodium;
    const Engine::BoxCollider* entry = nullptr;
    for (const Engine::BoxCollider* zone : podium.gameObject().GetComponentsInChildren<Engine::BoxCollider>())
        if (zone->gameObject().CompareTag(Core::Models::CollisionListener::PodiumStartTag)) entry = zone;
    EXPECT_NE(entry, nullptr);
    // Google Test's fatal assertions need a function returning void, so a missing zone is reported
    // with EXPECT_NE and the function is left by hand before entry is dereferenced.
    if (!entry) return 0.0;
    PlayerController& runway = *Core::Managers::GameManager::Instance()->playerController;
    const glm::vec3 model = runway.myCharacter->transform().localPosition;
    // The model's own offset from the root is subtracted so that the model, not the root, lands on
    // the zone: with the zone at z 50 and the model at 2, the root goes to 48.
    runway.player->SetPosition({0.0f, 0.0f, entry->transform().position().z - model.z});
    // Arrival is recognised by CanMove turning false, so the run must already be on when this is
    // called; otherwise the wait ends at once and the returned time means nothing.
    EXPECT_TRUE(driver.AdvanceUntil([&] { return !runway.CanMove(); }, 0.5f));
    return driver.world().time().time;
}

struct PodiumCase {
    const char* name;
    bool playerWins;
    const char* sound;
};

class PodiumSequenceTest : public PlayerControllerTest, public ::testing::WithParamInterface<PodiumCase> {
protected:
    // Times are relative to `since`, so a play before that moment comes out negative.
    std::vector<double> PlaysOf(const std::string& clip, double since) const {
        std::vector<double> at;
        for (const Engine::AudioEvent& e : Engine::Audio::Recorded())
            if (e.call == Engine::AudioCall::Play && e.clip == clip) at.push_back(e.at - since);
        return at;
    }
    // Counts success haptics, not particle objects: the comparison yields 0 or 1 and is added up.
    static int Confetti() {
        int successes = 0;
        for (const Engine::HapticEvent& e : Engine::Haptics::Recorded())
            successes += e.call == Engine::HapticEvent::Call::Play && e.kind == Engine::HapticKind::Success;
        return successes;
    }
};

TEST_P(PodiumSequenceTest, JudgesThenTheWinnerKicksAndTheEndScreenOpensAfter13_85Seconds) {
    const PodiumCase& c = GetParam();
    StartRunning();
    PlayerController& runway = *Runway();
    // An unanswered piece always loses.
    if (!c.playerWins) runway.myCharacter->nonSelectedOutfitCount = 1;
    Podium& podium = *PlatformManager::Instance()->lastPodium;
    const Engine::Ref<Outfit> winner = c.playerWins ? runway.myCharacter : runway.aiCharacter;
    const Engine::Ref<Transform> loserPoints = c.playerWins
                                                   ? podium.juriesController->pointDisplayer->aiPointParent
                                                   : podium.juriesController->pointDisplayer->myPointParent;
    // Clearing right before arrival drops the sounds and haptics of the lobby and the run, so the
    // later counts belong to the podium.
    Engine::Audio::ClearRecorded();
    Engine::Haptics::ClearRecorded();
    const double start = ArriveAtPodium(driver);

    // The verdict is recorded on arrival.
    EXPECT_FALSE(runway.CanMove());
    EXPECT_EQ(Game()->gameState, GameState::End);
    EXPECT_EQ(Record().lastThreeLevels, std::vector<int>{c.playerWins ? 1 : -1});
    EXPECT_EQ(podium.juriesController->DidMyPlayerWin(), c.playerWins);

    AdvanceTo(start, 2.0 + 2 * Frame);
    EXPECT_LT(glm::distance(runway.GetMyPlayerPosition(), podium.myPlayerTPodTR->position()), 1e-3f);
    EXPECT_LT(glm::distance(runway.aiCharacter->transform().position(), podium.aiPlayerTPodTR->position()),
              1e-3f);
    // The jury rides in front of the camera while it scores.
    Transform& jury = podium.juriesController->transform();
    EXPECT_EQ(jury.parent(), &CameraTransform());
    EXPECT_LT(glm::distance(jury.localPosition, glm::vec3(0.28f, -2.5f, 1.75f)), 1e-4f);
    EXPECT_LT(AngleBetween(jury.localRotation, Engine::EulerToQuat({8.0f, 0.0f, 0.0f})), 0.01f);

    // Step 7 starts at 12 s: the two face each other, the winner walks over, the loser's counter shrinks.
    AdvanceTo(start, 12.0 - 2 * Frame);
    // Still off to one side just before step 7; the absolute value covers both sides. With the
    // check for 0 at 12.55 s this shows that the walk to the centre happens in between.
    EXPECT_GT(std::fabs(winner->transform().localPosition.x), 0.3f);
    AdvanceTo(start, 12.55);
    EXPECT_NEAR(winner->transform().localPosition.x, 0.0f, 1e-4f);
    EXPECT_LT(AngleBetween(runway.myCharacter->transform().localRotation, Engine::EulerToQuat({0, -75, 0})),
              0.1f);
    EXPECT_LT(AngleBetween(runway.aiCharacter->transform().localRotation, Engine::EulerToQuat({0, 75, 0})),
              0.1f);
    EXPECT_NEAR(loserPoints->localScale.x, 0.0f, 1e-4f);
    // The camera ended on the battle shot, centred.
    EXPECT_NEAR(CameraTransform().position().x, 0.0f, 1e-3f);

    // Late enough for the cheer or boo due at 12.85 s, yet before the win's confetti haptic, which
    // must have come by 13.2 s.
    AdvanceTo(start, 13.05);
    EXPECT_LT(AngleBetween(winner->transform().localRotation, glm::quat(1, 0, 0, 0)), 0.1f);
    const std::vector<double> cheers = PlaysOf("Cheer", start);
    const std::vector<double> boos = PlaysOf("Boo", start);
    const std::vector<double>& played = c.playerWins ? cheers : boos;
    EXPECT_EQ((c.playerWins ? boos : cheers).size(), 0u);
    ASSERT_EQ(played.size(), 1u) << c.sound;
    EXPECT_NEAR(played[0], 12.6 + 0.25, 1.5 * Frame) << "a quarter second after the kick";
    EXPECT_EQ(Confetti(), 0);

    AdvanceTo(start, 13.2);
    EXPECT_EQ(podium.confetties.front()->activeSelf(), c.playerWins);
    EXPECT_EQ(Confetti(), c.playerWins ? 1 : 0);

    // Two frames before and two frames after the full duration bracket the opening of the end
    // screen.
    AdvanceTo(start, PlayerController::PodiumSequenceDuration - 2 * Frame);
    EXPECT_FALSE(Active("Canvas/LevelFinishUI/Screen"));
    AdvanceTo(start, PlayerController::PodiumSequenceDuration + 2 * Frame);
    EXPECT_TRUE(
        Active(c.playerWins ? "Canvas/LevelFinishUI/Screen/Complete" : "Canvas/LevelFinishUI/Screen/Failed"));
}

// The last argument gives the cases the readable test names Win and Loss in place of the numbers 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Verdicts, PodiumSequenceTest,
                         ::testing::Values(PodiumCase{"Win", true, "Cheer"},
                                           PodiumCase{"Loss", false, "Boo"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, ALoadDuringThePodiumShotsStopsThemAndTakesTheJuryOffTheCamera) {
    StartRunning();
    const Engine::Ref<GameObject> jury =
        &PlatformManager::Instance()->lastPodium->juriesController->gameObject();
    ArriveAtPodium(driver);
    // 3 s in, the look shot is running and the jury hangs on the camera; the two assertions make
    // sure there is something for the load to stop.
    driver.Advance(3.0f);
    ASSERT_TRUE(Cameras().aiPlayerLookTween.IsActive());
    ASSERT_EQ(jury->transform().parent(), &CameraTransform());

    Game()->LoadNextLevel(false);
    // Checked before a frame passes, so the load itself must have stopped the tweens.
    for (const Engine::Tween& t : {Cameras().aiPlayerLookTween, Cameras().myPlayerLookTween,
                                   Cameras().levelEndPositionTween, Cameras().levelEndRotationTween})
        EXPECT_FALSE(t.IsActive());
    driver.Frame();
    EXPECT_FALSE(jury);
    EXPECT_EQ(CameraTransform().childCount(), 0);
    // Back in the lobby pose, the pan running again.
    EXPECT_FLOAT_EQ(Cameras().transform().position().z,
                    driver.Find("MyPlayerLobby")->transform().position().z);
    EXPECT_FLOAT_EQ(Cameras().cameraParent->localPosition.x, -1.14f);
    EXPECT_LT(glm::distance(CameraTransform().localPosition, Cameras().cameraOffset), 1e-5f);
}

}  // namespace
