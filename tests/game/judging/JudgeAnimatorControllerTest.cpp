/*
 * Checks that the judge animation picks up a new head pivot when the one it was turning is
 * destroyed, moved out of the judge or renamed. For each case the test builds a small judge
 * hierarchy, lets the idle clip run, makes the change, adds a new pivot and looks at which object
 * gets rotated.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "game/judging/JudgeAnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Managers::JudgeAnimatorController;
using J = JudgeAnimatorController;

class JudgeAnimatorControllerTest : public GameTesting::GameTest {};

// The dot product of two unit quaternions is the cosine of half the angle between them, so a value
// below 0.99999 means a turn of more than about 0.5 degrees from identity. The abs is needed
// because q and -q are the same rotation.
bool Turned(const Engine::Transform& t) {
    return glm::abs(glm::dot(t.localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) < 0.99999f;
}

// The idle clip turns the head pivot; one that replaces the first (the old one gone, moved off the judge or
// renamed) is the one turned from then on.
TEST_F(JudgeAnimatorControllerTest, AReplacedPivotIsTheOneTurned) {
    enum class Change { Destroyed, MovedAway, Renamed };
    for (const Change change : {Change::Destroyed, Change::MovedAway, Change::Renamed}) {
        SCOPED_TRACE(static_cast<int>(change));
        Engine::GameObject& judge = *Engine::GameObject::Create("Judge");
        Engine::GameObject& body = *Engine::GameObject::Create("Body", &judge.transform());
        Engine::GameObject* head = Engine::GameObject::Create(J::HeadPivot, &body.transform());
        Engine::GameObject::Create(J::CardShoulder, &body.transform());
        Engine::GameObject::Create(J::FreeShoulder, &body.transform());
        Engine::GameObject& elsewhere = *Engine::GameObject::Create("Elsewhere");
        judge.AddComponent<Engine::Animator>()->runtimeAnimatorController = JudgeAnimatorController::Shared();
        driver.Advance(0.5f);
        ASSERT_TRUE(Turned(head->transform()));

        switch (change) {
            // `head` points to a destroyed object after this, so the later lines touch it only in
            // the other two cases.
            case Change::Destroyed: Engine::DestroyImmediate(head); break;
            case Change::MovedAway: head->transform().SetParent(&elsewhere.transform(), false); break;
            case Change::Renamed: head->name = "OldHead"; break;
        }
        // The first half second left the old head turned. Back at identity, any turn seen later
        // means the animator still drives it.
        if (change != Change::Destroyed) head->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        Engine::GameObject& replacement = *Engine::GameObject::Create(J::HeadPivot, &body.transform());
        driver.Advance(0.5f);
        EXPECT_TRUE(Turned(replacement.transform()));
        if (change != Change::Destroyed) {
            EXPECT_FALSE(Turned(head->transform()));
        }
        // A moved head hangs under `elsewhere`, so both trees are destroyed before the next case
        // builds its own.
        Engine::DestroyImmediate(&judge);
        Engine::DestroyImmediate(&elsewhere);
    }
}

}  // namespace
