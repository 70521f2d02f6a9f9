/*
 * Pins down the rules of the Player record: how purchases, level results and counters change its
 * fields, and how it is written to and read from JSON. The arithmetic tests set fields directly,
 * call an operation and compare the exact result. The JSON tests go through ToJson and FromJson,
 * where reading has three outcomes: an error, success without a record, and success with one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "game/data/Player.h"

namespace {

using Core::Models::Player;

// The exact text of a default record. It is compared as a whole string, so whitespace, key order
// and each default value count, and a changed default in Player has to be changed here too.
constexpr std::string_view NewRecordJson =
    R"({"levelId":1,"finishedLevelCount":0,"lastThreeLevels":[],"gemCount":0,"openedShopElementIDList":[],)"
    R"("waitForRewardedAdElementList":[],"lastUsedShopElements":[[-1],[-1],[-1],[-1]],)"
    R"("lastTabCosts":[500,1000,-1,-1],"lastGiftboxShownLevelId":0})";

// Differs from a new record in all nine stored keys, so a key lost on the way comes back as its
// default instead of the value set here. The empty fourth list must also stay distinct from the
// default [-1].
Player FullRecord() {
    Player p;
    p.levelId = 42;
    p.finishedLevelCount = 57;
    p.lastThreeLevels = {1, -1, 1};
    p.gemCount = 123456;
    p.openedShopElementIDList = {0, 3, 101, 102, 205};
    p.waitForRewardedAdElementList = {7, 303};
    p.lastUsedShopElements = {std::vector<int>{3}, std::vector<int>{101, 102}, std::vector<int>{-201},
                              std::vector<int>{}};
    p.lastTabCosts = {2000, 3000, -1, -1};
    p.lastGiftboxShownLevelId = 40;
    return p;
}

TEST(PlayerTest, LastThreeLevelsKeepsTheMostRecentThreeOldestFirst) {
    Player p;
    // Four results go into a list that holds three, so the first 1 drops out and -1, 1, 1 remain.
    for (int result : {1, -1, 1, 1}) p.UpdateLevelStatusList(result);
    EXPECT_EQ(p.lastThreeLevels, (std::vector<int>{-1, 1, 1}));
}

TEST(PlayerTest, TabPricesRiseByTheirIncrementAfterEachPurchase) {
    Player p;
    p.gemCount = 1300;
    // The current price is charged first and raised afterwards: 1300 - 500 leaves 800, then tab 0
    // climbs by 750 from 500 to 1250.
    p.TabElementBought(0);
    EXPECT_EQ(p.gemCount, 800);
    EXPECT_EQ(p.lastTabCosts[0], 1250);
    p.TabElementBought(0);
    EXPECT_EQ(p.lastTabCosts[0], 2000);
    p.TabElementBought(1);
    p.TabElementBought(1);
    EXPECT_EQ(p.lastTabCosts[1], 3000);
    EXPECT_EQ(p.gemCount, 800 - 1250 - 1000 - 2000) << "no balance check: the shop guards purchases";
    // Looks one step ahead without buying: tab 1 costs 3000 now and climbs by 1000, so the price
    // after that is 4000.
    EXPECT_EQ(p.TabNextCostOfNextPurc(1), 4000);
}

TEST(PlayerTest, TabIndexOutsideTheFourTabsThrows) {
    Player p;
    EXPECT_THROW(p.TabElementBought(4), std::out_of_range);
    EXPECT_THROW(p.SetLastTabCost(-1, 5), std::out_of_range);
    EXPECT_THROW(p.TabNextCostOfNextPurc(7), std::out_of_range);
}

// Gems and counters stop at the largest value a record may hold instead of wrapping.
TEST(PlayerTest, GemAndCounterArithmeticSaturates) {
    Player p;
    p.gemCount = Player::MaxValue - 10;
    p.IncreaseCoins(100);
    EXPECT_EQ(p.gemCount, Player::MaxValue);
    // The true sum, 1000000000 + 2147483647, does not fit in an int, so the cap cannot be applied
    // after a plain int addition.
    p.IncreaseCoins(std::numeric_limits<int>::max());
    EXPECT_EQ(p.gemCount, Player::MaxValue);
    p.gemCount = 30;
    p.DecreaseCoins(100);
    EXPECT_EQ(p.gemCount, -70) << "no balance check: the shop guards purchases";
    p.DecreaseCoins(std::numeric_limits<int>::max());
    EXPECT_EQ(p.gemCount, -Player::MaxValue);
    // The smallest int has no positive counterpart, so negating it first would overflow. From
    // -1000000000 the true result is 1147483648, which is capped at MaxValue.
    p.DecreaseCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(p.gemCount, Player::MaxValue);

    p.levelId = Player::MaxValue;
    p.LevelPassed();
    EXPECT_EQ(p.levelId, Player::MaxValue);
    p.finishedLevelCount = Player::MaxValue;
    p.IncreaseFinishedLevelCount();
    EXPECT_EQ(p.finishedLevelCount, Player::MaxValue);

    p.gemCount = 100;
    p.lastTabCosts[0] = Player::MaxValue - 5;
    EXPECT_EQ(p.TabNextCostOfNextPurc(0), Player::MaxValue);
    p.TabElementBought(0);
    EXPECT_EQ(p.gemCount, 100 - (Player::MaxValue - 5));
    EXPECT_EQ(p.lastTabCosts[0], Player::MaxValue);
}

TEST(PlayerJsonTest, NewRecordIsCompactWithKeysInFieldOrder) {
    EXPECT_EQ(Player().ToJson(), NewRecordJson);
}

TEST(PlayerJsonTest, FullRecordRoundTrips) {
    const Player full = FullRecord();
    auto read = Player::FromJson(full.ToJson());
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ(**read, full);
}

TEST(PlayerJsonTest, ReadingIsLenientAboutOrderUnknownAndMissingKeys) {
    auto read = Player::FromJson(
        R"({"gemCount":9,"future":{"x":[1]},"levelId":6,"lastTabCosts":[1250,1000,-1,-1],"lastThreeLevels":null})");
    ASSERT_TRUE(read.ok()) << read.error();
    Player expected;
    expected.gemCount = 9;
    expected.levelId = 6;
    expected.lastTabCosts = {1250, 1000, -1, -1};
    // A null list reads like a missing key, so lastThreeLevels is expected to keep its default
    // along with the keys that are absent.
    EXPECT_EQ(**read, expected);
}

TEST(PlayerJsonTest, StoredListsReplaceTheDefaultsWhole) {
    auto read =
        Player::FromJson(R"({"lastUsedShopElements":[[4],[],[-201],[301,302]],"lastTabCosts":[0,0,0,0]})");
    ASSERT_TRUE(read.ok()) << read.error();
    // The default here is [-1]. Reading must replace it rather than append to it, so a stored
    // empty list stays empty.
    EXPECT_EQ((*read)->lastUsedShopElements[1], std::vector<int>{});
    EXPECT_EQ((*read)->lastUsedShopElements[3], (std::vector<int>{301, 302}));
    EXPECT_EQ((*read)->lastTabCosts, (std::vector<int>{0, 0, 0, 0}));
}

TEST(PlayerJsonTest, NullIsNoRecord) {
    auto read = Player::FromJson("null");
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read->has_value());
}

TEST(PlayerJsonTest, MalformedRecordsAreErrorsNamingTheKey) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    for (const Case& c : {
             Case{"", "player record"},
             Case{"not json", "player record"},
             Case{"[1,2]", "expected a JSON object, got an array"},
             Case{"\"text\"", "expected a JSON object, got a string"},
             Case{R"({"levelId":"7"})", "key 'levelId'"},
             Case{R"({"gemCount":3000000000})", "key 'gemCount'"},
             Case{R"({"openedShopElementIDList":[1,"2"]})", "key 'openedShopElementIDList[1]'"},
             Case{R"({"lastUsedShopElements":[[1],[2],[3]]})",
                  "key 'lastUsedShopElements': expected 4 lists, got 3"},
             Case{R"({"lastTabCosts":[500,1000,-1]})", "key 'lastTabCosts': expected 4 entries, got 3"},
         }) {
        auto read = Player::FromJson(c.json);
        ASSERT_FALSE(read.ok()) << c.json;
        // Only a fragment is compared, which leaves the rest of the message free to change. For a
        // bad list entry the fragment includes its index, as in openedShopElementIDList[1].
        EXPECT_NE(read.error().find(c.fragment), std::string::npos) << c.json << " -> " << read.error();
    }
}

}  // namespace
