#pragma once

#include <array>
#include <vector>

namespace Core::Managers {

// The two totals of a podium, each the sum of three judges' scores (3 to 30).
struct JuryTotals {
    int player = 0;
    int ai = 0;
};

// Both sides' judge scores in presentation order, ready to become the jury's point lists.
struct JuryDraw {
    std::vector<int> myPlayerPoints;
    std::vector<int> aiPoints;
};

// Draws the totals from whether the player is due to win and its wrong and unanswered choices. Any
// unanswered choice loses; otherwise the margin is 8, 5 or 2 for a due win and 2, 5 or 8 for a due loss
// (0, 1 or 2 wrong choices). An unanswered count outside 0..4 counts as none.
JuryTotals DrawTotals(bool shouldWin, int wrong, int empty);

// Three even judge scores for a total of 3..30; 29 is split (9, 10, 10) so no judge goes above 10.
std::array<int, 3> SplitTotal(int total);

// Moves points between the judges so they disagree, keeping the sum and every score within 0..10.
void SpreadScores(std::array<int, 3>& scores);

// Totals, split, spread (the player's scores first) and shuffled judge order, for both sides.
JuryDraw DrawJuryScores(bool shouldWin, int wrong, int empty);

}  // namespace Core::Managers
