/*
 * Checks how play time is added up over launches, stored, and reported once it passes a threshold.
 * The total is the stored seconds plus those of the running launch, without time in the
 * background. Reports travel through the SDK facade into the trace, where the fixture's sink
 * collects their thresholds in `reported`. Stored seconds must be written before the manager is
 * created.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/data/Preferences.h"
#include "sdk/core/PlaytimeManager.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"

namespace TavikSdk::Internal::Managers {
namespace {

using Engine::Preferences;

class PlaytimeManagerTest : public ::testing::Test {
protected:
    // In-memory preferences keep stored totals and reported marks from leaking between tests.
    void SetUp() override {
        Preferences::UseInMemory();
        Engine::Trace::SetSink([this](const nlohmann::json& e) {
            if (e["event"] == "play_time") reported.push_back(e["threshold"]);
        });
    }
    // The sink holds `this`, so it has to go before the fixture does.
    void TearDown() override {
        Engine::Trace::SetSink(nullptr);
        Engine::Clock::ClearOverride();
    }
    // The SDK as the program starts it, after `earlier` seconds were stored by earlier launches.
    PlaytimeManager& Start(int earlier) {
        // With 0 the key stays unset, as on a first launch.
        if (earlier > 0) Preferences::SetInt(PlaytimeManager::PlayTimeKey, earlier);
        Api::Tavik* tavik = Api::CreateTavikObject();
        driver.Frame();
        return *tavik->PlaytimeManagerComponent();
    }

    Engine::GameDriver driver;
    std::vector<int> reported;
};

// A threshold counts only when the total is greater than it: 300 reports nothing, 301 reports 300,
// and 660 reports 300 and 600 in one call.
TEST_F(PlaytimeManagerTest, ThresholdsAreReportedOnceEachWhenTheTotalIsPastThem) {
    struct Case {
        int earlier;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {240, {}},         // four minutes
        {660, {300, 600}},  // eleven minutes: both, in order, in one call
        {300, {}},          // exactly 300 s is not past 300
        {301, {300}},
    };
    Start(0);  // the facade the reports go through
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        // The marks of reported thresholds are stored too. Without this, the 660 case would leave
        // 300 marked and the 301 case would report nothing.
        for (int threshold : PlaytimeManager::PlayTimeThresholds)
            Preferences::DeleteKey(PlaytimeManager::PlayTimeThresholdKey + std::to_string(threshold));
        reported.clear();
        Engine::Preferences::SetInt(PlaytimeManager::PlayTimeKey, c.earlier);
        Engine::GameObject* playtime = Engine::GameObject::Create("Playtime");
        PlaytimeManager& manager = *playtime->AddComponent<PlaytimeManager>();
        const int launchSeconds = static_cast<int>(Engine::Time::realtimeAsDouble());
        EXPECT_EQ(manager.GetTotalPlayTime(), c.earlier + launchSeconds);
        manager.LogTotalPlayTimeIfNecessary();
        manager.LogTotalPlayTimeIfNecessary();  // a second level end reports nothing again
        // The 300 case sits right on the border: one more whole second would make it 301 and
        // report. So the expected lists hold only while the launch adds 0 s.
        ASSERT_EQ(launchSeconds, 0);  // the launch has just begun
        EXPECT_EQ(reported, c.expected);
        Engine::DestroyImmediate(playtime);
    }
}

// With about 110 s at the pause, counting the ten minutes away would give some 710 s and pass two
// thresholds. The limit of `before + 2` leaves room only for the second advanced below and for
// rounding.
TEST_F(PlaytimeManagerTest, TimeInTheBackgroundDoesNotCountAndTheTotalIsStoredOnTheWay) {
    PlaytimeManager& manager = Start(100);
    driver.Advance(10.0f);
    const int before = manager.GetTotalPlayTime();
    driver.world().SendApplicationPause(true);
    // The pause itself writes the total, as a process in the background may be ended without
    // another chance to save.
    EXPECT_EQ(Preferences::GetInt(PlaytimeManager::PlayTimeKey), before);
    Engine::Clock::AdvanceMs(600000);  // ten minutes away
    driver.Advance(1.0f);
    driver.world().SendApplicationPause(false);
    EXPECT_LE(manager.GetTotalPlayTime(), before + 2);
    EXPECT_EQ(manager.GetLastPassedThreshold(), 0);
}

// The total goes from 250 to at least 280 at the first level end, which is stored but reports
// nothing. Thirty seconds later it is past 300 and the second level end reports it.
TEST_F(PlaytimeManagerTest, ACompletedLevelStoresTheTotalSoAKilledProcessKeepsIt) {
    Start(250);
    driver.Advance(30.0f);
    Api::Tavik::Instance()->LogLevelCompleted(1, 1, 0);
    EXPECT_GE(Preferences::GetInt(PlaytimeManager::PlayTimeKey), 280);
    EXPECT_TRUE(reported.empty());
    driver.Advance(30.0f);
    Api::Tavik::Instance()->LogLevelCompleted(1, 0, 0);  // a lost level counts too
    EXPECT_EQ(reported, (std::vector<int>{300}));
    EXPECT_EQ(Api::Tavik::Instance()->PlaytimeManagerComponent()->GetLastPassedThreshold(), 300);
}

}  // namespace
}  // namespace TavikSdk::Internal::Managers
