/*
 * Coroutine behaviour is checked here by starting routines on a component and stepping a simulated
 * game loop. StartRoutine runs a routine at once to its first wait; the driver's frames then carry
 * it on, and it leaves its progress in the component's log or resume fields, which the test
 * compares. Time moves only when a test calls the driver, so what is logged between two calls is
 * predictable. The fixture's driver is a member, so it already exists when SetUp creates the
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    // The -1 in both resume fields means the wait has not ended yet, which tests can tell from a
    // real time or frame.
    int64_t resumedFrame = -1;
    float resumedAt = -1;

    Routine WaitScaled(float s) {
        co_await WaitForSeconds(s);
        resumedAt = Time::time();
        resumedFrame = Time::frameCount();
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        resumedAt = Time::realtimeSinceStartup();
    }
    Routine Steps() {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
        co_await WaitForSeconds(0.5f);
        log.push_back("c");
    }
    Routine Child() {
        log.push_back("child start");
        co_await WaitForSeconds(0.25f);
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        // The child starts inside this await, so "child start" is logged before StartRoutine
        // returns to the test.
        co_await Child();
        log.push_back("parent end");
    }
    Routine AtEnd() {
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
    void LateUpdate() override {
        // Off by default, so the logs of the other tests hold only what their routines wrote.
        if (watchLate) log.push_back("late");
    }
    bool watchLate = false;
    bool flag = false;
    Routine Until() {
        // The predicate reads flag through this each time it is called, so a change made by the
        // test between frames is seen.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { runner = GameObject::Create("R")->AddComponent<Runner>(); }
    GameDriver driver;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenContinues) {
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a"}));
    driver.Frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
    // The half second counts from the frame that logged "b": 0.4 s falls short, and 0.1 s more
    // reaches it.
    driver.Advance(0.4f);
    EXPECT_EQ(runner->log.size(), 2u);
    driver.Advance(0.1f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    Time::SetTimeScale(0.1f);
    auto* other = GameObject::Create("Other")->AddComponent<Runner>();
    runner->StartRoutine(runner->WaitScaled(1.0f));
    other->StartRoutine(other->WaitReal(1.0f));
    driver.Advance(1.05f);
    EXPECT_LT(runner->resumedAt, 0);    // only 0.1 s of game time has passed
    EXPECT_GE(other->resumedAt, 1.0f);  // real time is not scaled
    EXPECT_LT(other->resumedAt, 1.05f);
    // Real time is now 10.05 s, which at scale 0.1 is about 1.005 s of game time, just past the
    // one second wait.
    driver.Advance(9.0f);
    EXPECT_GE(runner->resumedAt, 0.99f);
    EXPECT_LE(runner->resumedAt, 1.02f);
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
    driver.Frame();
    int64_t started = Time::frameCount();
    runner->StartRoutine(runner->WaitScaled(0.0f));
    driver.Frame();
    EXPECT_EQ(runner->resumedFrame, started + 1);
}

TEST_F(RoutineTest, StopRoutineNeverRunsTheRest) {
    RoutineHandle h = runner->StartRoutine(runner->Steps());
    EXPECT_TRUE(h.IsRunning());
    runner->StopRoutine(h);
    EXPECT_FALSE(h);
    // Two seconds outlast the 0.5 s wait in Steps, so a routine still scheduled would have logged
    // "b" and "c".
    driver.Advance(2.0f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    RoutineHandle h = runner->StartRoutine(runner->Steps());
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    runner->gameObject().SetActive(true);
    // Activating the object again must not revive the stopped routine, so the log stays at its
    // first entry.
    driver.Advance(2.0f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a"}));
    // And an inactive object cannot start one.
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(runner->StartRoutine(runner->Steps()));
}

TEST_F(RoutineTest, RoutineDiesWithItsComponent) {
    RoutineHandle h = runner->StartRoutine(runner->Steps());
    Destroy(runner);
    driver.Advance(2.0f);
    EXPECT_FALSE(h.IsRunning());
    // The scheduler itself must be empty too, not just the handle.
    EXPECT_EQ(driver.world().routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
    runner->StartRoutine(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent start", "child start"}));
    // This covers only the child's own wait, so the parent has to resume without needing further
    // time.
    driver.Advance(0.25f);
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, StoppingAParentAlsoEndsTheChildItAwaits) {
    RoutineHandle h = runner->StartRoutine(runner->Parent());
    runner->StopRoutine(h);
    driver.Advance(1.0f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent start", "child start"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    driver.Frame();
    // Set after the first frame so that only the second frame's LateUpdate is logged.
    runner->watchLate = true;
    runner->StartRoutine(runner->AtEnd());
    driver.Frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    runner->StartRoutine(runner->Until());
    driver.AdvanceFrames(5);
    EXPECT_TRUE(runner->log.empty());
    // The five frames before this show that the wait holds; one frame after the change is enough
    // to end it.
    runner->flag = true;
    driver.Frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until"}));
}

}  // namespace
