/*
 * Resolves each remote parameter from the stored preference if there is one, else from a built-in
 * table of defaults. The typed getters share that rule, and the experiment getters turn the
 * resulting text into an enum. A QA override is checked against the kind of the parameter's
 * default, then written to the same preference the getters read, so it takes effect on the next
 * read. The names overridden are also kept in a set that lives only as long as the process.
 */
#include "sdk/core/TavikRemoteParameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "sdk/core/TavikConstants.h"

namespace TavikSdk::Api::AbTesting {
namespace {

using Engine::Preferences;
using Engine::Status;
using Internal::Utilities::TavikConstants;

// The pointer leads into the static table, so it stays valid between calls; null means the name is
// unknown.
const TavikRemoteParameters::Value* FindDefault(std::string_view parameter) {
    const auto& parameters = TavikRemoteParameters::Parameters();
    auto it = std::find_if(parameters.begin(), parameters.end(),
                           [&](const auto& entry) { return entry.first == parameter; });
    return it == parameters.end() ? nullptr : &it->second;
}

// An unknown name or a default of another kind gives T{}, not an error. For example GetIntValue on
// "sample_car_speed" with nothing stored returns 0, because its default is the float 5.0.
template <typename T>
T DefaultOf(std::string_view parameter) {
    const TavikRemoteParameters::Value* value = FindDefault(parameter);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : T{};
}

template <typename T>
bool ParseAll(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that doesn't fit, so "12abc" yields 12 without an
    // error; comparing the end pointer refuses it. Since out may then already be written, use it
    // only when the result is true.
    return error == std::errc() && end == text.data() + text.size();
}

// The match is exact and case-sensitive. "A", the unassigned "X" and any unexpected text all count
// as not B, so the experiment getters fall back to variant A.
bool IsVariantB(std::string_view parameter) {
    return TavikRemoteParameters::GetStringValue(parameter) == "B";
}

std::set<std::string, std::less<>>& OverriddenForQa() {
    // std::less<> lets the set be searched with a string_view without building a string first.
    static std::set<std::string, std::less<>> names;
    return names;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for most negative char
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The values a QA override may set for an experiment: its variants and the default "X" (no assignment).
// Fetched values are stored as they come; these only keep a typing mistake from passing as variant A.
const std::vector<std::string_view>* ExperimentVariants(std::string_view parameter) {
    static const std::vector<std::string_view> TwoVariants{"A", "B", "X"};
    static const std::vector<std::string_view> ThreeVariants{"A", "B", "C", "X"};
    if (parameter == TavikRemoteParameters::ConceptUnlockExp) return &ThreeVariants;
    for (std::string_view experiment : {TavikRemoteParameters::DummyExp, TavikRemoteParameters::ClothingChangeExp,
                                        TavikRemoteParameters::RevengeExp, TavikRemoteParameters::InterstitialExp})
        if (parameter == experiment) return &TwoVariants;
    // Null means free text, as for "group" and "sample_opponent", which is limited only in length.
    // A new experiment must be listed above, or an override accepts any short text for it.
    return nullptr;
}

}  // namespace

const std::vector<std::pair<std::string, TavikRemoteParameters::Value>>& TavikRemoteParameters::Parameters() {
    // The type of each default decides how an override is parsed and which getter can return the
    // default. Text is spelled as std::string because under older std::variant rules a bare
    // literal would select bool.
    static const std::vector<std::pair<std::string, Value>> parameters{
        {GroupName, std::string()},
        {DummyExp, std::string("X")},
        {SampleCarSpeed, 5.0f},
        {SampleOpponent, std::string("ornek")},
        {SampleIsElectricCar, true},
        {SampleRaceCount, 2},
        {ConceptUnlockExp, std::string("X")},
        {ClothingChangeExp, std::string("X")},
        {RevengeExp, std::string("X")},
        {InterstitialExp, std::string("X")},
    };
    return parameters;
}

// Readers and overrides both build their key here; a change would leave values already stored on
// devices unread. By the header's rule "revenge_exp" becomes "tavikrevenge_exp".
std::string TavikRemoteParameters::PreferenceKey(std::string_view parameter) {
    return TavikConstants::TavikPrefix + std::string(parameter);
}

std::string TavikRemoteParameters::GetStringValue(std::string_view parameter) {
    const std::string key = PreferenceKey(parameter);
    // Asking HasKey rather than testing the value lets a stored empty text win over the default.
    if (Preferences::HasKey(key)) return Preferences::GetString(key);
    return DefaultOf<std::string>(parameter);
}

bool TavikRemoteParameters::GetBoolValue(std::string_view parameter) {
    const std::string key = PreferenceKey(parameter);
    // Booleans are stored as whole numbers, and only 1 reads as true.
    if (Preferences::HasKey(key)) return Preferences::GetInt(key) == 1;
    return DefaultOf<bool>(parameter);
}

int TavikRemoteParameters::GetIntValue(std::string_view parameter) {
    const std::string key = PreferenceKey(parameter);
    if (Preferences::HasKey(key)) return Preferences::GetInt(key);
    return DefaultOf<int>(parameter);
}

float TavikRemoteParameters::GetFloatValue(std::string_view parameter) {
    const std::string key = PreferenceKey(parameter);
    if (Preferences::HasKey(key)) return Preferences::GetFloat(key);
    return DefaultOf<float>(parameter);
}

DummyExpType TavikRemoteParameters::GetDummyExpType() {
    return IsVariantB(DummyExp) ? DummyExpType::VariantB : DummyExpType::VariantA;
}

ClothingChangeType TavikRemoteParameters::GetClothingChangeType() {
    return IsVariantB(ClothingChangeExp) ? ClothingChangeType::VariantB : ClothingChangeType::VariantA;
}

RevengeType TavikRemoteParameters::GetRevengeType() {
    return IsVariantB(RevengeExp) ? RevengeType::VariantB : RevengeType::VariantA;
}

InterstitialType TavikRemoteParameters::GetInterstitialType() {
    return IsVariantB(InterstitialExp) ? InterstitialType::VariantB : InterstitialType::VariantA;
}

float TavikRemoteParameters::GetSampleCarSpeed() {
    return GetFloatValue(SampleCarSpeed);
}

std::string TavikRemoteParameters::GetSampleOpponent() {
    return GetStringValue(SampleOpponent);
}

bool TavikRemoteParameters::GetIsElectricCar() {
    return GetBoolValue(SampleIsElectricCar);
}

// Each check returns before its Set call, so a refused override leaves both the stored value and
// the set of overridden names as they were.
Status TavikRemoteParameters::StoreOverrideForQa(std::string_view name, std::string_view value) {
    const Value* defaultValue = FindDefault(name);
    if (!defaultValue) {
        // The game's experiments first; the SDK's own sample parameters, which the game never reads, last
        // and named as such.
        std::string known, samples;
        for (const auto& [parameter, unused] : Parameters()) {
            // Searching with rfind from position 0 can match only at the start, which makes this a
            // prefix test.
            std::string& list = parameter.rfind("sample_", 0) == 0 ? samples : known;
            list += (list.empty() ? "" : ", ") + parameter;
        }
        return Status::Fail(fmt::format("unknown remote parameter '{}' (value '{}'); the game's parameters: {}{}",
                                        name, value, known,
                                        samples.empty() ? "" : "; the SDK's samples (unused by the game): " + samples));
    }
    const std::string key = PreferenceKey(name);
    auto misfit = [&](std::string_view expected) {
        return Status::Fail(
            fmt::format("remote parameter '{}' expects {}, which '{}' is not", name, expected, value));
    };
    // The same kinds and preference types the fetched values are stored with.
    if (std::holds_alternative<std::string>(*defaultValue)) {
        if (const std::vector<std::string_view>* variants = ExperimentVariants(name)) {
            if (std::find(variants->begin(), variants->end(), value) == variants->end()) {
                std::string names;
                // Joins the variants for the message: the three-variant list reads "A, B, C or X".
                for (size_t i = 0; i < variants->size(); ++i)
                    names += (i == 0 ? "" : i + 1 == variants->size() ? " or " : ", ") + std::string((*variants)[i]);
                return misfit("one of its variants " + names);
            }
        } else if (value.size() > MaxOverrideTextLength) {
            return Status::Fail(fmt::format("remote parameter '{}' value is too long ({} characters, at most {})",
                                            name, value.size(), MaxOverrideTextLength));
        }
        Preferences::SetString(key, value);
    } else if (std::holds_alternative<bool>(*defaultValue)) {
        // Case is ignored for booleans only, so "TRUE" is stored as 1, while variant "b" is
        // refused above.
        const std::string lower = Lower(value);
        if (lower == "true" || lower == "1")
            Preferences::SetInt(key, 1);
        else if (lower == "false" || lower == "0")
            Preferences::SetInt(key, 0);
        else
            return misfit("true or false");
    } else if (std::holds_alternative<int>(*defaultValue)) {
        int number = 0;
        if (!ParseAll(value, number)) return misfit("a whole number");
        Preferences::SetInt(key, number);
    } else {
        float number = 0.0f;
        // from_chars accepts "inf" and "nan" as floating numbers, so finiteness needs its own
        // test.
        if (!ParseAll(value, number) || !std::isfinite(number)) return misfit("a finite number");
        Preferences::SetFloat(key, number);
    }
    Engine::Log::Info("{}QA override: remote parameter '{}' stored as '{}'", TavikConstants::TavikTag, name,
                      value);
    // Reached only once the value is stored; repeating an override leaves a single entry.
    OverriddenForQa().emplace(name);
    return Status::Ok();
}

// The stored preferences stay, so the getters go on returning the overridden values.
void TavikRemoteParameters::ClearOverridesForQa() {
    OverriddenForQa().clear();
}

// An override stored by an earlier launch still supplies the value but gives false here, because
// the set starts empty in each process.
bool TavikRemoteParameters::IsOverriddenForQa(std::string_view name) {
    return OverriddenForQa().count(name) > 0;
}

}  // namespace TavikSdk::Api::AbTesting
