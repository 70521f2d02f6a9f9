#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "sdk/core/GdprStatus.h"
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

    // The address OpenStore opens: "market://details?id=" followed by the application identifier
    // (TavikUtilitiesPrompts.cpp).
    static std::string StoreUrl(std::string_view iosAppId);

    // A random lower-case hyphenated GUID, made once per install.
    static std::string GetUuid();
    static void SaveUuid(std::string_view uuid);

    static bool IsInternetAvailable();
    static void CopyToClipboard(const std::string& text);
    // Android's store page of this app; the iOS id is kept for the iOS build.
    static void OpenStore(std::string_view iosAppId);
    static void OpenUrl(const std::string& url);
    // The token of the first configured Adjust tuple named keyName; empty when none.
    static std::string GetAdjustEventToken(const Api::TavikConfig& config, std::string_view keyName);

    static void SaveGdprStatus(Api::Enums::GdprStatus status);
    static Api::Enums::GdprStatus GetGdprStatus();

    static bool CanOpenReviewUi();
    static void IncreaseReviewUiViewCount();
    static void SetReviewDialogRated();

    static void SetIsFirstSession(bool firstSession);
    static bool IsFirstSession();
    static void IncreaseTotalShownAdCount();
    static int GetTotalShownAdCount();
    static void UpdateLastFocussedTime();
    // 0 when no focus time is stored.
    static int64_t GetMillisecondsPassFromLastFocus();
};

}  // namespace TavikSdk::Internal::Utilities
