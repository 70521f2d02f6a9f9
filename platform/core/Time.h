#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

// Frame time as game code reads it. Values belong to the current World.
class Time {
public:
    static float deltaTime();            // scaled by timeScale
    static float unscaledDeltaTime();
    static float time();                 // scaled seconds since start
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static float maximumDeltaTime();

    static double timeAsDouble();
    static double realtimeAsDouble();
};

// Where frame time comes from. The real clock follows the machine; the simulated clock moves by a
// fixed step each frame and never sleeps, for tests, bots and --fast runs.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Advance() = 0;  // moves to the next frame and returns seconds since start
    virtual bool IsSimulated() const = 0;
    // The frame the next Advance starts was due at this instant, and the loop waited for it.
    virtual void FrameDue(std::chrono::steady_clock::time_point) {}
};

// A frame the loop waited for starts at the instant it was due, not when the wait happened to end: a paced
// run's frames are then evenly spaced, and a wait or a tween of whole frames ends in its own frame instead
// of one frame later whenever a wake-up came a little later than the one before. Frames that start late
// (the loop behind its schedule) read the machine's clock. Never runs backwards.
class RealClock : public FrameClock {
public:
    RealClock();
    explicit RealClock(std::chrono::steady_clock::time_point start);
    double Advance() override;
    bool IsSimulated() const override { return false; }
    void FrameDue(std::chrono::steady_clock::time_point instant) override { due_ = instant; }
    double Elapsed() const;

private:
    std::chrono::steady_clock::time_point start_;
    std::optional<std::chrono::steady_clock::time_point> due_;
    double last_ = 0.0;
};

class SimulatedClock : public FrameClock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Advance() override { return now_ += step_; }
    bool IsSimulated() const override { return true; }
    double step() const { return step_; }

private:
    double step_;
    double now_ = 0.0;
};

// Wall-clock instants in Unix milliseconds. The one place that reads the system clock for dates.
// A set value moves on with the frame clock, so simulated runs see time pass at game speed.
class Clock {
public:
    static int64_t NowUnixMs();
    static int64_t NowUnixSeconds() { return NowUnixMs() / 1000; }
    static void SetNowUnixMs(int64_t ms);
    static void AdvanceMs(int64_t ms);
    static void ClearOverride();
    static int64_t SystemUnixMs();
};

}  // namespace Engine
