#pragma once

#include <cstdint>
#include <memory>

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
};

class RealClock : public FrameClock {
public:
    RealClock();
    double Advance() override;
    bool IsSimulated() const override { return false; }
    double Elapsed() const;

private:
    int64_t startNs_;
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
