/*
 * Checks how remote parameters resolve to typed values through the preference store. Each
 * parameter lives under its name with "tavik" in front, and the getters fall back to a
 * per-parameter default when that key is absent. The QA override path validates a name and a text,
 * then writes the same key, so the tests store through one side and read through the other.
 * Nothing here goes to a network: a fetched value is imitated by writing the preference directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace TavikSdk::Api::AbTesting {
namespace {

using Engine::Preferences;
using P = TavikRemoteParameters;

class TavikRemoteParametersTest : public ::testing::Test {
protected:
    // The defaults test holds only if no key from another test is left, so each test begins by
    // switching to the in-memory store.
    void SetUp() override { Preferences::UseInMemory(); }
};

TEST_F(TavikRemoteParametersTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(P::GetDummyExpType(), DummyExpType::VariantA);
    EXPECT_EQ(P::GetClothingChangeType(), ClothingChangeType::VariantA);
    EXPECT_EQ(P::GetRevengeType(), RevengeType::VariantA);
    EXPECT_EQ(P::GetInterstitialType(), InterstitialType::VariantA);
    // The odd one out: with nothing stored this experiment gives VariantB, while the other four
    // give VariantA.
    EXPECT_EQ(P::GetConceptUnlockType(), ConceptUnlockType::VariantB);
    EXPECT_EQ(P::GetStringValue(P::GroupName), "");
    // The default text is "X", yet the typed getter above answers VariantA, because a text other
    // than "B" falls to A for this experiment.
    EXPECT_EQ(P::GetStringValue(P::InterstitialExp), "X");
    EXPECT_FLOAT_EQ(P::GetSampleCarSpeed(), 5.0f);
    EXPECT_EQ(P::GetSampleOpponent(), "ornek");
    EXPECT_TRUE(P::GetIsElectricCar());
    EXPECT_EQ(P::GetIntValue(P::SampleRaceCount), 2);
    // Neither stored nor a known parameter.
    EXPECT_EQ(P::GetStringValue("no_such_exp"), "");
    EXPECT_FALSE(P::GetBoolValue("no_such_exp"));
    EXPECT_EQ(P::GetIntValue("no_such_exp"), 0);
    EXPECT_FLOAT_EQ(P::GetFloatValue("no_such_exp"), 0.0f);
}

TEST_F(TavikRemoteParametersTest, OnlyAStoredCapitalBSelectsVariantB) {
    struct Case {
        const char* stored;
        bool variantB;
    };
    const Case cases[] = {{"B", true}, {"b", false}, {"A", false}, {"", false}, {" B", false}, {"BB", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, since StoreOverrideForQa refuses texts such as "b" and
        // these cases could not be set up through it.
        for (const char* name :
             {P::DummyExp, P::ClothingChangeExp, P::RevengeExp, P::InterstitialExp, P::ConceptUnlockExp})
            Preferences::SetString(std::string("tavik") + name, c.stored);
        EXPECT_EQ(P::GetDummyExpType() == DummyExpType::VariantB, c.variantB);
        EXPECT_EQ(P::GetClothingChangeType() == ClothingChangeType::VariantB, c.variantB);
        EXPECT_EQ(P::GetRevengeType() == RevengeType::VariantB, c.variantB);
        EXPECT_EQ(P::GetInterstitialType() == InterstitialType::VariantB, c.variantB);
        // Concept unlock stays at VariantB for every row, even a stored "A", so it is compared
        // with a fixed value and not with c.variantB.
        EXPECT_EQ(P::GetConceptUnlockType(), ConceptUnlockType::VariantB);
    }
}

TEST_F(TavikRemoteParametersTest, QaOverrideIsStoredWhereAFetchedValueLivesAndReadBack) {
    ASSERT_TRUE(P::StoreOverrideForQa("interstitial_exp", "B").ok());
    // Reading the raw key as well as the getter pins the key format; a changed prefix on both
    // sides would otherwise go unnoticed.
    EXPECT_EQ(Preferences::GetString("tavikinterstitial_exp"), "B");
    EXPECT_EQ(P::GetInterstitialType(), InterstitialType::VariantB);

    ASSERT_TRUE(P::StoreOverrideForQa("group", "").ok());
    // Empty text is a valid override here. HasKey is needed because the default of this parameter
    // is also empty, so reading the value could not tell stored from absent.
    EXPECT_TRUE(Preferences::HasKey("tavikgroup"));

    ASSERT_TRUE(P::StoreOverrideForQa("sample_is_electric_car", "false").ok());
    // Booleans are kept as integers. The fallback of -1 keeps a missing key from passing for a
    // stored false.
    EXPECT_EQ(Preferences::GetInt("taviksample_is_electric_car", -1), 0);
    EXPECT_FALSE(P::GetIsElectricCar());
    // The word is accepted in capitals too, and it replaces the false stored just before.
    ASSERT_TRUE(P::StoreOverrideForQa("sample_is_electric_car", "TRUE").ok());
    EXPECT_TRUE(P::GetIsElectricCar());

    ASSERT_TRUE(P::StoreOverrideForQa("sample_race_count", "-12").ok());
    EXPECT_EQ(Preferences::GetInt("taviksample_race_count"), -12);

    ASSERT_TRUE(P::StoreOverrideForQa("sample_car_speed", "7.25").ok());
    EXPECT_FLOAT_EQ(Preferences::GetFloat("taviksample_car_speed"), 7.25f);
    EXPECT_FLOAT_EQ(P::GetSampleCarSpeed(), 7.25f);
}

TEST_F(TavikRemoteParametersTest, QaOverrideRefusesUnknownNamesAndValuesOfTheWrongKind) {
    struct Case {
        const char* name;
        const char* value;
    };
    // Names must match exactly, including case and the "_exp" ending. Whole numbers must use the
    // entire text and fit an int: 99999999999 is above 2147483647. "nan" and "inf" are refused
    // although common parsers accept them, and 1e99 is beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"interstitial", "B"},        {"INTERSTITIAL_EXP", "B"},         {"", "B"},
        {"sample_race_count", "1.5"}, {"sample_race_count", "12abc"},    {"sample_race_count", "99999999999"},
        {"sample_race_count", ""},    {"sample_is_electric_car", "yes"}, {"sample_car_speed", "fast"},
        {"sample_car_speed", "nan"},  {"sample_car_speed", "inf"},       {"sample_car_speed", "1e99"},
        // An experiment takes only its variants.
        {"clothing_change_exp", "Z"}, {"clothing_change_exp", ""},       {"revenge_exp", "b"},
        {"interstitial_exp", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        Engine::Status stored = P::StoreOverrideForQa(c.name, c.value);
        ASSERT_FALSE(stored.ok());
        // Both the name and the value must appear in quotes, so an empty one still shows up as ''.
        EXPECT_NE(stored.error().find(std::string("'") + c.name + "'"), std::string::npos) << stored.error();
        EXPECT_NE(stored.error().find(std::string("'") + c.value + "'"), std::string::npos) << stored.error();
        // A refusal must leave the store untouched, otherwise a getter would pick up the bad value
        // later.
        EXPECT_FALSE(Preferences::HasKey(std::string("tavik") + c.name));
    }
    EXPECT_NE(P::StoreOverrideForQa("interstitial", "B").error().find("interstitial_exp"), std::string::npos)
        << "the known names are listed";
    EXPECT_NE(P::StoreOverrideForQa("revenge_exp", "Z").error().find("A, B or X"), std::string::npos);
    // The allowed variants differ by experiment: "C" is taken here but refused for
    // interstitial_exp above.
    EXPECT_TRUE(P::StoreOverrideForQa("concept_unlock_exp", "C").ok());

    // A text parameter takes any text of a sensible length; the error does not echo a long one.
    const std::string tooLong(P::MaxOverrideTextLength + 1, 'n');
    Engine::Status stored = P::StoreOverrideForQa("sample_opponent", tooLong);
    ASSERT_FALSE(stored.ok());
    EXPECT_NE(stored.error().find("too long"), std::string::npos) << stored.error();
    EXPECT_LT(stored.error().size(), 200u);
    // The limit is inclusive: exactly MaxOverrideTextLength characters pass, and one more is
    // refused.
    EXPECT_TRUE(P::StoreOverrideForQa("sample_opponent", std::string(P::MaxOverrideTextLength, 'n')).ok());
}

}  // namespace
}  // namespace TavikSdk::Api::AbTesting
