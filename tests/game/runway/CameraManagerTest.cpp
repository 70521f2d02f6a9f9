/*
 * Builds a small camera rig in an empty world and checks where CameraManager leaves it after a
 * reset, during the lobby pan, while following a run, when looking at a model and at the level's
 * end. The rig is a chain of root, parent, pivot and camera: the root carries the place on the
 * runway, the parent and pivot carry turns and offsets, and the camera hangs at the end. SetUp
 * wires the chain and runs one frame so that the manager has its runway controller. Each test then
 * calls Reset to reach a known pose, starts a move and steps the driver's clock to the moment it
 * wants to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/runway/CameraManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Managers::CameraManager;
using Core::Managers::PlayerController;
using Engine::GameObject;
using Engine::Transform;

constexpr glm::vec3 Offset{0.0f, 3.3f, -5.8f};
// Of this marker only z reaches the rig: its start position is expected at (0, 0, -1.6), with the
// x of -0.6 left out.
constexpr glm::vec3 Lobby{-0.6f, 0.0f, -1.6f};
const glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

// The angle in degrees of the single turn from one rotation to the other, without sign. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps rounding
// from handing acos a value that gives NaN. A dot of 0.9962 gives about 10 degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, dot)));
}

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rig as the game scene has it, and a runway controller (with its root and lobby marker) that hands
// itself to the rig before the first frame.
class CameraManagerTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject& rig = *GameObject::Create("CameraManager");
        parent = &GameObject::Create("CameraParent", &rig.transform())->transform();
        pivot = &GameObject::Create("CameraPivot", parent)->transform();
        GameObject& cameraObject = *GameObject::Create("Main Camera", pivot);
        cameraObject.tag = "MainCamera";
        cameraObject.transform().SetLocalEulerAngles({13.0f, 0.0f, 0.0f});
        camera = &cameraObject.transform();
        cameraObject.AddComponent<Engine::Camera>();
        cameras = rig.AddComponent<CameraManager>();
        cameras->cameraParent = parent;
        cameras->cameraPivot = pivot;
        cameras->cameraOffset = Offset;

        runway = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
        root = &GameObject::Create("Player")->transform();
        runway->player = root;
        GameObject& lobby = *GameObject::Create("MyPlayerLobby");
        lobby.transform().localPosition = Lobby;
        runway->myPlayerLobbyTransform = &lobby.transform();
        // The frame must come after the wiring above: the assertion below it needs the manager to
        // hold the controller already.
        driver.Frame();
        ASSERT_EQ(cameras->playerController.Get(), runway);
    }
    // The mark has no parent, so its local position and angles are also its world pose.
    Transform& Marker(glm::vec3 position, glm::vec3 angles) {
        Transform& t = GameObject::Create("Mark")->transform();
        t.localPosition = position;
        t.SetLocalEulerAngles(angles);
        return t;
    }
    // Covers the parent and the pivot only. The root and the camera keep poses of their own, which
    // a test has to check separately.
    void ExpectRigAtZero() {
        ExpectNear(parent->localPosition, glm::vec3(0.0f));
        ExpectNear(pivot->localPosition, glm::vec3(0.0f));
        EXPECT_LT(AngleBetween(parent->localRotation, Identity), 0.05f);
        EXPECT_LT(AngleBetween(pivot->localRotation, Identity), 0.05f);
    }

    CameraManager* cameras = nullptr;
    PlayerController* runway = nullptr;
    Transform* root = nullptr;
    Transform* parent = nullptr;
    Transform* pivot = nullptr;
    Transform* camera = nullptr;
};

TEST_F(CameraManagerTest, ResetPutsTheRigInTheLobbyPoseAndDropsWhatHangsOnTheCamera) {
    ASSERT_EQ(cameras->mainCamera.Get(), Engine::Camera::main());
    ExpectNear(cameras->rootCameraStartPosition, {0.0f, 0.0f, Lobby.z});
    // Whatever the last level left behind.
    camera->localPosition = {5.0f, 5.0f, 5.0f};
    camera->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    cameras->transform().SetPosition({0.0f, 0.0f, 40.0f});
    GameObject* jury = GameObject::Create("Jury", camera);
    // Starts a five-second turn, so that Reset has a running tween to stop as well as a displaced
    // pose to undo.
    cameras->LookAtAiCharacter({0.7f, 0.0f, 44.0f}, 5.0f);

    cameras->Reset();
    ExpectNear(cameras->transform().position(), {0.0f, 0.0f, Lobby.z});
    ExpectNear(parent->localPosition, {-1.14f, 0.0f, 0.0f});
    EXPECT_LT(AngleBetween(parent->localRotation, Engine::EulerToQuat({0.0f, 10.0f, 0.0f})), 0.01f);
    ExpectNear(pivot->localPosition, {0.36f, 0.0f, 0.0f});
    EXPECT_LT(AngleBetween(pivot->localRotation, Identity), 0.01f);
    ExpectNear(camera->localPosition, Offset);
    EXPECT_LT(AngleBetween(camera->localRotation, Engine::EulerToQuat({13.0f, 0.0f, 0.0f})), 0.01f);
    EXPECT_FALSE(cameras->aiPlayerLookTween.IsActive());

    // The jury is looked at through a Ref after a frame has run, since a raw pointer could not
    // tell that its object is gone.
    const Engine::Ref<GameObject> gone = jury;
    driver.Frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(camera->childCount(), 0);
    // Same angle as before the frame: the look that was cut off no longer turns the parent.
    EXPECT_LT(AngleBetween(parent->localRotation, Engine::EulerToQuat({0.0f, 10.0f, 0.0f})), 0.01f);
}

TEST_F(CameraManagerTest, ATapDuringTheLobbyPanStopsItWhereItIsAndClearsTheOffsetsInTheWalkTime) {
    cameras->Reset();
    cameras->StartLobbyCameraEase();
    // The pan runs from a yaw of 10 to one of -15 degrees. After five seconds it must be more than
    // 2 degrees from both ends, or the tap would not be interrupting anything.
    driver.Advance(5.0f);
    const glm::quat panned = parent->localRotation;
    // Part-way between the reset turn and the end of the pan.
    EXPECT_GT(AngleBetween(panned, Engine::EulerToQuat({0.0f, 10.0f, 0.0f})), 2.0f);
    EXPECT_GT(AngleBetween(panned, Engine::EulerToQuat({0.0f, -15.0f, 0.0f})), 2.0f);

    cameras->CompleteLobbyCameraEase(PlayerController::LobbyWalkDuration);
    driver.Frame();
    EXPECT_LT(AngleBetween(parent->localRotation, panned), 0.2f) << "the ease starts from the pan's pose";
    // One frame of the walk time has been used above, so a sixtieth of a second is taken off and
    // the rig is measured just as the walk ends.
    driver.Advance(PlayerController::LobbyWalkDuration - 1.0f / 60.0f);
    ExpectRigAtZero();
    // And the pan does not come back.
    driver.Advance(2.0f);
    ExpectRigAtZero();
}

TEST_F(CameraManagerTest, FollowsTheRunwayRootOnlyWhileTheRunMoves) {
    cameras->Reset();
    // The root is moved while the run is stopped, and the rig has to stay at the lobby's z.
    root->localPosition = {0.0f, 0.0f, 12.0f};
    driver.Frame();
    ExpectNear(cameras->transform().position(), {0.0f, 0.0f, Lobby.z});

    runway->SetCanMove(true);
    // With no speed the root stays at 12, so the rig's place can be checked exactly. It also shows
    // that following depends on the run being allowed to move, not on its speed, and that one
    // frame covers the whole gap.
    runway->speed = glm::vec3(0.0f);
    driver.Frame();
    ExpectNear(cameras->transform().position(), {0.0f, 0.0f, 12.0f});
    EXPECT_TRUE(cameras->FollowGameplayTarget());
    ExpectNear(cameras->PlayerFollowTargetPosition(), root->position());

    runway->SetCanMove(false);
    root->localPosition = {0.0f, 0.0f, 20.0f};
    driver.Frame();
    // Stopping holds the rig at 12: it neither goes on to 20 nor falls back to the lobby.
    ExpectNear(cameras->transform().position(), {0.0f, 0.0f, 12.0f});
}

TEST_F(CameraManagerTest, LookingAtAModelMovesTheTurningCentreButNotTheCamera) {
    cameras->Reset();
    const glm::vec3 before = camera->position();
    const glm::quat facing = camera->rotation();
    const glm::vec3 model{0.7f, 0.0f, 1.0f};

    cameras->LookAtAiCharacter(model, 5.0f);
    // The parent jumps to the model while the camera keeps its world pose, so the links below the
    // parent must take up the shift. Without that the picture would jump when the look starts.
    ExpectNear(camera->position(), before);
    EXPECT_LT(AngleBetween(camera->rotation(), facing), 0.01f);
    ExpectNear(parent->position(), model);

    // A little over the look's five seconds, so the turn has ended.
    driver.Advance(5.1f);
    EXPECT_LT(AngleBetween(parent->localRotation, Engine::EulerToQuat({0.0f, -9.0f, 0.0f})), 0.05f);

    // The other look replaces this one rather than fighting it.
    cameras->LookAtMyCharacter({-0.7f, 0.0f, 1.0f}, 1.0f);
    EXPECT_FALSE(cameras->aiPlayerLookTween.IsActive());
    driver.Advance(1.1f);
    EXPECT_LT(AngleBetween(parent->localRotation, Identity), 0.05f);
}

struct LevelEndCase {
    bool resetParents;
    float expectedX;  // of the camera at the end
};

class CameraLevelEndTest : public CameraManagerTest, public ::testing::WithParamInterface<LevelEndCase> {};

// The camera's goal is the mark's position plus the offset along the world axes, not turned by the
// mark's yaw: y is 2.0 - 0.5 = 1.5 and z is 40 + 1 = 41. With the parents kept, x is 2.3 + 0.5 =
// 2.8; with them reset, x ends at 0.
TEST_P(CameraLevelEndTest, MovesTheCameraOntoTheMarkAndCentresItWhenTheRigIsReset) {
    const LevelEndCase& c = GetParam();
    cameras->Reset();
    // The rig is off centre after a podium look; as in the battle shot, still turning when the rig resets.
    cameras->LookAtAiCharacter({0.7f, 0.0f, 44.0f}, 5.0f);
    // At 4.5 s the five-second look is still turning when the reset begins; at 5.1 s it is over.
    driver.Advance(c.resetParents ? 4.5f : 5.1f);
    Transform& mark = Marker({2.3f, 2.0f, 40.0f}, {10.0f, 20.0f, 0.0f});

    cameras->HandleLevelEndTween(mark, {0.5f, -0.5f, 1.0f}, 1.2f, c.resetParents, Engine::Ease::OutSine,
                                 Engine::Ease::OutSine);
    driver.Advance(1.25f);
    ExpectNear(camera->position(), {c.expectedX, 1.5f, 41.0f}, 2e-3f);
    EXPECT_LT(AngleBetween(camera->rotation(), mark.rotation()), 0.05f);
    // Also fails if the interrupted look goes on turning the parent during the reset.
    if (c.resetParents) ExpectRigAtZero();
}

INSTANTIATE_TEST_SUITE_P(Rig, CameraLevelEndTest,
                         ::testing::Values(LevelEndCase{false, 2.8f}, LevelEndCase{true, 0.0f}),
                         [](const auto& info) {
                             return info.param.resetParents ? "ResetParents" : "KeepParents";
                         });

}  // namespace
