/*
 * Turns a JSON document into checked ad network settings, then lets single KEY=VALUE options
 * change them. Load fetches the asset and hands its text to FromJsonText, which reads the fields,
 * gives up if a read reported an error, and passes the result through Check. Apply edits an object
 * in place and runs the same Check over the whole of it, so it belongs after a successful Load: a
 * default-constructed object fails for want of unit ids and demand sources.
 */
#include "platform/services/AdNetworkSettings.h"

#include <charconv>
#include <cmath>

#include "platform/data/Json.h"
#include "platform/data/Resources.h"

namespace Engine::Services {
namespace {

using Json::Read;

void ReadFormat(const nlohmann::json& obj, AdNetworkSettings::Format& format, JsonErrors& errors) {
    Read(obj, "fill", format.fill, errors);
    Read(obj, "latency", format.latency, errors);
}

void ReadSource(const nlohmann::json& obj, AdNetworkSettings::DemandSource& source, JsonErrors& errors) {
    Read(obj, "name", source.name, errors);
    Read(obj, "weight", source.weight, errors);
    Read(obj, "ecpm", source.ecpm, errors);
}

// The "units" object has no struct of its own: this reader receives the settings themselves, so
// the nested ids land in flat fields such as bannerUnit.
void ReadUnits(const nlohmann::json& obj, AdNetworkSettings& s, JsonErrors& errors) {
    Read(obj, "banner", s.bannerUnit, errors);
    Read(obj, "interstitial", s.interstitialUnit, errors);
    Read(obj, "rewarded", s.rewardedUnit, errors);
}

// from_chars ignores the locale and stops at the first character it cannot use, so the end test is
// what refuses "0.5x"; an empty text comes back as an error code. It also accepts "inf" and "nan",
// hence isfinite: a NaN compares false with both bounds and would pass the range tests in Check.
Result<float> ParseFloat(std::string_view key, std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return Result<float>::Fail("--ad-network " + std::string(key) + " needs a number, got '" +
                                   std::string(text) + "'");
    return Result<float>::Ok(value);
}

}  // namespace

Result<AdNetworkSettings> AdNetworkSettings::FromJsonText(std::string_view text, std::string_view context) {
    auto document = Json::Parse(text, context);
    if (!document) return Result<AdNetworkSettings>::Fail(document.error());
    JsonErrors errors{std::string(context)};
    AdNetworkSettings s;
    const nlohmann::json& d = *document;
    // An array or a bare number is valid JSON too, but the reads below look values up by key.
    if (!d.is_object()) {
        errors.Add("(document)", "expected an object");
        return Result<AdNetworkSettings>::Fail(errors.Text());
    }
    Read(d, "sdkKey", s.sdkKey, errors);
    Read(d, "units", s, errors, ReadUnits);
    Read(d, "initLatency", s.initLatency, errors);
    Read(d, "banner", s.banner, errors, ReadFormat);
    Read(d, "interstitial", s.interstitial, errors, ReadFormat);
    Read(d, "rewarded", s.rewarded, errors, ReadFormat);
    Read(d, "bannerRefresh", s.bannerRefresh, errors);
    Read(d, "displayFailure", s.displayFailure, errors);
    Read(d, "videoLength", s.videoLength, errors);
    Read(d, "closeDelay", s.closeDelay, errors);
    Read(d, "region", s.region, errors);
    Read(d, "tablet", s.tablet, errors);
    Read(d, "country", s.country, errors);
    Read(d, "demandSources", s.demandSources, errors, ReadSource);
    // Errors are looked at only after the last read, so one bad key does not keep the later ones
    // from being read.
    if (errors.Any()) return Result<AdNetworkSettings>::Fail(errors.Text());
    if (Status checked = s.Check(context); !checked) return Result<AdNetworkSettings>::Fail(checked.error());
    return Result<AdNetworkSettings>::Ok(std::move(s));
}

Result<AdNetworkSettings> AdNetworkSettings::Load() {
    auto asset = Resources::Load(AssetPath);
    if (!asset) return Result<AdNetworkSettings>::Fail(asset.error());
    return FromJsonText(asset->text, asset->path.string());
}

// Stops at the first rule that fails. Bounds are inclusive, so a fill of exactly 0 or 1 passes,
// and context leads the message to show where the value came from.
Status AdNetworkSettings::Check(std::string_view context) const {
    auto bad = [&](std::string_view key, std::string_view why) {
        return Status::Fail(std::string(context) + ": key '" + std::string(key) + "': " + std::string(why));
    };
    const std::pair<const char*, const Format*> formats[] = {
        {"banner", &banner}, {"interstitial", &interstitial}, {"rewarded", &rewarded}};
    // The joined name is the key as Apply takes it: a rewarded fill of 1.5 gives "key
    // 'rewarded.fill': must be 0..1".
    for (const auto& [name, format] : formats) {
        if (format->fill < 0.0f || format->fill > 1.0f) return bad(std::string(name) + ".fill", "must be 0..1");
        if (format->latency < 0.0f || format->latency > 600.0f)
            return bad(std::string(name) + ".latency", "must be 0..600 seconds");
    }
    if (displayFailure < 0.0f || displayFailure > 1.0f) return bad("displayFailure", "must be 0..1");
    if (videoLength < 1.0f || videoLength > 120.0f) return bad("videoLength", "must be 1..120 seconds");
    if (closeDelay < 0.0f || closeDelay > 60.0f) return bad("closeDelay", "must be 0..60 seconds");
    if (initLatency < 0.0f || initLatency > 60.0f) return bad("initLatency", "must be 0..60 seconds");
    if (bannerRefresh < 5.0f) return bad("bannerRefresh", "must be at least 5 seconds");
    if (region != "consent" && region != "none" && region != "unknown")
        return bad("region", "must be consent, none or unknown");
    if (tablet != "auto" && tablet != "yes" && tablet != "no") return bad("tablet", "must be auto, yes or no");
    if (bannerUnit.empty() || interstitialUnit.empty() || rewardedUnit.empty())
        return bad("units", "needs a banner, an interstitial and a rewarded unit id");
    if (demandSources.empty()) return bad("demandSources", "needs at least one source");
    for (const DemandSource& source : demandSources)
        if (source.name.empty() || source.weight <= 0.0f || source.ecpm < 0.0f)
            return bad("demandSources", "each source needs a name, a positive weight and an ecpm of at least 0");
    return Status::Ok();
}

Status AdNetworkSettings::Apply(std::string_view keyEqualsValue) {
    // Only the first '=' splits, so a value may hold more of them. In "banner.fill=0.5" it sits at
    // index 11, giving the key "banner.fill" and the text "0.5"; "region=" gives an empty text,
    // which Check refuses.
    const size_t eq = keyEqualsValue.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return Status::Fail("option '--ad-network' needs KEY=VALUE, got '" + std::string(keyEqualsValue) + "'");
    const std::string_view key = keyEqualsValue.substr(0, eq);
    const std::string_view text = keyEqualsValue.substr(eq + 1);
    // Parses once, then the fold writes the number through each pointer given, so "fill=0.5" sets
    // three formats. A text that does not parse returns before a field is touched.
    auto number = [&](auto... fields) -> Status {
        auto value = ParseFloat(key, text);
        if (!value) return Status::Fail(value.error());
        ((*fields = value.value()), ...);
        return Status::Ok();
    };
    Status applied = Status::Ok();
    if (key == "fill") applied = number(&banner.fill, &interstitial.fill, &rewarded.fill);
    else if (key == "latency") applied = number(&banner.latency, &interstitial.latency, &rewarded.latency);
    else if (key == "banner.fill") applied = number(&banner.fill);
    else if (key == "banner.latency") applied = number(&banner.latency);
    else if (key == "interstitial.fill") applied = number(&interstitial.fill);
    else if (key == "interstitial.latency") applied = number(&interstitial.latency);
    else if (key == "rewarded.fill") applied = number(&rewarded.fill);
    else if (key == "rewarded.latency") applied = number(&rewarded.latency);
    else if (key == "failure" || key == "displayFailure") applied = number(&displayFailure);
    else if (key == "video" || key == "videoLength") applied = number(&videoLength);
    else if (key == "close" || key == "closeDelay") applied = number(&closeDelay);
    else if (key == "init" || key == "initLatency") applied = number(&initLatency);
    else if (key == "region") region = std::string(text);
    else if (key == "tablet") tablet = std::string(text);
    else if (key == "country") country = std::string(text);
    else
        return Status::Fail("option '--ad-network': unknown key '" + std::string(key) +
                            "' (fill, latency, <format>.fill, <format>.latency, failure, video, close, init, "
                            "region, tablet, country)");
    if (!applied) return applied;
    // The new value is already in the object here and stays there if Check fails. After "fill=2"
    // all three formats hold 2, and the message names banner.fill because that format is tested
    // first.
    return Check("--ad-network");
}

}  // namespace Engine::Services
