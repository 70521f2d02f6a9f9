/*
 * Serves frame time from the current World's time state and derives wall-clock time from it.
 * Wall-clock readings have three sources, tried in order: a set value, a base fixed for simulated
 * worlds, and the system clock. The first two add the World's realtime, so they advance with
 * frames and not with the machine.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

#include "platform/core/World.h"

namespace Engine {

namespace {
const TimeState& T() { return World::Current().time(); }

struct WallClockState {
    bool overridden = false;
    int64_t baseMs = 0;
    double anchorRealtime = 0.0;
    bool simBaseSet = false;
    int64_t simBaseMs = 0;
};
// One state for the process, so an override outlives the World it was set under.
WallClockState& Wall() {
    static WallClockState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return T().frameCount; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
double Time::timeAsDouble() { return T().time; }
double Time::realtimeAsDouble() { return T().realtime; }

RealClock::RealClock() : RealClock(std::chrono::steady_clock::now()) {}

RealClock::RealClock(std::chrono::steady_clock::time_point start) : start_(start) {}

double RealClock::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double RealClock::Advance() {
    // A due instant serves one frame and is then dropped. If the last frame was at 2.00 s and the
    // due instant is 1.98 s, the result stays 2.00.
    const double now = due_ ? std::chrono::duration<double>(*due_ - start_).count() : Elapsed();
    due_.reset();
    last_ = std::max(last_, now);
    return last_;
}

int64_t Clock::SystemUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t Clock::NowUnixMs() {
    auto& w = Wall();
    double realtime = World::HasCurrent() ? World::Current().time().realtime : 0.0;
    // With a base of 5000 ms anchored at realtime 10.0, a realtime of 12.5 reads as 7500 ms.
    if (w.overridden) return w.baseMs + static_cast<int64_t>((realtime - w.anchorRealtime) * 1000.0);
    if (World::HasCurrent() && World::Current().IsSimulated()) {
        if (!w.simBaseSet) {
            w.simBaseSet = true;
            // Subtracting the realtime already elapsed makes the first reading match the system
            // clock; later readings grow by simulated time alone.
            w.simBaseMs = SystemUnixMs() - static_cast<int64_t>(realtime * 1000.0);
        }
        return w.simBaseMs + static_cast<int64_t>(realtime * 1000.0);
    }
    return SystemUnixMs();
}

void Clock::SetNowUnixMs(int64_t ms) {
    auto& w = Wall();
    w.overridden = true;
    w.baseMs = ms;
    w.anchorRealtime = World::HasCurrent() ? World::Current().time().realtime : 0.0;
}

void Clock::AdvanceMs(int64_t ms) {
    // Pins the current reading as the override first, so the shift has a base to act on.
    if (!Wall().overridden) SetNowUnixMs(NowUnixMs());
    Wall().baseMs += ms;
}

void Clock::ClearOverride() {
    Wall().overridden = false;
    Wall().simBaseSet = false;
}

}  // namespace Engine
