#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <vector>

#include "game/judging/JuryScoring.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using Core::Managers::DrawJuryScores;
using Core::Managers::JuryDraw;
using Core::Managers::SplitTotal;
using Core::Managers::SpreadScores;
using Scores = std::array<int, 3>;

constexpr int Plays = 400;

class JuryScoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Random::Seed(20261223);
        Engine::Log::ClearCaptured();
    }
};

int Sum(const std::vector<int>& scores) {
    return std::accumulate(scores.begin(), scores.end(), 0);
}

void ExpectJudgeScores(const std::vector<int>& scores) {
    ASSERT_EQ(scores.size(), 3u);
    for (int s : scores) {
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 10);
    }
}

// What one (S, W, E) must give: the player's total range, and either the AI's exact margin over the player
// (positive when the AI is ahead) or the AI's own range.
struct Outcome {
    bool shouldWin;
    int wrong, empty;
    int playerLo, playerHi;
    bool fixedMargin;
    int margin;      // AI minus player, when fixedMargin
    int aiLo, aiHi;  // otherwise
    bool playerWins;
};

std::vector<Outcome> AllOutcomes() {
    std::vector<Outcome> cases;
    // No unanswered choice: the side due to win wins by a margin set by the wrong choices.
    for (int empty : {0, -1, 5, 9}) {  // an unanswered count outside 0..4 counts as none
        cases.push_back({true, 0, empty, 26, 30, true, -8, 0, 0, true});
        cases.push_back({true, 1, empty, 22, 25, true, -5, 0, 0, true});
        cases.push_back({true, 2, empty, 19, 21, true, -2, 0, 0, true});
        cases.push_back({false, 0, empty, 25, 27, true, 2, 0, 0, false});
        cases.push_back({false, 1, empty, 22, 25, true, 5, 0, 0, false});
        cases.push_back({false, 2, empty, 19, 21, true, 8, 0, 0, false});
    }
    // Three or four wrong choices lose whatever is due.
    for (bool s : {true, false})
        for (int wrong : {3, 4}) cases.push_back({s, wrong, 0, 14, 18, false, 0, 26, 30, false});
    // Any unanswered choice loses; the wrong choices do not count and S only sets the AI's range.
    struct Unanswered {
        int empty, lo, hi;
    };
    for (const Unanswered u : {Unanswered{1, 14, 18}, {2, 10, 13}, {3, 5, 9}, {4, 3, 3}})
        for (int wrong = 0; wrong + u.empty <= 4; ++wrong) {
            cases.push_back({true, wrong, u.empty, u.lo, u.hi, false, 0, 19, 21, false});
            cases.push_back({false, wrong, u.empty, u.lo, u.hi, false, 0, 26, 30, false});
        }
    return cases;
}

TEST_F(JuryScoringTest, EveryChoiceOutcomeGivesItsTotalsMarginAndWinner) {
    for (const Outcome& c : AllOutcomes()) {
        SCOPED_TRACE(testing::Message() << "S=" << c.shouldWin << " W=" << c.wrong << " E=" << c.empty);
        std::set<int> playerTotals, aiTotals;
        for (int play = 0; play < Plays; ++play) {
            const JuryDraw draw = DrawJuryScores(c.shouldWin, c.wrong, c.empty);
            ExpectJudgeScores(draw.myPlayerPoints);
            ExpectJudgeScores(draw.aiPoints);
            const int player = Sum(draw.myPlayerPoints);
            const int ai = Sum(draw.aiPoints);
            playerTotals.insert(player);
            aiTotals.insert(ai);
            if (c.fixedMargin) {
                ASSERT_EQ(ai - player, c.margin);
            }
            ASSERT_EQ(player >= ai, c.playerWins) << player << " vs " << ai;
            ASSERT_NE(player, ai);
        }
        // The whole range is used, both ends included.
        EXPECT_EQ(*playerTotals.begin(), c.playerLo);
        EXPECT_EQ(*playerTotals.rbegin(), c.playerHi);
        EXPECT_EQ(playerTotals.size(), static_cast<size_t>(c.playerHi - c.playerLo + 1));
        if (!c.fixedMargin) {
            EXPECT_EQ(*aiTotals.begin(), c.aiLo);
            EXPECT_EQ(*aiTotals.rbegin(), c.aiHi);
            EXPECT_EQ(aiTotals.size(), static_cast<size_t>(c.aiHi - c.aiLo + 1));
        }
    }
    EXPECT_FALSE(Engine::Log::Contains("something is in wrong"));
}

TEST_F(JuryScoringTest, TotalsSplitEvenlyExceptTwentyNine) {
    struct Case {
        int total;
        Scores split;
    };
    for (const Case& c : {Case{3, {1, 1, 1}},
                          {4, {1, 1, 2}},
                          {5, {1, 1, 3}},
                          {17, {5, 5, 7}},
                          {26, {8, 8, 10}},
                          {28, {9, 9, 10}},
                          {29, {9, 10, 10}},
                          {30, {10, 10, 10}}})
        EXPECT_EQ(SplitTotal(c.total), c.split) << c.total;

    for (int total = 3; total <= 30; ++total) {
        const Scores split = SplitTotal(total);
        EXPECT_EQ(split[0] + split[1] + split[2], total);
        EXPECT_TRUE(std::all_of(split.begin(), split.end(), [](int s) { return s >= 0 && s <= 10; }))
            << total;
    }
}

// These totals leave no room for a random move, so the pair order alone decides the result.
TEST_F(JuryScoringTest, SpreadFollowsThePairOrderWhereNoDrawIsPossible) {
    struct Case {
        Scores split, spread;
    };
    for (const Case& c : {Case{{1, 1, 1}, {2, 1, 0}},
                          {{1, 1, 2}, {2, 1, 1}},
                          {{9, 9, 10}, {10, 10, 8}},
                          {{9, 10, 10}, {10, 10, 9}},
                          {{10, 10, 10}, {10, 10, 10}},
                          {{0, 0, 0}, {0, 0, 0}}}) {
        Scores scores = c.split;
        SpreadScores(scores);
        EXPECT_EQ(scores, c.spread) << c.split[0] << "," << c.split[1] << "," << c.split[2];
    }
}

TEST_F(JuryScoringTest, SpreadKeepsEveryTotalWithinJudgeLimitsAndMakesJudgesDisagree) {
    for (int total = 3; total <= 30; ++total) {
        SCOPED_TRACE(total);
        std::set<Scores> seen;
        for (int play = 0; play < 200; ++play) {
            Scores scores = SplitTotal(total);
            SpreadScores(scores);
            ASSERT_EQ(scores[0] + scores[1] + scores[2], total);
            for (int s : scores) {
                ASSERT_GE(s, 0);
                ASSERT_LE(s, 10);
            }
            seen.insert(scores);
        }
        if (total == 29) {
            EXPECT_EQ(seen, (std::set<Scores>{{10, 10, 9}}));  // never 9, 9, 11
        } else if (total >= 6 && total <= 27) {
            // A middle total leaves room to draw, so the judges do not always end the same way.
            EXPECT_GT(seen.size(), 1u);
        }
    }
    EXPECT_FALSE(Engine::Log::Contains("something is in wrong"));
}

TEST_F(JuryScoringTest, SpreadReportsScoresOutsideTheJudgeLimits) {
    Scores scores{0, 0, 12};
    SpreadScores(scores);
    EXPECT_TRUE(Engine::Log::Contains("something is in wrong"));
}

TEST_F(JuryScoringTest, ShownOrderIsShuffledBetweenPlays) {
    // Four unanswered choices always give the player 3, spread as 2, 1, 0; only the order may change.
    std::set<std::vector<int>> orders;
    for (int play = 0; play < 200; ++play) {
        std::vector<int> shown = DrawJuryScores(true, 0, 4).myPlayerPoints;
        orders.insert(shown);
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(shown, (std::vector<int>{0, 1, 2}));
    }
    EXPECT_EQ(orders.size(), 6u);

    // 30 is shown 10, 10, 10 whatever the order; 29 always as two tens and a nine.
    std::set<std::vector<int>> twentyNineOrders;
    for (int play = 0; play < 200; ++play) {
        const JuryDraw draw = DrawJuryScores(true, 0, 0);
        if (Sum(draw.myPlayerPoints) == 30) {
            EXPECT_EQ(draw.myPlayerPoints, (std::vector<int>{10, 10, 10}));
        }
        if (Sum(draw.myPlayerPoints) == 29) {
            std::vector<int> sorted = draw.myPlayerPoints;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{9, 10, 10}));
            twentyNineOrders.insert(draw.myPlayerPoints);
        }
    }
    EXPECT_EQ(twentyNineOrders.size(), 3u);
}

}  // namespace
