/*
 * Checks how a level id is turned into a chapter, a node within it and a pair of cities, and how
 * the single manager lives across scenes. Most tests build a manager from a list of chapter
 * lengths and a list of cities, then compare the records it returns. The rest cover lists that do
 * not fit the level or each other, and the link to the map UI.
 */
#include <gtest/gtest.h>

#include "game/chapters/ChapterManager.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Enums::City;
using Core::Managers::ChapterManager;
using Core::Models::Chapter;

// Keeps the last chapter it was given so a test can read it back; enabling and disabling do
// nothing.
class FakeChapterUi : public Engine::Component, public Core::Interfaces::IChapterUi {
public:
    void Initialize(Chapter chapter) override { shown = chapter; }
    void Enable(bool) override {}
    void Disable(bool) override {}
    Chapter shown;
};

class ChapterManagerTest : public GameTesting::GameTest {
protected:
    ChapterManager* Make(std::vector<int> durations, std::vector<City> cities,
                         const char* name = "Chapters") {
        Engine::World::BuildScope scope;  // scene data is in place before the manager wakes
        auto* manager = Engine::GameObject::Create(name)->AddComponent<ChapterManager>();
        // Both lists are filled before the scope ends at the return, so the check at wake sees
        // them complete.
        manager->chapterDurations = std::move(durations);
        manager->cities = std::move(cities);
        return manager;
    }
};

TEST_F(ChapterManagerTest, LevelIdsMapToChaptersAndWrapAroundTheList) {
    ChapterManager* m = Make({5, 7}, {City::NewYork, City::Milan});
    EXPECT_EQ(m->TotalLevelsForAllChapters(), 12);
    struct Case {
        int levelId;
        int chapterId, node, maxNode;
        City city, next;
    };
    // With 12 levels in a lap, level 35 is 11 after two laps (35 - 24), and 11 less the 5 levels
    // of the first chapter is node 6 of chapter 2.
    for (const Case& c : {
             Case{1, 1, 1, 5, City::NewYork, City::Milan},
             Case{5, 1, 5, 5, City::NewYork, City::Milan},
             Case{6, 2, 1, 7, City::Milan, City::NewYork},
             Case{12, 2, 7, 7, City::Milan, City::NewYork},
             Case{13, 1, 1, 5, City::NewYork, City::Milan},
             Case{35, 2, 6, 7, City::Milan, City::NewYork},
         }) {
        const Chapter chapter = m->GetChapter(c.levelId);
        SCOPED_TRACE(c.levelId);
        EXPECT_EQ(chapter.chapterId, c.chapterId);
        EXPECT_EQ(chapter.currentNode, c.node);
        EXPECT_EQ(chapter.maxNode, c.maxNode);
        EXPECT_EQ(chapter.currentCity, c.city);
        EXPECT_EQ(chapter.nextCity, c.next);
        EXPECT_EQ(chapter.levelId, c.levelId);
        EXPECT_EQ(chapter.GetStartLevelIdByNode(chapter.currentNode), c.levelId);
    }
    // Start levels stay in the lap of the level asked for: 13 is node 1 of the second lap, so node
    // 3 starts at 15. Level 11 is node 6, so its node 1 lies five levels back, at 6.
    EXPECT_EQ(m->GetChapter(13).GetStartLevelIdByNode(3), 15);
    EXPECT_EQ(m->GetChapter(11).GetStartLevelIdByNode(1), 6);
}

// Level 4 opens the second and last chapter, Rome; the next city is Tokyo, not a return to Paris.
TEST_F(ChapterManagerTest, NextCityIsTheFollowingEntryEvenWhenMoreCitiesThanChaptersExist) {
    ChapterManager* m = Make({3, 3}, {City::Paris, City::Rome, City::Tokyo});
    EXPECT_EQ(m->GetChapter(4).nextCity, City::Tokyo);
}

TEST_F(ChapterManagerTest, NoChapterReachingTheLevelGivesTheFallbackRecord) {
    Constants::IsPrintsOn = true;
    // The static lookup does not wrap: 9 is past the 5 levels in the list. Level 4 is 2 into the
    // second chapter, which has 3 nodes.
    EXPECT_EQ(ChapterManager::GetChapterId(9, {2, 3}), Chapter(1, 1, 1));
    EXPECT_TRUE(Engine::Log::Contains("<color=red>Something wrong with chapter id</color>"));
    EXPECT_EQ(ChapterManager::GetChapterId(4, {2, 3}), Chapter(2, 2, 3));

    // Chapters of no length give a lap of 0 levels, yet the record must keep the level id and the
    // first city.
    ChapterManager* m = Make({0, 0}, {City::London});
    const Chapter chapter = m->GetChapter(4);
    EXPECT_EQ(chapter.chapterId, 1);
    EXPECT_EQ(chapter.levelId, 4);
    EXPECT_EQ(chapter.currentCity, City::London);
}

TEST_F(ChapterManagerTest, MissingCitiesAreReportedAtWakeAndDoNotCrash) {
    ChapterManager* m = Make({2, 2}, {City::Rome});
    EXPECT_TRUE(Engine::Log::Contains("2 chapterDurations but only 1 cities"));
    // Level 3 falls in the second chapter, which has no city of its own, and gets Rome.
    EXPECT_EQ(m->GetChapter(3).currentCity, City::Rome);
}

TEST_F(ChapterManagerTest, OneManagerSurvivesSceneLoadsAndHoldsTheMapWeakly) {
    ChapterManager* first = Make({5}, {City::NewYork});
    EXPECT_EQ(ChapterManager::Instance(), first);
    EXPECT_EQ(first->gameObject().scene(), &driver.world().persistentScene());
    Make({5}, {City::NewYork}, "Duplicate");
    // The duplicate is gone only after a frame, and the first manager stays the instance.
    driver.Frame();
    EXPECT_EQ(driver.Find("Duplicate"), nullptr);
    EXPECT_EQ(ChapterManager::Instance(), first);

    auto* ui = Engine::GameObject::Create("ChapterUi")->AddComponent<FakeChapterUi>();
    first->Initialize(ui);
    ASSERT_EQ(first->ChapterUiApi(), ui);
    first->ChapterUiApi()->Initialize(first->GetChapter(3));
    EXPECT_EQ(ui->shown.currentNode, 3);
    // Takes effect at once, without a frame; the manager must then return null, not a pointer to
    // the destroyed UI.
    Engine::DestroyImmediate(&ui->gameObject());
    EXPECT_EQ(first->ChapterUiApi(), nullptr);
}

}  // namespace
