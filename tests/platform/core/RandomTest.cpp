/*
 * Checks that the shared Random generator repeats its sequence for a seed, keeps to its range ends
 * and shuffles without losing items. Each test seeds it first, so its outcome does not depend on
 * the tests run before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "platform/core/Random.h"

using namespace Engine;

TEST(RandomTest, SeedGivesTheSameSequence) {
    Random::Seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::RangeExclusive(0, 1000));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) b.push_back(Random::RangeExclusive(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(RandomTest, RangesKeepTheirEnds) {
    Random::Seed(7);
    std::set<int> inclusive, exclusive;
    for (int i = 0; i < 2000; ++i) {
        inclusive.insert(Random::RangeInclusive(1, 3));
        exclusive.insert(Random::RangeExclusive(1, 3));
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // With 2000 draws over at most three values, a missing one means a wrong range and not bad
    // luck.
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(exclusive, (std::set<int>{1, 2}));
    // An empty range gives back its lower end.
    EXPECT_EQ(Random::RangeExclusive(5, 5), 5);
}

TEST(RandomTest, ShuffleKeepsEveryItem) {
    Random::Seed(3);
    std::vector<int> v(50);
    std::iota(v.begin(), v.end(), 0);
    auto original = v;
    Random::Shuffle(v);
    EXPECT_NE(v, original);
    // Sorting undoes the shuffle, so a lost or doubled item would show as a difference.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, original);
}
