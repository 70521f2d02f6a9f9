/*
 * Turns the player's due result and mistakes into three judge scores a side. DrawJuryScores runs
 * the steps in order: DrawTotals picks the two sums, SplitTotal divides each evenly, SpreadScores
 * shifts points between judges without changing the sum, and the shuffle hides which judge got the
 * remainder.
 */
#include "game/judging/JuryScoring.h"

#include <algorithm>
#include <utility>

#include "game/presentation/OvraExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Core::Managers {

namespace {

using Engine::Random;

constexpr int MaxJudgeScore = 10;

int DrawUnansweredPlayerTotal(int empty) {
    switch (empty) {
        case 1:
            return Random::RangeInclusive(14, 18);
        case 2:
            return Random::RangeInclusive(10, 13);
        case 3:
            return Random::RangeInclusive(5, 9);
        default:
            // Four unanswered, as DrawTotals calls this for 1 to 4 only: one point from each
            // judge.
            return 3;
    }
}

std::vector<int> Shuffled(const std::array<int, 3>& scores) {
    std::vector<int> list(scores.begin(), scores.end());
    return OVRA::Utils::OvraExtensions::ShuffleList(list);
}

}  // namespace

JuryTotals DrawTotals(bool shouldWin, int wrong, int empty) {
    if (empty >= 1 && empty <= 4) {
        const int player = DrawUnansweredPlayerTotal(empty);
        // Even the lower range starts at 19, above the player's best of 18, so the player loses
        // either way.
        const int ai = shouldWin ? Random::RangeInclusive(19, 21) : Random::RangeInclusive(26, 30);
        return {player, ai};
    }
    // Three or more wrong choices always lose, scored like a due loss with one unanswered choice so every
    // judge stays within 0..10 (the plain margin rule would give the player -1).
    if (wrong >= 3) return {Random::RangeInclusive(14, 18), Random::RangeInclusive(26, 30)};

    // A negative count becomes 0, and 3 or more has returned above, so the row fits the tables.
    const int row = std::max(wrong, 0);
    if (shouldWin) {
        static constexpr std::array<std::pair<int, int>, 3> ranges{{{26, 30}, {22, 25}, {19, 21}}};
        static constexpr std::array<int, 3> margins{8, 5, 2};
        const auto [lo, hi] = ranges[static_cast<size_t>(row)];
        const int player = Random::RangeInclusive(lo, hi);
        return {player, player - margins[static_cast<size_t>(row)]};
    }
    // The ranges leave room for the margin: with one wrong choice the player gets at most 25, and
    // 25 + 5 is 30.
    static constexpr std::array<std::pair<int, int>, 3> ranges{{{25, 27}, {22, 25}, {19, 21}}};
    static constexpr std::array<int, 3> margins{2, 5, 8};
    const auto [lo, hi] = ranges[static_cast<size_t>(row)];
    const int player = Random::RangeInclusive(lo, hi);
    return {player, player + margins[static_cast<size_t>(row)]};
}

std::array<int, 3> SplitTotal(int total) {
    if (total == 29) return {9, 10, 10};
    // The last judge takes the remainder: 28 gives (9, 9, 10), while 29 would give 11.
    const int q = total / 3;
    return {q, q, total - 2 * q};
}

void SpreadScores(std::array<int, 3>& scores) {
    static constexpr std::array<std::pair<size_t, size_t>, 6> pairs{
        {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}};
    for (const auto& [from, to] : pairs) {
        if (scores[to] == MaxJudgeScore) continue;
        // From (9, 9, 10) the first pair has room min(8, 1) = 1, so one point moves and leaves (8,
        // 10, 10). A giver at 0 gives nothing.
        const int room = std::min(scores[from] - 1, MaxJudgeScore - scores[to]);
        int moved = 0;
        if (room >= 2)
            moved = Random::RangeInclusive(1, room - 1);
        else if (scores[from] >= 1)
            moved = 1;
        scores[from] -= moved;
        scores[to] += moved;
        if (std::any_of(scores.begin(), scores.end(), [](int s) { return s < 0 || s > MaxJudgeScore; }))
            Engine::Log::Info("something is in wrong");
    }
}

JuryDraw DrawJuryScores(bool shouldWin, int wrong, int empty) {
    const JuryTotals totals = DrawTotals(shouldWin, wrong, empty);
    std::array<int, 3> player = SplitTotal(totals.player);
    std::array<int, 3> ai = SplitTotal(totals.ai);
    SpreadScores(player);
    SpreadScores(ai);
    JuryDraw draw;
    draw.myPlayerPoints = Shuffled(player);
    draw.aiPoints = Shuffled(ai);
    return draw;
}

}  // namespace Core::Managers
