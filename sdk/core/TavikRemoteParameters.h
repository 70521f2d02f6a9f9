#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Result.h"
#include "sdk/core/ExperimentTypes.h"

namespace TavikSdk::Api::AbTesting {

// The remote A/B parameters with their defaults, and the readers the game calls. A fetched value is
// stored under "tavik" + its name and from then on wins over the default, on every later launch.
// Safe to call at any time, also before the SDK has started.
class TavikRemoteParameters {
public:
    static constexpr const char* GroupName = "group";
    static constexpr const char* DummyExp = "dummy_exp";
    static constexpr const char* SampleCarSpeed = "sample_car_speed";
    static constexpr const char* SampleOpponent = "sample_opponent";
    static constexpr const char* SampleIsElectricCar = "sample_is_electric_car";
    static constexpr const char* SampleRaceCount = "sample_race_count";
    static constexpr const char* ConceptUnlockExp = "concept_unlock_exp";
    static constexpr const char* ClothingChangeExp = "clothing_change_exp";
    static constexpr const char* RevengeExp = "revenge_exp";
    static constexpr const char* InterstitialExp = "interstitial_exp";

    // A default's kind is the parameter's kind: text, bool, whole or floating number.
    using Value = std::variant<std::string, bool, int, float>;
    // Name → default, in the order the remote defaults are built; also the list of parameters stored.
    static const std::vector<std::pair<std::string, Value>>& Parameters();
    static std::string PreferenceKey(std::string_view parameter);

    static std::string GetStringValue(std::string_view parameter);
    static bool GetBoolValue(std::string_view parameter);
    static int GetIntValue(std::string_view parameter);
    static float GetFloatValue(std::string_view parameter);

    static DummyExpType GetDummyExpType();
    // The concept-unlock experiment is settled: its parameter is no longer read.
    static ConceptUnlockType GetConceptUnlockType() { return ConceptUnlockType::VariantB; }
    static ClothingChangeType GetClothingChangeType();
    static RevengeType GetRevengeType();
    static InterstitialType GetInterstitialType();

    static float GetSampleCarSpeed();
    static std::string GetSampleOpponent();
    static bool GetIsElectricCar();

    // For QA runs: stores `value` exactly as a fetched remote value of that parameter would be stored.
    // Fails, naming both, when the name is not a known parameter or the value does not fit its kind
    // (bool: true/false/1/0; whole and floating numbers in full).
    static constexpr size_t MaxOverrideTextLength = 256;
    static Engine::Status StoreOverrideForQa(std::string_view name, std::string_view value);
    // The parameter was set by StoreOverrideForQa in this process: a fetched value does not replace it.
    static bool IsOverriddenForQa(std::string_view name);
    // Forgets which parameters this process overrode (tests that share one process start clean).
    static void ClearOverridesForQa();
};

}  // namespace TavikSdk::Api::AbTesting
