/*
 * Turns the SDK's JSON asset into a configuration record, or into one message that says what is
 * wrong with it. Load finds and parses the asset, hands the document to FromJson, and stamps the
 * file's path on the result. FromJson starts from a record of defaults and passes a shared error
 * collector through one reader call per key, so several faults can be reported together. The local
 * readers cover what needs special care: 64-bit whole numbers, enumerations by name, and secrets,
 * whose values must stay out of every message.
 */
#include "sdk/core/TavikConfig.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"

namespace TavikSdk::Api {
namespace {

using Engine::JsonErrors;
using Engine::Json::Read;
using nlohmann::json;

// Never echoes the value: this field may hold a secret.
bool ConvertInt64(const json& value, int64_t& out, std::string& problem) {
    // Unsigned storage is tested first because nlohmann also answers true to is_number_integer for
    // it. Without this branch 9223372036854775808, one above the int64_t maximum, would reach the
    // signed branch and come out negative; here it is refused.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            problem = "is out of range for a 64-bit whole number";
            return false;
        }
        out = static_cast<int64_t>(value.get<uint64_t>());
        return true;
    }
    // Signed storage is what the parser uses for negative literals such as -5.
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    // A number written with a decimal point is refused even when it is whole: 3.0 is stored as
    // floating point and reported as a fraction. For other types only the type's name is given, so
    // the text "12" yields "got string".
    problem =
        "expected a whole number, got " + std::string(value.is_number() ? "a fraction" : value.type_name());
    return false;
}

// ConvertInt64 writes its output only on success, so a misfit leaves the field at its default and
// adds an error under the key.
void ReadInt64(const json& obj, std::string_view key, int64_t& field, JsonErrors& errors) {
    const json* value = Engine::Json::Detail::Find(obj, key, errors);
    if (!value) return;
    std::string problem;
    if (ConvertInt64(*value, field, problem)) return;
    errors.Add(key, problem);
}

// All or nothing: items gather in a local list and replace the field only when each has converted.
// The first misfit ends the reading with an error that carries its index, for example
// adjustSecretKeys[2], and the field keeps what it had. An empty array is valid and empties the
// field.
void ReadInt64List(const json& obj, std::string_view key, std::vector<int64_t>& field, JsonErrors& errors) {
    const json* value = Engine::Json::Detail::Find(obj, key, errors);
    if (!value) return;
    if (!value->is_array()) {
        errors.Add(key, std::string("expected an array, got ") + value->type_name());
        return;
    }
    std::vector<int64_t> items;
    for (size_t i = 0; i < value->size(); ++i) {
        int64_t item = 0;
        std::string problem;
        if (!ConvertInt64((*value)[i], item, problem)) {
            errors.Add(std::string(key) + "[" + std::to_string(i) + "]", problem);
            return;
        }
        items.push_back(item);
    }
    field = std::move(items);
}

// For keys and tokens: a misfit is reported without the value.
void ReadSecret(const json& obj, std::string_view key, std::string& field, JsonErrors& errors) {
    const json* value = Engine::Json::Detail::Find(obj, key, errors);
    if (!value) return;
    if (value->is_string())
        field = value->get<std::string>();
    else
        errors.Add(key, std::string("expected a string, got ") + value->type_name());
}

// Enumerations are written by member name, the way a person edits the file.
template <typename E, size_t N>
void ReadEnum(const json& obj, std::string_view key, E& field,
              const std::array<std::pair<const char*, E>, N>& names, JsonErrors& errors) {
    const json* value = Engine::Json::Detail::Find(obj, key, errors);
    if (!value) return;
    // Collects the names passed over so far, so it is complete exactly when no name matched, as in
    // "Max, MoPub". The match is case-sensitive, and a value that is not a string falls through to
    // the same error: neither "max" nor 0 selects Max.
    std::string allowed;
    for (const auto& [name, member] : names) {
        if (value->is_string() && value->get<std::string>() == name) {
            field = member;
            return;
        }
        allowed += allowed.empty() ? name : std::string(", ") + name;
    }
    errors.Add(key, "expected one of " + allowed);
}

// Serves both the type of an adsSdks entry and gdprSource, so a new member added here becomes
// acceptable in both places.
constexpr std::array<std::pair<const char*, Enums::AdsSdkType>, 2> AdsSdkTypeNames{{
    {"Max", Enums::AdsSdkType::Max},
    {"MoPub", Enums::AdsSdkType::MoPub},
}};
constexpr std::array<std::pair<const char*, Enums::AdjustEnvironment>, 2> AdjustEnvironmentNames{{
    {"Sandbox", Enums::AdjustEnvironment::Sandbox},
    {"Production", Enums::AdjustEnvironment::Production},
}};

void ReadAdjustEventTuple(const json& obj, Models::AdjustEventTuple& tuple, JsonErrors& errors) {
    Read(obj, "eventName", tuple.eventName, errors);
    ReadSecret(obj, "eventToken", tuple.eventToken, errors);
}

void ReadAdsSdkData(const json& obj, Models::AdsSdkData& data, JsonErrors& errors) {
    // An adapter this build does not know switches ads off rather than failing the whole configuration.
    JsonErrors typeErrors{errors.Context()};
    ReadEnum(obj, "type", data.type, AdsSdkTypeNames, typeErrors);
    // Only this flag outlives the separate collector. The type field keeps its default after a
    // misfit, so code that uses the entry must look at unknownType before it trusts type.
    if (typeErrors.Any()) data.unknownType = true;
    ReadSecret(obj, "adsSdkKey", data.adsSdkKey, errors);
    Read(obj, "iosBannerId", data.iosBannerId, errors);
    Read(obj, "androidBannerId", data.androidBannerId, errors);
    Read(obj, "iosInterstitialId", data.iosInterstitialId, errors);
    Read(obj, "androidInterstitialId", data.androidInterstitialId, errors);
    Read(obj, "iosRewardedId", data.iosRewardedId, errors);
    Read(obj, "androidRewardedId", data.androidRewardedId, errors);
}

// nlohmann quotes the text around a syntax error ("; last read: '...'"), which could be a key.
std::string WithoutQuotedInput(std::string message) {
    // Everything from the marker on is dropped, including any hint about the expected token that
    // follows the quoted text. The position and the kind of error come before it and are kept. A
    // message without the marker passes through whole.
    if (size_t at = message.find("; last read:"); at != std::string::npos) message.resize(at);
    return message;
}

}  // namespace

Engine::Result<TavikConfig> TavikConfig::FromJson(const json& document, std::string_view context) {
    JsonErrors errors{std::string(context)};
    TavikConfig c;
    // A root such as an array has no keys to look up, so it fails at once, with "(document)"
    // standing where the key name would be.
    if (!document.is_object()) {
        errors.Add("(document)", std::string("expected an object, got ") + document.type_name());
        return Engine::Result<TavikConfig>::Fail(errors.Text());
    }
    Read(document, "isDebug", c.isDebug, errors);
    Read(document, "isPrintsOn", c.isPrintsOn, errors);
    Read(document, "showSplash", c.showSplash, errors);
    Read(document, "showAttOnIosAutomatically", c.showAttOnIosAutomatically, errors);
    Read(document, "loadingSliderDuration", c.loadingSliderDuration, errors);
    Read(document, "mainSceneName", c.mainSceneName, errors);
    Read(document, "enableGameAnalytics", c.enableGameAnalytics, errors);
    ReadSecret(document, "gameAnalyticsIosGameKey", c.gameAnalyticsIosGameKey, errors);
    ReadSecret(document, "gameAnalyticsIosSecretKey", c.gameAnalyticsIosSecretKey, errors);
    ReadSecret(document, "gameAnalyticsAndroidGameKey", c.gameAnalyticsAndroidGameKey, errors);
    ReadSecret(document, "gameAnalyticsAndroidSecretKey", c.gameAnalyticsAndroidSecretKey, errors);
    Read(document, "enableFacebook", c.enableFacebook, errors);
    ReadSecret(document, "facebookAppIdKey", c.facebookAppIdKey, errors);
    Read(document, "enableFirebase", c.enableFirebase, errors);
    Read(document, "enableRemoteConfig", c.enableRemoteConfig, errors);
    Read(document, "requestInstanceId", c.requestInstanceId, errors);
    Read(document, "enableAdjust", c.enableAdjust, errors);
    ReadEnum(document, "adjustEnvironment", c.adjustEnvironment, AdjustEnvironmentNames, errors);
    ReadSecret(document, "adjustAppTokenKey", c.adjustAppTokenKey, errors);
    ReadInt64List(document, "adjustSecretKeys", c.adjustSecretKeys, errors);
    Read(document, "adjustTuples", c.adjustTuples, errors, ReadAdjustEventTuple);
    Read(document, "enableAds", c.enableAds, errors);
    Read(document, "adsSdks", c.adsSdks, errors, ReadAdsSdkData);
    // Runs after adsSdks has been read, since it needs the flags and the positions. An unknown
    // adapter in the second entry is recorded as adsSdks[1].type in adsProblems, not in errors, so
    // the configuration still loads.
    for (size_t i = 0; i < c.adsSdks.size(); ++i)
        if (c.adsSdks[i].unknownType)
            c.adsProblems.push_back(std::string(context) + ": key 'adsSdks[" + std::to_string(i) +
                                    "].type': unknown adapter type (expected Max or MoPub)");
    // Uses the shared collector, so an unknown name here fails the whole configuration, unlike an
    // unknown type inside adsSdks.
    ReadEnum(document, "gdprSource", c.gdprSource, AdsSdkTypeNames, errors);
    ReadInt64(document, "interstitialFrequencyLimitingMs", c.interstitialFrequencyLimitingMs, errors);
    Read(document, "crossPromoBanner", c.crossPromoBanner, errors);
    Read(document, "crossPromoBannerUrl", c.crossPromoBannerUrl, errors);
    Read(document, "crossPromoBannerVideoClip", c.crossPromoBannerVideoClip, errors);
    Read(document, "crossPromoInterstitial", c.crossPromoInterstitial, errors);
    Read(document, "crossPromoInterstitialMaxShowCount", c.crossPromoInterstitialMaxShowCount, errors);
    Read(document, "crossPromoInterstitialUrl", c.crossPromoInterstitialUrl, errors);
    Read(document, "crossPromoInterstitialVideoClip", c.crossPromoInterstitialVideoClip, errors);
    Read(document, "appIconSprite", c.appIconSprite, errors);
    Read(document, "appName", c.appName, errors);
    Read(document, "autoReplaceAndroidManifest", c.autoReplaceAndroidManifest, errors);
    Read(document, "autoReplaceAndroidGradle", c.autoReplaceAndroidGradle, errors);
    Read(document, "iosSigningTeamId", c.iosSigningTeamId, errors);
    Read(document, "iosAppId", c.iosAppId, errors);
    // A single recorded error discards the whole record: callers never receive one that is partly
    // filled.
    if (errors.Any()) return Engine::Result<TavikConfig>::Fail(errors.Text());
    return Engine::Result<TavikConfig>::Ok(std::move(c));
}

Engine::Result<TavikConfig> TavikConfig::Load() {
    // Resources has already logged why a file could not be found or read.
    auto asset = Engine::Resources::Load(AssetPath);
    if (!asset) return Engine::Result<TavikConfig>::Fail(std::string(MissingFileMessage));
    auto document = Engine::Json::Parse(asset->text, asset->path.string());
    if (!document) {
        // The file is there: saying it cannot be found would send the reader looking in the wrong place.
        const std::string message = fmt::format("The TavikConfig file {} is invalid: {}", asset->path.string(),
                                                WithoutQuotedInput(document.error()));
        Engine::Log::Error("[TAVIK]: {}", message);
        return Engine::Result<TavikConfig>::Fail(message);
    }
    // The path passed as context is what makes each error line name the file.
    auto config = FromJson(*document, asset->path.string());
    if (!config) return config;
    // The record is moved out so that sourceFile can be set; FromJson uses its context for
    // messages only and leaves that field at its default.
    TavikConfig loaded = std::move(config).value();
    loaded.sourceFile = asset->path.string();
    return Engine::Result<TavikConfig>::Ok(std::move(loaded));
}

}  // namespace TavikSdk::Api
