/*
 * Drives the chapter strip inside a running game scene and checks which nodes, level numbers,
 * crowns, title and next-city picture it shows. The fixture starts the game, fills the strip for a
 * chosen level and reads the nodes back through one-based helpers. One test compares a table of
 * levels straight after filling; the other two step the clock to follow the delayed crown of a
 * level just won, once played through and once cancelled. Vibrations come from a shared recorder
 * that is emptied at each filling.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/chapters/ChapterItemUi.h"
#include "game/chapters/ChapterManager.h"
#include "game/chapters/ChapterUi.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Enums::ChapterItemType;
using Core::Ui::ChapterItemUi;
using Core::Ui::ChapterUi;

// The strip of the running game scene, filled for a level as the game manager fills it after a win or a loss.
class ChapterUiTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        driver.Advance(0.5f);
    }
    void ShowLevel(int levelId, bool lastLevelWon) {
        // The flag has to be set before Initialize, since the filling depends on it to hold back
        // the newest crown.
        Game()->SetAnimateChapterProgressPass(lastLevelWon);
        // Emptied here so that Selections counts from this filling onwards.
        Engine::Haptics::ClearRecorded();
        Strip().Initialize(Core::Managers::ChapterManager::Instance()->GetChapter(levelId));
    }
    static ChapterUi& Strip() { return *Canvases()->chapterUi; }
    // Nodes are numbered from 1 and the vector from 0, so node 4 is chapterItems[3].
    static ChapterItemUi& Node(int node) { return *Strip().chapterItems[static_cast<size_t>(node - 1)]; }
    static bool NodeShown(int node) { return Node(node).gameObject().activeSelf(); }
    // A crown can be hidden through its object or its image, so both must be on.
    static bool CrownShown(int node) {
        const Engine::Image& crown = *Node(node).fullCrown;
        return crown.gameObject().activeSelf() && crown.enabled();
    }
    static std::string Number(int node) { return Node(node).idText->text; }
    static bool Lit(int node) { return Node(node).idText->color == Node(node).activeTextColor; }
    static bool Highlighted(int node) { return Node(node).highlight->gameObject().activeSelf(); }
    static int Selections() {
        int count = 0;
        for (const Engine::HapticEvent& e : Engine::Haptics::Recorded())
            count += e.kind == Engine::HapticKind::Selection ? 1 : 0;
        return count;
    }
};

// The shipped chapter list: 5, 6, 7, 8, 8, 9, 9 and 10 levels, 62 in one pass.
struct Expected {
    int levelId;
    bool won;
    int firstNumber;  // node 1's level id
    int shownNodes;
    int currentNode;
    const char* title;
    const char* nextCity;
};

TEST_F(ChapterUiTest, NodesShowTheChapterWithRealLevelNumbersCrownsOnWonLevelsAndTheNextCity) {
    // For level 66, one pass of 62 leaves 4, so it is node 4 of chapter 1, whose first node now
    // reads 63.
    const Expected cases[] = {
        {1, false, 1, 5, 1, "CHAPTER 1 · NEW YORK", "CityMilan"},
        {5, false, 1, 5, 5, "CHAPTER 1 · NEW YORK", "CityMilan"},
        {6, true, 6, 6, 1, "CHAPTER 2 · MILAN", "CityParis"},
        {62, true, 53, 10, 10, "CHAPTER 8 · BARCELONA", "CityNewYork"},
        // The second pass of the list keeps counting.
        {66, true, 63, 5, 4, "CHAPTER 1 · NEW YORK", "CityMilan"},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelId));
        ShowLevel(c.levelId, c.won);
        EXPECT_EQ(Strip().titleText->text, c.title);
        EXPECT_EQ(Strip().nextChapterImage->sprite->name, c.nextCity);
        for (int node = 1; node <= static_cast<int>(Strip().chapterItems.size()); ++node) {
            SCOPED_TRACE("node " + std::to_string(node));
            EXPECT_EQ(NodeShown(node), node <= c.shownNodes);
            if (node > c.shownNodes) continue;
            EXPECT_EQ(Number(node), std::to_string(c.firstNumber + node - 1));
            // Winning up to level 62 makes node 10 current: nodes 1 to 8 wear crowns and node 9
            // waits. For level 6 the current node is 1, so no node in this chapter has a crown to
            // hold back.
            EXPECT_EQ(Highlighted(node), node == c.currentNode);
            // A won last level keeps its crown back for the animation; a lost one shows it at once.
            const bool crowned = node < c.currentNode && !(c.won && node == c.currentNode - 1);
            EXPECT_EQ(CrownShown(node), crowned);
            EXPECT_EQ(Lit(node), crowned);
        }
    }
}

TEST_F(ChapterUiTest, TheLevelJustWonFillsItsCrownAfterThreeSecondsWithABurstAndOneVibration) {
    ShowLevel(5, true);  // node 4 won, node 5 to play
    ASSERT_FALSE(CrownShown(4));
    driver.Advance(ChapterItemUi::WaitDuration - 0.1f);
    EXPECT_FALSE(CrownShown(4));
    EXPECT_EQ(Selections(), 0);

    // Together with the step before, this passes the wait by 0.05 s, early enough to catch the
    // crown still enlarged.
    driver.Advance(0.15f);
    EXPECT_TRUE(CrownShown(4));
    EXPECT_GT(Node(4).fullCrown->transform().localScale.x, 1.0f);
    EXPECT_TRUE(Node(4).starParticle->isPlaying());
    EXPECT_EQ(Selections(), 1);
    driver.Advance(ChapterItemUi::CrownSettleDuration);
    EXPECT_FLOAT_EQ(Node(4).fullCrown->transform().localScale.x, 1.0f);
    EXPECT_TRUE(Lit(4));
    EXPECT_FALSE(Lit(5));
}

TEST_F(ChapterUiTest, StartingTheLevelBeforeTheCrownFillsCancelsItAndANewFillingStartsOver) {
    ShowLevel(5, true);
    driver.Advance(1.0f);
    Strip().Disable(true);
    driver.Advance(ChapterUi::FadeDuration + 0.05f);
    EXPECT_FLOAT_EQ(Strip().containerCanvasGroup->alpha, 0.0f);
    // A full wait after the fade takes the clock well past the moment the cancelled crown was due.
    driver.Advance(ChapterItemUi::WaitDuration);
    EXPECT_FALSE(CrownShown(4));
    EXPECT_EQ(Selections(), 0);

    // The same node filled again as a loss shows its crown at once, and no earlier fill lands later.
    ShowLevel(5, true);
    driver.Advance(1.0f);
    ShowLevel(5, false);
    EXPECT_TRUE(CrownShown(4));
    driver.Advance(ChapterItemUi::WaitDuration);
    EXPECT_EQ(Selections(), 0);
    // The strip had faded to zero above, so this also checks that filling it again makes it
    // visible.
    EXPECT_FLOAT_EQ(Strip().containerCanvasGroup->alpha, 1.0f);

    // A value outside the item types must throw rather than draw a node in some default look.
    EXPECT_THROW(Node(1).SetUi(static_cast<ChapterItemType>(4), 1), std::out_of_range);
}

}  // namespace
