#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Every clock here started ten seconds ago, so each due instant is long past when the frame reads it: a
// wake-up as late as can be.
steady_clock::time_point TenSecondsAgo() { return steady_clock::now() - std::chrono::seconds(10); }

TEST(RealClockTest, AWaitedForFrameStartsAtItsDueInstantAndOthersReadTheMachine) {
    const steady_clock::time_point start = TenSecondsAgo();
    RealClock clock(start);
    clock.FrameDue(start + milliseconds(2500));
    EXPECT_DOUBLE_EQ(clock.Advance(), 2.5);
    const double read = clock.Advance();  // the due instant served one frame; this one reads the machine
    EXPECT_GE(read, 10.0);
    clock.FrameDue(start + milliseconds(3000));  // due before the frame just read: no going back
    EXPECT_EQ(clock.Advance(), read);
}

class Waiter : public Component {
public:
    int64_t resumedFrame = -1;
    Routine Wait(float seconds) {
        co_await WaitForSeconds(seconds);
        resumedFrame = Time::frameCount();
    }
};

// Paced frames a sixtieth apart, as the main loop schedules them: a wait of fifteen frames ends in the
// fifteenth, each frame's step is the period, whatever the wake-ups were.
TEST(RealClockTest, AWaitOfWholePacedFramesEndsInItsOwnFrame) {
    const steady_clock::time_point start = TenSecondsAgo();
    auto owned = std::make_unique<RealClock>(start);
    RealClock& clock = *owned;
    World world(std::move(owned));
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / 60);
    steady_clock::time_point due = start;
    auto frame = [&] {
        due += period;
        clock.FrameDue(due);
        world.Frame();
    };
    frame();
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Wait(0.25f));
    const int64_t startedIn = Time::frameCount();
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    }
    EXPECT_EQ(waiter->resumedFrame, startedIn + 15);
}

}  // namespace
