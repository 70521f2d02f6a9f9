#include <gtest/gtest.h>

#include "game/runway/GiftBox.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/runway/PlatformTesting.h"

namespace {

using PlatformTesting::PlatformTest;

// Walks the model forward in short frames, as the runway would, until it stands at `z`.
class ZoneTest : public PlatformTest, public ::testing::WithParamInterface<bool> {
protected:
    void WalkModelTo(float z) {
        while (ModelPosition().z < z) {
            root->localPosition.z += 0.1f;
            driver.Frame();
        }
    }
    bool Active(size_t part, const char* zone) const { return Zone(part, zone)->activeSelf(); }
};

TEST_P(ZoneTest, EachZoneFiresOnceAndCallsItsRule) {
    const bool pull = GetParam();
    MakeScene(10, 0, pull);
    Build();
    const float part0 = PartZ(0);

    WalkModelTo(part0 + 0.6f);
    EXPECT_FALSE(Active(0, "PlatformStartColl"));
    EXPECT_TRUE(Active(0, "PlatformDashLine"));
    driver.Advance(2.1f);
    // Slow motion only in the slow-motion variant.
    EXPECT_FLOAT_EQ(runner->speedMultiplier, pull ? 1.0f : 0.1f);

    WalkModelTo(part0 + 4.5f);
    EXPECT_FALSE(Active(0, "PlatformDashLine"));

    // Back and through again: the zones are spent.
    runner->speedMultiplier = 1.0f;
    root->localPosition.z -= 6.0f;
    driver.Frame();
    WalkModelTo(part0 + 5.0f);
    driver.Advance(0.5f);
    EXPECT_FLOAT_EQ(runner->speedMultiplier, 1.0f);
    EXPECT_TRUE(Active(1, "PlatformStartColl"));

    // The gift box: touched by walking into it, not switched off by the listener.
    Core::Models::GiftBox* box = StockedBox();
    ASSERT_NE(box, nullptr);
    root->SetPosition({0.0f, 0.0f, box->transform().position().z - 4.0f});
    driver.Frame();
    EXPECT_FALSE(box->collided);
    WalkModelTo(box->transform().position().z);
    EXPECT_TRUE(box->collided);
    EXPECT_EQ(data->Player().lastGiftboxShownLevelId, 10);

    // The podium's entry stops the run.
    Engine::GameObject& entry = *Engine::GameObject::Create("PodiumEntry");
    entry.tag = std::string(Core::Models::CollisionListener::PodiumStartTag);
    entry.transform().SetPosition(ModelPosition() + glm::vec3(0.7f, 0.0f, 3.0f));
    auto* collider = entry.AddComponent<Engine::BoxCollider>();
    collider->isTrigger = true;
    collider->size = {3.0f, 3.0f, 1.0f};
    runner->SetCanMove(true);
    WalkModelTo(entry.transform().position().z);
    EXPECT_FALSE(runner->CanMove());
}

INSTANTIATE_TEST_SUITE_P(Variants, ZoneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pull" : "SlowMotion"; });

// The runner itself moves here: the runway controller's own speed and slow motion against the platform
// layout.
class RunwayTimingTest : public PlatformTest {
protected:
    bool Spent(size_t part, const char* zone) const { return !Zone(part, zone)->activeSelf(); }
    bool RunUntilSpent(size_t part, const char* zone, float seconds) {
        return driver.AdvanceUntil([&] { return Spent(part, zone); }, seconds);
    }
    // The panel's longest wait, then its commit.
    void TimeOutAndCommit() {
        driver.Advance(6.5f);
        runner->TimeSpeedUp(nullptr, 1.0f, false);
    }
};

TEST_F(RunwayTimingTest, SlowMotionOpensThePanelLateInTheSlowDownAndRecoversBeforeTheNextPlatform) {
    MakeScene(11, 0, false, true);
    Build();
    runner->SetCanMove(true);
    for (size_t part = 0; part < 3; ++part) {
        ASSERT_TRUE(RunUntilSpent(part, "PlatformDashLine", 20.0f)) << part;
        EXPECT_LT(runner->speedMultiplier, 0.2f) << part;
        EXPECT_GT(runner->speedMultiplier, 0.1f) << part;
        TimeOutAndCommit();
        driver.Advance(1.05f);
        EXPECT_FLOAT_EQ(runner->speedMultiplier, 1.0f) << part;
        EXPECT_FALSE(Spent(part + 1, "PlatformStartColl")) << part;
    }
}

// A level without a gift, with a stocked gift box, or with an empty one (the shop has nothing left to offer).
enum class Gift { None, Stocked, Empty };

class PullTimingTest : public RunwayTimingTest, public ::testing::WithParamInterface<Gift> {};

TEST_P(PullTimingTest, PullVariantKeepsTheRunnerOnEachPlatformUntilTheCommit) {
    const Gift gift = GetParam();
    MakeScene(gift == Gift::None ? 11 : 10, 0, true, true);
    Build();
    runner->SetCanMove(true);

    ASSERT_TRUE(RunUntilSpent(0, "PlatformDashLine", 10.0f));
    TimeOutAndCommit();
    EXPECT_FALSE(Spent(1, "PlatformStartColl"));
    if (gift != Gift::None) {
        Core::Models::GiftBox* box = gift == Gift::Stocked ? StockedBox() : Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessoryTabElementSO == nullptr, gift == Gift::Empty);
        EXPECT_FALSE(box->collided);
        platforms->PullPlatformsTowardsPlayer(0);
        driver.Frame();
        EXPECT_FALSE(box->collided);  // it lies ahead of the model, not on it
        // Touching it brings part 1, also when it is empty.
        ASSERT_TRUE(driver.AdvanceUntil([&] { return box->collided; }, 1.5f));
        // Only a box that gave something uses up the level's gift.
        EXPECT_EQ(data->Player().lastGiftboxShownLevelId, gift == Gift::Stocked ? 10 : 0);
    } else {
        platforms->PullPlatformsTowardsPlayer(0);
    }

    for (size_t part = 1; part < 4; ++part) {
        driver.Frame();
        EXPECT_TRUE(Spent(part, "PlatformStartColl")) << part;
        EXPECT_FALSE(Spent(part, "PlatformDashLine")) << part;
        ASSERT_TRUE(RunUntilSpent(part, "PlatformDashLine", 1.5f)) << part;
        TimeOutAndCommit();
        if (part + 1 < 4) {
            EXPECT_FALSE(Spent(part + 1, "PlatformStartColl")) << part;
        }
        EXPECT_LT(ModelPosition().z, platforms->GetPodium()->transform().position().z) << part;
        platforms->PullPlatformsTowardsPlayer(static_cast<int>(part));
    }
    EXPECT_FLOAT_EQ(platforms->GetPodium()->transform().position().z, root->position().z + 2.0f);
    EXPECT_FLOAT_EQ(runner->speedMultiplier, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, PullTimingTest, ::testing::Values(Gift::None, Gift::Stocked, Gift::Empty),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Gift::None:
                                     return "PlainLevel";
                                 case Gift::Stocked:
                                     return "GiftLevel";
                                 case Gift::Empty:
                                     break;
                             }
                             return "EmptyGiftLevel";
                         });

}  // namespace
