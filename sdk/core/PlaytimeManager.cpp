/*
 * Measures foreground time as real time since start plus the stored total, minus the seconds spent
 * in the background. Awake loads the stored total, pause and resume keep the idle count, and the
 * threshold methods use one preference key per threshold to remember what was reported.
 */
#include "sdk/core/PlaytimeManager.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "sdk/core/Tavik.h"

namespace TavikSdk::Internal::Managers {

using Engine::Preferences;

void PlaytimeManager::Awake() {
    oldPlaytime = Preferences::GetInt(PlayTimeKey, 0);
    idleTimeSinceLaunched = 0;
    lastTimeFocusWasLost = Engine::Clock::NowUnixMs();
}

int PlaytimeManager::GetTotalPlayTime() const {
    // With 250 s stored, 400 s since start and 120 s idle, the total is 530.
    return static_cast<int>(Engine::Time::realtimeAsDouble()) + oldPlaytime - idleTimeSinceLaunched;
}

void PlaytimeManager::StorePlayTime() {
    Preferences::SetInt(PlayTimeKey, GetTotalPlayTime());
}

void PlaytimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        // inBackground makes repeated pause or resume calls harmless, so an absence is counted
        // once.
        if (inBackground) return;
        inBackground = true;
        StorePlayTime();
        lastTimeFocusWasLost = Engine::Clock::NowUnixMs();
        return;
    }
    if (!inBackground) return;
    inBackground = false;
    // Whole seconds only: 90,500 ms away adds 90.
    idleTimeSinceLaunched += static_cast<int>((Engine::Clock::NowUnixMs() - lastTimeFocusWasLost) / 1000);
}

void PlaytimeManager::OnApplicationQuit() {
    StorePlayTime();
    lastTimeFocusWasLost = Engine::Clock::NowUnixMs();
}

bool PlaytimeManager::IsThresholdLogged(int threshold) {
    return Preferences::HasKey(PlayTimeThresholdKey + std::to_string(threshold));
}

void PlaytimeManager::SetThresholdAsLogged(int threshold) {
    Preferences::SetInt(PlayTimeThresholdKey + std::to_string(threshold), 1);
}

void PlaytimeManager::LogTotalPlayTimeIfNecessary() {
    const int total = GetTotalPlayTime();
    for (int threshold : PlayTimeThresholds) {
        // The total must exceed the threshold: 300 reports nothing, while 650 reports 300 and then
        // 600.
        if (threshold >= total || IsThresholdLogged(threshold)) continue;
        SetThresholdAsLogged(threshold);
        if (Api::Tavik* tavik = Api::Tavik::Instance()) tavik->LogTotalPlayTime(threshold);
    }
}

int PlaytimeManager::GetLastPassedThreshold() const {
    for (auto it = PlayTimeThresholds.rbegin(); it != PlayTimeThresholds.rend(); ++it)
        if (IsThresholdLogged(*it)) return *it;
    return 0;
}

}  // namespace TavikSdk::Internal::Managers
