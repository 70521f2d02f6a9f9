#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "sdk/core/TavikConfig.h"

namespace TavikSdk::Internal::Utilities {

// The values the SDK keeps in the preferences, and the small services around them. Instants are Unix
// milliseconds stored as decimal text.
class TavikUtilities {
public:
    // A fresh load on every call.
    static Engine::Result<Api::TavikConfig> LoadTavikConfig();

    static void SetPrintsOn(bool on);
    static bool IsPrintsOn();
    // Shown only while prints are on, with the SDK's tag.
    static void Print(std::string_view text, bool colored = false);

    static void SaveGameLoadingStartTimestamp();
    static int64_t GetGameLoadingStartTimeStamp();
    // Consumes the stored start: a second read gives 0.
    static float GetGameLoadTimeInSeconds();
    static void SaveLevelStartTimestamp();
    // Consumes the stored start: a second read gives 0.
    static float GetLevelTimeInSeconds();

    // "1.05.03" → 10503. Versions compare correctly only while every part keeps its width.
    static int GetVersionAsInteger(std::string_view version);
    static void SaveFirstInstallVersionIfNecessary();
    static int GetFirstInstallVersion();
    static bool IsBaseUserForAppVersion(std::string_view featureMinimumSupportVersion);
    static bool IsBaseUserForAppVersion(int featureMinimumSupportVersion);

    static bool IsInitialLaunch();
    static void SaveGameInstallTimeStamp();
    static bool IsInitialGameStartSent();
    static void SetInitialGameStartSent();
    // The running version text itself is the key.
    static void SaveVersion();
    static bool IsVersionInstalledBefore(std::string_view version);

    // ---- review prompt gating and store links (TavikUtilitiesPrompts.cpp) ----
    // Never rated and opened fewer than ReviewUiMaxViews times.
    static constexpr int ReviewUiMaxViews = 3;
    static bool CanOpenReviewUi();
    static void IncreaseReviewUiViewCount();
    static void SetReviewDialogRated();
    // The store page of this app: "market://details?id=" followed by the application identifier (the iOS
    // store id is taken for a platform that would need it).
    static std::string StoreUrl(std::string_view iosAppId);
    static bool OpenStore(std::string_view iosAppId);
    static bool OpenUrl(const std::string& url);

    // A random lower-case hyphenated GUID, made once per install.
    static std::string GetUuid();
    static void SaveUuid(std::string_view uuid);
};

}  // namespace TavikSdk::Internal::Utilities
