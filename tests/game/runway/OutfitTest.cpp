/*
 * Checks how an outfit dresses a runway model: which variation the opponent wears, what a pick by
 * the player switches on and off, and which layout of a concept is in play. The tests build a
 * model from lists of mesh names, pass in the picture of a chosen mesh and read back which meshes
 * are worn. A player's pick acts on the clothing at the outfit's current index, so the tests set
 * that index first, while the opponent's choice moves it on by itself. A mesh name containing
 * "wrong" counts as a bad choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "platform/data/Preferences.h"
#include "tests/game/runway/RunwayModelFixture.h"

namespace {

using RunwayTesting::LayoutData;
using RunwayTesting::Model;
using RunwayTesting::PieceData;
using Names = std::vector<std::string>;

class OutfitTest : public RunwayTesting::RunwayModelTest {};

// ---- the opponent's choice ----

struct OpponentCase {
    // Becomes the test's name, so it has to be unique and made of letters and digits.
    const char* label;
    bool playerShouldWin;
    int templateIndex;  // firstClothingVariationIndex as the template sets it
    Names hair;         // piece 0
    // Empty means that the player made no pick.
    std::string playerHair;
    std::string expectedHair;
    Names top;  // piece 1
    std::string playerTop;
    std::string expectedTop;
};

// With the player due to win, the opponent wears index 2, or index 0 if index 2 is the player's
// own good pick: with hair_c taken it wears hair_wrong_a, although hair_b is good and free. With
// the player due to lose, the first clothing settles one index for both: the pick hair_a gives
// index 1 for the hair, so the top is top_wrong_b, bad as it is.
const OpponentCase OpponentCases[] = {
    {"DueToWinWearsVariationTwo",
     true,
     0,
     {"hair_a", "hair_b", "hair_c"},
     "hair_a",
     "hair_c",
     {"top_a", "top_b", "top_c"},
     "",
     "top_c"},
    {"DueToWinDoesNotCopyThePlayersGoodPick",
     true,
     0,
     {"hair_wrong_a", "hair_b", "hair_c"},
     "hair_c",
     "hair_wrong_a",
     {"top_a", "top_b", "top_c"},
     "top_b",
     "top_c"},
    {"DueToWinMayCopyAWrongPick",
     true,
     0,
     {"hair_a", "hair_b", "hair_wrong_c"},
     "hair_wrong_c",
     "hair_wrong_c",
     {"top_a", "top_b", "top_c"},
     "top_c",
     "top_a"},
    {"DueToLoseTakesTheFirstOtherGoodOneForTheWholeLevel",
     false,
     0,
     {"hair_a", "hair_b", "hair_wrong_c"},
     "hair_a",
     "hair_b",
     {"top_wrong_a", "top_wrong_b", "top_c"},
     "top_c",
     "top_wrong_b"},
    {"DueToLoseWithoutAPickUsesTheFirstVariation",
     false,
     2,
     {"hair_wrong_a", "hair_b", "hair_c"},
     "",
     "hair_wrong_a",
     {"top_a", "top_b", "top_c"},
     "top_b",
     "top_a"},
    {"DueToLoseWithNoOtherGoodOneKeepsTheTemplatesIndex",
     false,
     2,
     {"hair_a", "hair_wrong_b", "hair_wrong_c"},
     "hair_a",
     "hair_wrong_c",
     {"top_a", "top_b", "top_c"},
     "",
     "top_c"},
};

class OpponentChoiceTest : public OutfitTest, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(OpponentChoiceTest, WearsTheVariationTheVerdictCallsFor) {
    const OpponentCase& c = GetParam();
    // The winning cases run on the fixture's own verdict.
    if (!c.playerShouldWin) PlayerDueToLose();
    Model ai = BuildModel(LayoutData{{ClothingType::Hair, c.hair}, {ClothingType::Top, c.top}});
    // Set before the first choice, because a losing player's case can keep it: index 2 stays when
    // hair_a is picked and both others are wrong, but gives way to 0 when there is no pick.
    ai.outfit->firstClothingVariationIndex = c.templateIndex;

    // One turn of the opponent: it chooses with the player's pick in view, then the worn mesh, the
    // recorded name and the recorded goodness must agree.
    auto choose = [&](const std::string& playerPick, const Names& variations, const std::string& expected) {
        ai.outfit->SelectRandomCombination(playerPick.empty() ? nullptr : Picture(playerPick));
        // Checks the other variations too, so a mesh left on beside the expected one fails.
        for (const std::string& name : variations) EXPECT_EQ(ai.Worn(name), name == expected) << name;
        EXPECT_EQ(ai.outfit->currentChosenVariationName, expected);
        EXPECT_EQ(ai.outfit->currentChosenClothingGoodness, expected.find("wrong") == std::string::npos
                                                                ? ChoiceCorrectness::Good
                                                                : ChoiceCorrectness::Bad);
    };
    // Hair has to come first, since the call itself moves the index on to 0 and then 1, and the
    // top depends on what the hair settled.
    choose(c.playerHair, c.hair, c.expectedHair);
    EXPECT_EQ(ai.outfit->currentClothingIndex, 0);
    choose(c.playerTop, c.top, c.expectedTop);
    EXPECT_EQ(ai.outfit->currentClothingIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Outfit, OpponentChoiceTest, ::testing::ValuesIn(OpponentCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the player's picks ----

TEST_F(OutfitTest, PicksReplaceEachOtherAndTheLastOneIsCommitted) {
    // Two clothings in one layout, so that a pick and a missed pick can follow each other in one
    // run.
    Model me = BuildModel(LayoutData{{ClothingType::Top, {"top_a", "top_wrong_b", "top_c"}},
                                     {ClothingType::Dress, {"dress_a", "dress_b", "dress_c"}}});
    // The body model is chosen before any pick, so that the clothing has a skin to take over:
    // skins[1] is looked for below.
    me.personality->ChangeModel(1);
    me.outfit->currentClothingIndex = 0;

    me.outfit->ChangeClothing(Picture("top_a"));
    EXPECT_TRUE(me.Worn("top_a"));
    EXPECT_EQ(me.outfit->currentChosenClothingGoodness, ChoiceCorrectness::Good);
    // A second pick for the same clothing takes the first one off and overwrites its goodness.
    me.outfit->ChangeClothing(Picture("top_wrong_b"));
    EXPECT_FALSE(me.Worn("top_a"));
    EXPECT_TRUE(me.Worn("top_wrong_b"));
    EXPECT_FALSE(me.Worn("top_c"));
    EXPECT_EQ(me.outfit->currentChosenClothingGoodness, ChoiceCorrectness::Bad);
    EXPECT_EQ(me.outfit->currentChosenVariationName, "top_wrong_b");
    for (const char* name : {"top_a", "top_wrong_b", "top_c"}) {
        // Stops the test before the two slots are indexed. Slot 0 holds skin, slot 1 the cloth's
        // own material.
        ASSERT_EQ(me.Slots(name).size(), 2u);
        EXPECT_EQ(me.Slots(name)[0], me.personality->skins[1])
            << name << ": every variation gets the body's skin";
        EXPECT_EQ(me.Slots(name)[1]->name, std::string(name) + "_cloth") << name;
    }
    // Commits the goodness as it stands now, so the earlier good pick of top_a leaves no entry.
    me.outfit->AddCurrentClothingGoodnessToList();

    // The countdown ran out on the dress without a pick: the underwear stays on.
    me.outfit->currentClothingIndex = 1;
    // A null picture is a missed pick: it clears the name left by the top and raises the count of
    // missed clothings before anything is committed.
    me.outfit->ChangeClothing(nullptr);
    EXPECT_EQ(me.outfit->currentChosenClothingGoodness, ChoiceCorrectness::Empty);
    EXPECT_EQ(me.outfit->currentChosenVariationName, "");
    EXPECT_EQ(me.outfit->GetNonSelectedOutfitCount(), 1);
    EXPECT_TRUE(me.personality->bikiniBot->activeSelf());
    for (const char* name : {"dress_a", "dress_b", "dress_c"}) EXPECT_FALSE(me.Worn(name)) << name;
    me.outfit->AddCurrentClothingGoodnessToList();

    EXPECT_EQ(me.outfit->GetChosenClothGoodnessList(),
              (std::vector<ChoiceCorrectness>{ChoiceCorrectness::Bad, ChoiceCorrectness::Empty}));
    // The list holds Bad and Empty, and the result is 1, so a missed pick is not counted as a
    // wrong one.
    EXPECT_EQ(me.outfit->GetWrongSelectedClothingCount(), 1);
}

TEST_F(OutfitTest, APickHidesTheUnderwearItCovers) {
    struct Case {
        ClothingType type;
        bool topShown, bottomShown;
    };
    // A dress covers both pieces, a top or bottom its own one, and hair, shoes and accessories
    // leave both on.
    for (const Case& c :
         {Case{ClothingType::Dress, false, false}, Case{ClothingType::Top, false, true},
          Case{ClothingType::Bottom, true, false}, Case{ClothingType::Hair, true, true},
          Case{ClothingType::Shoes, true, true}, Case{ClothingType::Accessories, true, true}}) {
        const std::string type(ToString(c.type));
        // A new model for each type, so underwear hidden by one case cannot carry over to the
        // next.
        Model me = BuildModel(LayoutData{{c.type, {type + "_a", type + "_b", type + "_c"}}});
        me.outfit->currentClothingIndex = 0;
        me.outfit->ChangeClothing(Picture(type + "_b"));
        EXPECT_TRUE(me.Worn(type + "_b")) << type;
        EXPECT_EQ(me.personality->bikiniTop->activeSelf(), c.topShown) << type;
        EXPECT_EQ(me.personality->bikiniBot->activeSelf(), c.bottomShown) << type;
        Engine::DestroyImmediate(me.root);
    }
}

TEST_F(OutfitTest, WornAccessoryIsTheFirstActiveMeshNamingOne) {
    struct Case {
        Names active;
        const char* expected;
    };
    const Names meshes{"hair_bob", "acc_Necklace_pearl", "acc_satin_Gloves", "acc_Hat_sun", "acc_Glasses"};
    // The word may stand anywhere in the mesh name: acc_satin_Gloves gives Gloves. With the hat
    // and the necklace both on, the result is Necklace, which comes earlier in the mesh list
    // although the hat is switched on first.
    for (const Case& c : {Case{{}, ""}, Case{{"hair_bob"}, ""}, Case{{"acc_satin_Gloves"}, "Gloves"},
                          Case{{"hair_bob", "acc_Glasses"}, "Glasses"},
                          Case{{"acc_Hat_sun", "acc_Necklace_pearl"}, "Necklace"}}) {
        Model me = BuildModel(LayoutData{{ClothingType::Accessories, meshes}});
        // Switched on directly, without a pick, because the answer is read from the active meshes.
        for (const std::string& name : c.active) me.Child(name).SetActive(true);
        EXPECT_EQ(me.outfit->GetWornAccessoryType(), c.expected) << ::testing::PrintToString(c.active);
        Engine::DestroyImmediate(me.root);
    }
}

// ---- layouts and concepts ----

TEST_F(OutfitTest, TheConceptsLayoutsArePlayedInTurn) {
    const LayoutData first{{ClothingType::Hair, {"h1", "h2", "h3"}}, {ClothingType::Top, {"t1", "t2", "t3"}}};
    const LayoutData second{{ClothingType::Dress, {"d1", "d2", "d3"}},
                            {ClothingType::Shoes, {"s1", "s2", "s3"}}};
    const LayoutData sport{{ClothingType::Bottom, {"b1", "b2", "b3"}}};
    // Sport comes first in the list although NightClub is in play, so taking the first concept
    // instead of looking it up would fail.
    Model me = BuildModel({{ConceptType::Sport, {sport}}, {ConceptType::NightClub, {first, second}}});

    EXPECT_EQ(me.outfit->GetCurrentClothingTypes(), (std::vector{ClothingType::Hair, ClothingType::Top}));
    Engine::Preferences::SetInt("NightClubLevel", 3);
    // Level 3 lies past the two layouts, and the index expected is 1, the remainder of 3 divided
    // by 2.
    EXPECT_EQ(me.outfit->GetIndexForLevelOfConcept(ConceptType::NightClub), 1);
    EXPECT_EQ(me.outfit->GetCurrentClothingTypes(), (std::vector{ClothingType::Dress, ClothingType::Shoes}));
    me.outfit->currentClothingIndex = 1;
    // Index 1 now means the shoes of the second layout, so the pick has to be looked up there and
    // not among the tops.
    me.outfit->ChangeClothing(Picture("s2"));
    EXPECT_TRUE(me.Worn("s2"));

    // A concept the outfit does not carry: nothing to dress, only the index moves on.
    Core::Managers::DataManager::SetCurrentConceptType(ConceptType::Gala);
    // An unknown concept gives index 0 and an empty type list instead of an error.
    EXPECT_EQ(me.outfit->GetIndexForLevelOfConcept(ConceptType::Gala), 0);
    EXPECT_TRUE(me.outfit->GetCurrentClothingTypes().empty());
    // Starts before the first clothing, so that the step to 0 can be seen.
    me.outfit->currentClothingIndex = -1;
    me.outfit->SelectRandomCombination(Picture("h1"));
    EXPECT_EQ(me.outfit->currentClothingIndex, 0);
    me.outfit->ChangeClothing(Picture("h1"));
    // h1 exists on the model but belongs to another concept's layout, so it stays off.
    EXPECT_FALSE(me.Worn("h1"));
}

}  // namespace
