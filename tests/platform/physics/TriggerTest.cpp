/*
 * Runs a world frame by frame and reads what the trigger callbacks wrote to the shared log. A test
 * places boxes and a capsule, advances the driver so that physics finds the overlaps, then calls
 * Take and compares the lines. Take empties the log, so an expectation covers what happened since
 * the last Take, and the lines of one phase must be taken before the next one starts. Where the
 * order in which the two sides hear is left open, the match is unordered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsTesting.h"

namespace Engine {
namespace {

using PhysicsTesting::TriggerProbe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsTriggerTest : public PhysicsTesting::PhysicsFixture, public ::testing::Test {
protected:
    // The runway runner: a trigger capsule on the model, as the game sets it up.
    GameObject* Runner(const glm::vec3& position) {
        GameObject* g = GameObject::Create("runner");
        g->transform().localPosition = position;
        auto* capsule = g->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->isTrigger = true;
        g->AddComponent<TriggerProbe>()->log = &log_;
        return g;
    }
    // Zones around the origin are 2 wide, so they end at x = 1; the runner's radius is 0.3, and x
    // = 10 is well clear.
    static constexpr glm::vec3 kAway{10.0f, 0.0f, 0.0f};
};

TEST_F(PhysicsTriggerTest, EntersOncePerVisitAndBothSidesHear) {
    GameObject* runner = Runner(kAway);
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    driver_.AdvanceFrames(3);
    EXPECT_THAT(Take(), IsEmpty());

    runner->transform().localPosition = {0.5f, 0, 0};
    driver_.AdvanceFrames(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("runner enter zone", "zone enter runner"));
    for (int i = 0; i < 40; ++i) {
        // x runs from -0.5 to 0.475, inside the zone's -1 to 1 the whole time, so movement without
        // leaving must add no line.
        runner->transform().localPosition.x = -0.5f + 0.025f * static_cast<float>(i);  // moving while inside
        driver_.AdvanceFrames(1);
    }
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(physics_.IsTouching(*runner->GetComponent<Collider>(),
                                    *driver_.Find("zone")->GetComponent<Collider>()));

    runner->transform().localPosition = kAway;
    driver_.AdvanceFrames(5);
    EXPECT_THAT(Take(), UnorderedElementsAre("runner exit zone", "zone exit runner"));
    EXPECT_EQ(physics_.ContactCount(), 0u);

    runner->transform().localPosition = {0, 0, 0};
    driver_.AdvanceFrames(5);
    EXPECT_THAT(Take(), UnorderedElementsAre("runner enter zone", "zone enter runner"));
}

TEST_F(PhysicsTriggerTest, RunDownTheRunwayMeetsEachZoneInTurn) {
    // Short zones with gaps, plus one long zone under all of them: the sweep has to keep the long one
    // paired with the runner from the first step to the last.
    Box("runway", {25, -1, 0}, {60, 1, 4}, true);
    // Centres lie 5 apart and the zones are 2 wide, which leaves gaps of 3. The runner is 0.6
    // wide, so it leaves one zone before it enters the next, and the expected zone lines do not
    // interleave.
    for (int i = 0; i < 10; ++i)
        Box("zone" + std::to_string(i), {5.0f * static_cast<float>(i), 0, 0}, {2, 2, 2}, true);
    GameObject* runner = Runner({-3, 0, 0});
    std::vector<std::string> runnerHeard;
    // The zones reach down into the runway box and so log lines of their own. Keeping the lines
    // that start with "runner " drops those, and the lines told from the zones' side.
    auto collect = [&] {
        for (auto& line : Take())
            if (line.rfind("runner ", 0) == 0) runnerHeard.push_back(line);
    };
    driver_.AdvanceFrames(1);
    collect();
    // 600 steps of 0.1 carry the runner from x = -3 to 57. The runway ends at 25 + 30 = 55, so the
    // last exit falls within the loop.
    for (int frame = 0; frame < 600; ++frame) {
        runner->transform().localPosition.x += 0.1f;
        driver_.AdvanceFrames(1);
        collect();
    }
    std::vector<std::string> expected{"runner enter runway"};
    for (int i = 0; i < 10; ++i) {
        expected.push_back("runner enter zone" + std::to_string(i));
        expected.push_back("runner exit zone" + std::to_string(i));
    }
    expected.push_back("runner exit runway");
    EXPECT_EQ(runnerHeard, expected);
}

TEST_F(PhysicsTriggerTest, OnlyPairsWithATriggerOnSeparateBodiesMeet) {
    Box("solid1", {0, 0, 0}, {1, 1, 1}, false);
    Box("solid2", {0.2f, 0, 0}, {1, 1, 1}, false);
    GameObject* both = Box("both", {0, 0, 5}, {1, 1, 1}, true);
    both->AddComponent<BoxCollider>()->isTrigger = true;  // a second trigger on the same object
    driver_.AdvanceFrames(2);
    EXPECT_THAT(Take(), IsEmpty());

    Box("solid3", {0, 0, 10}, {1, 1, 1}, false);
    // Boxes 1 deep with centres 0.5 apart overlap by 0.5; one trigger in the pair is enough for
    // both sides to hear.
    Box("trigger", {0, 0, 10.5f}, {1, 1, 1}, true);
    driver_.AdvanceFrames(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("solid3 enter trigger", "trigger enter solid3"));
}

TEST_F(PhysicsTriggerTest, ColliderUnderARigidbodyActsForTheBody) {
    GameObject* model = GameObject::Create("model");
    model->AddComponent<Rigidbody>()->isKinematic = true;
    model->AddComponent<TriggerProbe>()->log = &log_;
    model->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* hat = Box("hat", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    hat->transform().SetParent(&model->transform(), false);
    driver_.AdvanceFrames(2);
    EXPECT_THAT(Take(), IsEmpty()) << "parts of one body met each other";

    GameObject* zone = Box("zone", {0, 0.9f, 0}, {1, 0.5f, 1}, true);  // reaches the hat, not the body's box
    driver_.AdvanceFrames(1);
    // The contact belongs to the hat's collider, but the body above it hears it too. The zone gets
    // a single line, naming the collider's object and not the body.
    EXPECT_THAT(Take(), UnorderedElementsAre("hat enter zone", "model enter zone", "zone enter hat"));
    zone->transform().localPosition.y = 5;
    driver_.AdvanceFrames(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("hat exit zone", "model exit zone", "zone exit hat"));
}

TEST_F(PhysicsTriggerTest, DisabledColliderNeverFiresAndDisablingEndsTheContactAtOnce) {
    GameObject* runner = Runner({0, 0, 0});
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneBox = zone->GetComponent<BoxCollider>();
    zoneBox->SetEnabled(false);
    driver_.AdvanceFrames(10);
    EXPECT_THAT(Take(), IsEmpty());

    zoneBox->SetEnabled(true);
    driver_.AdvanceFrames(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("runner enter zone", "zone enter runner"));

    // The zone's other components stay live, so both sides hear of it, inside the call that disabled it.
    zoneBox->SetEnabled(false);
    EXPECT_THAT(Take(), UnorderedElementsAre("runner exit zone", "zone exit runner"));
    driver_.AdvanceFrames(3);
    EXPECT_THAT(Take(), IsEmpty());

    // A disabled listener hears nothing, the collider beside it still works for the other side.
    zoneBox->SetEnabled(true);
    runner->GetComponent<TriggerProbe>()->SetEnabled(false);
    driver_.AdvanceFrames(1);
    EXPECT_THAT(Take(), ElementsAre("zone enter runner"));
}

TEST_F(PhysicsTriggerTest, SideSwitchedOffBeforeItHeardOfTheEntryHearsNoExit) {
    GameObject* left = Box("left", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* right = Box("right", {0.5f, 0, 0}, {1, 1, 1}, true);
    // Whichever side hears first switches the other side's collider off.
    for (GameObject* g : {left, right}) {
        GameObject* other = g == left ? right : left;
        g->GetComponent<TriggerProbe>()->onEnter = [other](Collider&) {
            other->GetComponent<BoxCollider>()->SetEnabled(false);
        };
    }
    driver_.AdvanceFrames(1);
    const auto log = Take();
    // If left is told first, the log is "left enter right", "left exit right": its callback turns
    // right's collider off, which ends the contact at once. Right gets neither line, since it is
    // not told of an exit from a contact it never heard begin.
    ASSERT_EQ(log.size(), 2u);
    const std::string first = log[0].substr(0, log[0].find(' '));
    const std::string second = first == "left" ? "right" : "left";
    EXPECT_EQ(log, (std::vector<std::string>{first + " enter " + second, first + " exit " + second}));
}

TEST_F(PhysicsTriggerTest, EntryUndoneBeforeAnyoneHeardOfItIsNeverHeard) {
    Runner({0, 0, 0});
    GameObject* first = Box("first", {0, 0, 0}, {2, 2, 2}, true);
    // This zone spans x 2 to 4 and the first spans -1 to 1, so one move to x = 3 leaves the first
    // and enters this one in the same step.
    GameObject* next = Box("next", {3, 0, 0}, {2, 2, 2}, true);
    driver_.AdvanceFrames(1);
    Take();
    // Leaving the first zone switches the next one off, in the step that also opened it.
    first->GetComponent<TriggerProbe>()->onExit = [next](Collider&) {
        next->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    driver_.Find("runner")->transform().localPosition.x = 3;
    driver_.AdvanceFrames(1);
    // The runner and next did overlap in that step, yet neither reports it: the exit callback
    // closed the contact before its entry was told.
    EXPECT_THAT(Take(), UnorderedElementsAre("runner exit first", "first exit runner"));
    EXPECT_EQ(physics_.ContactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, DeactivatedObjectHearsNothingAndTheOtherSideHearsItLeave) {
    Runner({0, 0, 0});
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    driver_.AdvanceFrames(1);
    Take();

    zone->SetActive(false);
    // Unlike a disabled collider, an inactive object takes its probe down with it, so the runner's
    // line stands alone.
    EXPECT_THAT(Take(), ElementsAre("runner exit zone"));
    driver_.AdvanceFrames(3);
    EXPECT_THAT(Take(), IsEmpty());

    zone->SetActive(true);
    driver_.AdvanceFrames(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("runner enter zone", "zone enter runner"));
}

TEST_F(PhysicsTriggerTest, DestroyedObjectGetsNoCallback) {
    Runner({0, 0, 0});
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    driver_.AdvanceFrames(1);
    Take();

    Destroy(zone);
    driver_.AdvanceFrames(1);  // gone at the end of this frame
    EXPECT_THAT(Take(), ElementsAre("runner exit zone"));
    EXPECT_EQ(physics_.ContactCount(), 0u);

    // Destroyed from inside a callback: the second side may not be told anything after that.
    GameObject* pit = Box("pit", {0, 0, 0}, {2, 2, 2}, true);
    pit->GetComponent<TriggerProbe>()->onEnter = [](Collider& other) {
        DestroyImmediate(&other.gameObject());
    };
    // Whether the runner hears of the pit before it is destroyed depends on who is told first, so
    // the check below rejects runner exits and leaves entries open.
    driver_.AdvanceFrames(2);
    EXPECT_EQ(driver_.Find("runner"), nullptr);
    for (const auto& line : Take())
        EXPECT_THAT(line, ::testing::Not(::testing::StartsWith("runner exit"))) << line;
    EXPECT_EQ(physics_.ContactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, ContactWithAComponentDestroyedMidCallbackSkipsOnlyThatComponent) {
    GameObject* runner = Runner({0, 0, 0});
    auto* second = runner->AddComponent<TriggerProbe>();
    second->log = &log_;
    // GetComponent gives the first probe, and its callback destroys the second while the same
    // contact is still being told. The third is added afterwards, so that a probe stands behind
    // the gap.
    runner->GetComponent<TriggerProbe>()->onEnter = [second](Collider&) { DestroyImmediate(second); };
    runner->AddComponent<TriggerProbe>()->log = &log_;
    Box("zone", {0, 0, 0}, {2, 2, 2}, true, false);
    driver_.AdvanceFrames(1);
    // First and third probe heard it; the second was gone before its turn.
    EXPECT_THAT(Take(), ElementsAre("runner enter zone", "runner enter zone"));
}

}  // namespace
}  // namespace Engine
