/*
 * Tests the pool that hands out player names in an order shuffled once per installation. On its
 * first start the pool shuffles its names and stores the order in the preferences; later starts
 * reuse that order and continue from a stored pointer. The tests read the order back from the
 * preferences and predict from it what GetNextName and GetMixedNamesForAnimation return, so no
 * fixed random seed is needed. A pool has to be started through a frame before it is asked for
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/UsernamePool.h"
#include "platform/core/Random.h"
#include "platform/data/Json.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Utility::UsernamePool;
using Engine::Preferences;
using Names = std::vector<std::string>;

class UsernamePoolTest : public GameTesting::GameTest {
protected:
    // A pool as a scene would hold it, started as on the first frame.
    UsernamePool* Start(Names names) {
        // The names are set before the build scope closes and the first frame runs, because a pool
        // that starts with an empty list uses the shipped names instead.
        UsernamePool* pool = nullptr;
        {
            Engine::World::BuildScope scope;
            pool = Engine::GameObject::Create("UsernamePool")->AddComponent<UsernamePool>();
            pool->names = std::move(names);
        }
        driver.Frame();
        return pool;
    }

    // The stored order; fails the test unless it is the compact {"names":[...]} form.
    static Names StoredOrder() {
        const std::string text = Preferences::GetString(UsernamePool::ShuffledNamesKey);
        auto json = Engine::Json::Parse(text);
        EXPECT_TRUE(json.ok()) << text;
        // EXPECT records a failure but does not leave the function, so the explicit returns keep
        // the code below from using a value that is not there.
        if (!json) return {};
        // Parsing and dumping again removes optional whitespace, so the two texts are equal only
        // if the stored one had none.
        EXPECT_EQ(Engine::Json::Dump(*json), text) << "not compact";
        EXPECT_TRUE(json->is_object() && json->size() == 1 && json->contains("names")) << text;
        if (!json->is_object() || !json->contains("names")) return {};
        return (*json)["names"].get<Names>();
    }

    static Names Sorted(Names names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    // True when all captured lines are at Info level; a line at another level makes it false.
    static bool NoWarnings() {
        const auto lines = Engine::Log::Captured();
        return std::none_of(lines.begin(), lines.end(),
                            [](const Engine::LogLine& l) { return l.level != Engine::LogLevel::Info; });
    }
};

TEST_F(UsernamePoolTest, FirstRunStoresAShuffledOrderAndHandsItOutInTurnWrappingAround) {
    UsernamePool* pool = Start({"A", "B", "C"});
    const Names order = StoredOrder();
    EXPECT_EQ(Sorted(order), (Names{"A", "B", "C"}));
    EXPECT_EQ(pool->names, (Names{"A", "B", "C"})) << "the scene's list must stay as set";

    EXPECT_EQ(pool->GetNextName(), order[0]);
    EXPECT_EQ(pool->GetNextName(), order[1]);
    EXPECT_EQ(pool->GetNextName(), order[2]);
    EXPECT_EQ(pool->GetNextName(), order[0]);
    // The pointer holds the position of the next name, already wrapped: four calls on three names
    // move it 0, 1, 2, 0, 1.
    EXPECT_EQ(Preferences::GetInt(UsernamePool::NextNamePointerKey, -1), 1);
}

TEST_F(UsernamePoolTest, ALaterRunKeepsTheStoredOrderAndContinuesFromThePointer) {
    UsernamePool* first = Start({"A", "B", "C", "D"});
    const Names order = StoredOrder();
    first->GetNextName();
    first->GetNextName();
    Engine::Destroy(&first->gameObject());
    // The frame lets the destruction take effect before the second pool starts.
    driver.Frame();

    // A later version may ship a different list; the installation keeps its own order.
    UsernamePool* later = Start({"X", "Y"});
    EXPECT_EQ(StoredOrder(), order);
    // Two names were handed out before, so the new pool resumes at index 2 of the old order and
    // its own X and Y are not used.
    EXPECT_EQ(later->GetNextName(), order[2]);
    EXPECT_EQ(later->GetNextName(), order[3]);
    EXPECT_EQ(later->GetNextName(), order[0]);
}

TEST_F(UsernamePoolTest, EachInstallationDrawsItsOwnOrder) {
    const Names raw{"A", "B", "C", "D", "E"};
    std::set<Names> orders;
    for (int install = 0; install < 30; ++install) {
        Preferences::DeleteAll();
        Names order = UsernamePool::ShuffleSaveAndGetNames(raw);
        EXPECT_EQ(StoredOrder(), order);
        // The raw list is already sorted, so this shows that the shuffle neither lost nor repeated
        // a name.
        EXPECT_EQ(Sorted(order), raw);
        orders.insert(order);
    }
    // Five names have 120 orders, and 30 fair draws give about 27 different ones on average, so
    // more than 10 leaves ample room for chance.
    EXPECT_GT(orders.size(), 10u);
}

TEST_F(UsernamePoolTest, AnUnreadableStoredOrderIsQuietlyReplacedByAFreshShuffle) {
    // Apart from the first, these are valid JSON of the wrong shape. An empty list counts as
    // unusable too, since it has no name to hand out.
    for (const char* stored : {"not json {", "[\"A\",\"B\"]", "{\"names\":5}", "{\"names\":[]}",
                               "{\"other\":[\"A\"]}", "{\"names\":[\"A\",3]}", "{\"names\":null}"}) {
        SCOPED_TRACE(stored);
        Preferences::DeleteAll();
        Engine::Log::ClearCaptured();
        Preferences::SetString(UsernamePool::ShuffledNamesKey, stored);

        UsernamePool* pool = Start({"A", "B", "C"});
        const Names order = StoredOrder();
        EXPECT_EQ(Sorted(order), (Names{"A", "B", "C"}));
        EXPECT_EQ(pool->GetNextName(), order[0]);
        EXPECT_TRUE(NoWarnings());
    }
}

TEST_F(UsernamePoolTest, APointerOutsideThePoolStillLandsOnAName) {
    Preferences::SetInt(UsernamePool::NextNamePointerKey, 7);
    UsernamePool* pool = Start({"A", "B", "C"});
    const Names order = StoredOrder();
    // The pointer is reduced by the pool size: 7 modulo 3 is 1, and the next call goes on to 2.
    EXPECT_EQ(pool->GetNextName(), order[1]);
    EXPECT_EQ(pool->GetNextName(), order[2]);
}

TEST_F(UsernamePoolTest, AnimationNamesAreAConsecutiveRunThatWrapsAndLeavesThePointerAlone) {
    UsernamePool* pool = Start({"A", "B", "C"});
    const Names order = StoredOrder();
    std::set<std::string> firsts;
    for (int roll = 0; roll < 40; ++roll) {
        // Asking for five names out of three forces a wrap. A run starting at index 2 reads 2, 0,
        // 1, 2, 0.
        const Names run = pool->GetMixedNamesForAnimation(5);
        ASSERT_EQ(run.size(), 5u);
        const size_t start =
            static_cast<size_t>(std::find(order.begin(), order.end(), run[0]) - order.begin());
        ASSERT_LT(start, order.size());
        for (size_t k = 0; k < run.size(); ++k) EXPECT_EQ(run[k], order[(start + k) % order.size()]) << k;
        firsts.insert(run[0]);
    }
    // With a uniform start, 40 rolls miss one of the three places less than once in a million
    // runs.
    EXPECT_EQ(firsts.size(), 3u) << "the run must start at a random place";
    // The pointer key is first written by GetNextName, so its absence shows that the animation did
    // not advance the order.
    EXPECT_FALSE(Preferences::HasKey(UsernamePool::NextNamePointerKey));
    EXPECT_EQ(pool->GetNextName(), order[0]);
}

TEST_F(UsernamePoolTest, WithoutSceneNamesTheShippedPoolIsUsed) {
    UsernamePool* pool = Start({});
    const Names order = StoredOrder();
    EXPECT_GE(order.size(), 200u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size()) << "duplicate names";
    for (const std::string& name : order) {
        EXPECT_FALSE(name.empty());
        // The size counts bytes, so a name with characters outside ASCII reaches the limit of 16
        // sooner.
        EXPECT_LE(name.size(), 16u) << name << " is too long for the name label";
    }
    EXPECT_EQ(pool->GetMixedNamesForAnimation(20).size(), 20u);
    EXPECT_EQ(pool->GetNextName(), order[0]);
}

}  // namespace
