/*
 * Keeps the SDK's small persistent values in the preferences and wraps a few platform services.
 * The keys come from TavikConstants, except for the version marks, whose key is the version text
 * itself. Instants are written by SaveNow and read back by ReadInstant, and an elapsed time is the
 * current clock minus the stored instant. A save has to come before its matching read: with no
 * stored key the elapsed-time getters give 0. The class holds no values in memory, so a change is
 * seen by the next call that reads the preferences.
 */
#include "sdk/core/TavikUtilities.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <random>

#include "platform/app/Application.h"
#include "platform/app/Clipboard.h"
#include "platform/app/Url.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "platform/net/Reachability.h"
#include "sdk/core/TavikConstants.h"

namespace TavikSdk::Internal::Utilities {
namespace {

using Engine::Preferences;
using K = TavikConstants;

// Replaces an earlier instant under the same key. A caller that must keep the first one checks
// beforehand, as SaveGameInstallTimeStamp does.
void SaveNow(const char* key) {
    Preferences::SetString(key, std::to_string(Engine::Clock::NowUnixMs()));
}

// A damaged stored instant reads as absent rather than as a huge duration.
int64_t ReadInstant(const char* key) {
    const std::string text = Preferences::GetString(key, "0");
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: from_chars stops at the first non-digit without an error, so "12x"
    // would pass as 12 if the end were not compared. Empty text fails with an error and also gives
    // 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

float SecondsSince(int64_t startMs) {
    // The subtraction is done on whole milliseconds and only the difference becomes a float, which
    // could not hold a full Unix time exactly. A start 2500 ms ago gives 2.5; a clock set back in
    // between gives a negative result.
    return static_cast<float>(Engine::Clock::NowUnixMs() - startMs) * 0.001f;
}

}  // namespace

Engine::Result<Api::TavikConfig> TavikUtilities::LoadTavikConfig() {
    return Api::TavikConfig::Load();
}

void TavikUtilities::SetPrintsOn(bool on) {
    Preferences::SetInt(K::TavikPrintsOnKey, on ? 1 : 0);
}

bool TavikUtilities::IsPrintsOn() {
    return Preferences::GetInt(K::TavikPrintsOnKey) == 1;
}

void TavikUtilities::Print(std::string_view text, bool colored) {
    // The switch is read on every call, so SetPrintsOn acts from the next print on. The caller has
    // already built its text by then, even when nothing is shown.
    if (!IsPrintsOn()) return;
    if (colored)
        Engine::Log::Info("<color=cyan>{}{}</color>", K::TavikTag, text);
    else
        Engine::Log::Info("{}{}", K::TavikTag, text);
}

void TavikUtilities::SaveGameLoadingStartTimestamp() {
    SaveNow(K::GameLoadingStartTimeStampKey);
}

int64_t TavikUtilities::GetGameLoadingStartTimeStamp() {
    return ReadInstant(K::GameLoadingStartTimeStampKey);
}

float TavikUtilities::GetGameLoadTimeInSeconds() {
    if (!Preferences::HasKey(K::GameLoadingStartTimeStampKey)) return 0.0f;
    const int64_t start = GetGameLoadingStartTimeStamp();
    // The start has to be in the local before this deletion. From here on
    // GetGameLoadingStartTimeStamp gives 0 as well, so a caller that needs the instant itself must
    // ask for it first.
    Preferences::DeleteKey(K::GameLoadingStartTimeStampKey);
    const float seconds = SecondsSince(start);
    Print(fmt::format("EVENT Game LoadTime: {}", seconds));
    return seconds;
}

void TavikUtilities::SaveLevelStartTimestamp() {
    SaveNow(K::LevelStartTimestampKey);
}

// Measures from the latest SaveLevelStartTimestamp: restarting a level before this call replaces
// the start.
float TavikUtilities::GetLevelTimeInSeconds() {
    if (!Preferences::HasKey(K::LevelStartTimestampKey)) return 0.0f;
    const int64_t start = ReadInstant(K::LevelStartTimestampKey);
    Preferences::DeleteKey(K::LevelStartTimestampKey);
    return SecondsSince(start);
}

// Drops the dots and reads the rest as one number, so "0.9.1" becomes "091" and then 91. Uneven
// widths break the order: "1.10.0" gives 1100, which is above the 200 of "2.0.0". The result 0
// also stands for a text that could not be read.
int TavikUtilities::GetVersionAsInteger(std::string_view version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    std::string problem;
    // Range comes first because an overflow still consumes all the digits, and only the error code
    // shows it. The second case covers an empty version and leftovers such as "1.2b", where
    // reading stops at the b.
    if (error == std::errc::result_out_of_range)
        problem = fmt::format("'{}' is out of range for an int", digits);
    else if (error != std::errc() || end != digits.data() + digits.size())
        problem = fmt::format("'{}' is not a whole number", digits);
    if (problem.empty()) return value;
    Engine::Log::Error("{}ERROR on app version {} parsing: {}", K::TavikTag, version, problem);
    return 0;
}

// The guard keeps the first stored version through later updates of the app.
void TavikUtilities::SaveFirstInstallVersionIfNecessary() {
    if (Preferences::HasKey(K::TavikFirstInstallVersionKey)) return;
    // Left unstored on failure so that the next start tries again.
    const int version = GetVersionAsInteger(Engine::Application::version());
    if (version != 0)
        Preferences::SetInt(K::TavikFirstInstallVersionKey, version);
    else
        Print("ERROR Parsed version integer is 0.", true);
}

int TavikUtilities::GetFirstInstallVersion() {
    return Preferences::GetInt(K::TavikFirstInstallVersionKey, 0);
}

// A minimum that cannot be parsed arrives as 0, which an install version of 0 or more satisfies.
bool TavikUtilities::IsBaseUserForAppVersion(std::string_view featureMinimumSupportVersion) {
    return IsBaseUserForAppVersion(GetVersionAsInteger(featureMinimumSupportVersion));
}

bool TavikUtilities::IsBaseUserForAppVersion(int featureMinimumSupportVersion) {
    // A first install of 10503 meets a minimum of "1.05.00" (10500), while 10500 does not meet
    // 10503. With nothing stored the left side is 0, so a positive minimum gives false.
    return GetFirstInstallVersion() >= featureMinimumSupportVersion;
}

// True until SaveGameInstallTimeStamp has run, so code that depends on the first launch must ask
// before that call.
bool TavikUtilities::IsInitialLaunch() {
    return !Preferences::HasKey(K::GameInstallTimeStampKey);
}

void TavikUtilities::SaveGameInstallTimeStamp() {
    if (IsInitialLaunch()) SaveNow(K::GameInstallTimeStampKey);
}

bool TavikUtilities::IsInitialGameStartSent() {
    return Preferences::GetInt(K::IsInitialGameStartSentKey) == 1;
}

void TavikUtilities::SetInitialGameStartSent() {
    Preferences::SetInt(K::IsInitialGameStartSentKey, 1);
}

// Each version leaves its own mark, so IsVersionInstalledBefore can still answer for an older one
// after an update. The text must match exactly: "1.5" does not find "1.5.0".
void TavikUtilities::SaveVersion() {
    Preferences::SetInt(Engine::Application::version(), 1);
}

bool TavikUtilities::IsVersionInstalledBefore(std::string_view version) {
    return Preferences::GetInt(version) == 1;
}

std::string TavikUtilities::GetUuid() {
    std::string uuid = Preferences::GetString(K::UuidKey);
    // An id stored through SaveUuid takes precedence; an empty one counts as missing and is
    // replaced below.
    if (!uuid.empty()) return uuid;
    // A device id, not gameplay: it must not follow the game's seeded generator.
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (auto& b : bytes) b = static_cast<uint8_t>(device() & 0xFFu);
    // The upper half of the byte is fixed and the lower half stays random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0Fu) | 0x40u);  // version 4
    // Only the top two bits are fixed here: 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3Fu) | 0x80u);  // RFC 4122 variant
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 split the 32 hex digits into groups of 8, 4, 4, 4
        // and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) uuid += '-';
        uuid += fmt::format("{:02x}", bytes[i]);
    }
    // Stored before it is returned, so the next call finds the same id.
    SaveUuid(uuid);
    return uuid;
}

void TavikUtilities::SaveUuid(std::string_view uuid) {
    Preferences::SetString(K::UuidKey, uuid);
}

bool TavikUtilities::IsInternetAvailable() {
    return Engine::Reachability::IsReachable();
}

void TavikUtilities::CopyToClipboard(const std::string& text) {
    Engine::Clipboard::Set(text);
}

void TavikUtilities::OpenStore(std::string_view iosAppId) {
    Engine::Url::Open(StoreUrl(iosAppId));
}

void TavikUtilities::OpenUrl(const std::string& url) {
    Engine::Url::Open(url);
}

std::string TavikUtilities::GetAdjustEventToken(const Api::TavikConfig& config, std::string_view keyName) {
    for (const auto& tuple : config.adjustTuples)
        if (tuple.eventName == keyName) return tuple.eventToken;
    return {};
}

void TavikUtilities::SaveGdprStatus(Api::Enums::GdprStatus status) {
    Preferences::SetInt(K::GdprStatusKey, static_cast<int>(status));
}

Api::Enums::GdprStatus TavikUtilities::GetGdprStatus() {
    // The bounds checked below must grow with the enum: a stored status of 3 would read back as
    // ConsentIgnored.
    const int stored = Preferences::GetInt(K::GdprStatusKey, static_cast<int>(Api::Enums::GdprStatus::ConsentIgnored));
    // A value no version wrote reads as no answer, so the question is asked again.
    if (stored < 0 || stored > 2) return Api::Enums::GdprStatus::ConsentIgnored;
    return static_cast<Api::Enums::GdprStatus>(stored);
}

// With view counts 0, 1 and 2 the dialog may open; the third IncreaseReviewUiViewCount ends that.
// A rating ends it at once, whatever the count.
bool TavikUtilities::CanOpenReviewUi() {
    return Preferences::GetInt(K::ReviewUiRatedKey, 0) == 0 && Preferences::GetInt(K::ReviewUiViewCountKey, 0) < 3;
}

// CanOpenReviewUi does not count by itself, so whoever shows the dialog has to call this.
void TavikUtilities::IncreaseReviewUiViewCount() {
    Preferences::SetInt(K::ReviewUiViewCountKey, Preferences::GetInt(K::ReviewUiViewCountKey, 0) + 1);
}

void TavikUtilities::SetReviewDialogRated() {
    Preferences::SetInt(K::ReviewUiRatedKey, 1);
}

void TavikUtilities::SetIsFirstSession(bool firstSession) {
    Preferences::SetInt(K::FirstSessionKey, firstSession ? 1 : 0);
}

// The default of 1 makes a player with nothing stored count as first-session until
// SetIsFirstSession(false).
bool TavikUtilities::IsFirstSession() {
    return Preferences::GetInt(K::FirstSessionKey, 1) == 1;
}

void TavikUtilities::IncreaseTotalShownAdCount() {
    Preferences::SetInt(K::TotalShownAdCountKey, GetTotalShownAdCount() + 1);
}

int TavikUtilities::GetTotalShownAdCount() {
    return Preferences::GetInt(K::TotalShownAdCountKey, 0);
}

void TavikUtilities::UpdateLastFocussedTime() {
    SaveNow(K::LastFocussedTimeKey);
}

// The key stays in place, unlike the level start, so repeated calls keep growing until
// UpdateLastFocussedTime runs again.
int64_t TavikUtilities::GetMillisecondsPassFromLastFocus() {
    if (!Preferences::HasKey(K::LastFocussedTimeKey)) return 0;
    return Engine::Clock::NowUnixMs() - ReadInstant(K::LastFocussedTimeKey);
}

}  // namespace TavikSdk::Internal::Utilities
