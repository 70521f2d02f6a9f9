#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"

namespace TavikSdk::Internal::Managers {

// Adds up the time the app spends in the foreground, across launches, and reports once per install when
// the total passes 5, 10, 15 and 20 minutes. The total is stored at every move to the background, at quit
// and after every completed level, so a killed process loses at most the level it was in.
class PlaytimeManager : public Engine::Component {
public:
    static constexpr const char* PlayTimeKey = "tavikPlayTime";
    static constexpr const char* PlayTimeThresholdKey = "tavikPassedThreshold";
    static constexpr std::array<int, 4> PlayTimeThresholds{300, 600, 900, 1200};

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // After each completed level: every threshold below the total not yet reported, in ascending order.
    void LogTotalPlayTimeIfNecessary();
    int GetTotalPlayTime() const;
    int GetLastPassedThreshold() const;
    static bool IsThresholdLogged(int threshold);
    static void SetThresholdAsLogged(int threshold);
    void StorePlayTime();

private:
    int idleTimeSinceLaunched = 0;
    int oldPlaytime = 0;
    int64_t lastTimeFocusWasLost = 0;  // Unix ms
    bool inBackground = false;
};

}  // namespace TavikSdk::Internal::Managers
