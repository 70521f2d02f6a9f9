/*
 * Checks that starting a level and recording its result each write one trace event with the right
 * content. Capture runs from before the scene starts until teardown, and Events filters what was
 * captured by kind. The test stores a player first, starts the game, taps to start and then
 * finishes the level as lost.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "game/presentation/GameTrace.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Utility::GameTrace;

class GameManagerTraceTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        GameTrace::StartCapture();
    }
    void TearDown() override {
        GameTrace::StopCapture();
        GameSceneTest::TearDown();
    }
    static std::vector<nlohmann::json> Events(const char* kind) {
        std::vector<nlohmann::json> out;
        // An event without an "event" key reads as an empty string and is skipped instead of
        // throwing.
        for (const nlohmann::json& e : GameTrace::Captured())
            if (e.value("event", "") == kind) out.push_back(e);
        return out;
    }
};

// The start and the recorded result of each level, with the results list as the record holds it afterwards.
TEST_F(GameManagerTraceTest, LevelStartAndResultAreTracedAsTheyHappen) {
    Core::Models::Player player;
    player.levelId = 7;
    player.lastThreeLevels = {1, 1};
    StorePlayer(player);
    StartGame();
    Runway()->speed = glm::vec3(0.0f);  // the run stays in the lobby; the test decides the result
    EXPECT_TRUE(Events("level_started").empty());

    driver.Advance(0.2f);
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    ASSERT_EQ(Events("level_started").size(), 1u);
    EXPECT_EQ(Events("level_started")[0], (nlohmann::json{{"event", "level_started"}, {"levelId", 7}}));

    FinishLevel(false);
    const std::vector<nlohmann::json> results = Events("level_result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["levelId"], 7);
    EXPECT_EQ(results[0]["won"], false);
    // The loss is appended as -1 to the stored {1, 1}, which makes three entries, so none drops
    // out.
    EXPECT_EQ(results[0]["lastThreeLevels"], nlohmann::json::array({1, 1, -1}));
}

}  // namespace
