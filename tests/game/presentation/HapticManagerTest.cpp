/*
 * Checks which haptic effect the manager plays for each game event, using the recorder of the
 * haptics platform layer. A single table pairs every tested event method with its expected effect
 * and serves two tests: unmuted, the recorded calls must match it row by row, and muted, the same
 * calls must leave no record. Continuous vibration is tested apart, since it is a different kind
 * of call and has to be stopped explicitly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/HapticManager.h"
#include "game/presentation/SettingsUi.h"
#include "platform/core/GameObject.h"
#include "platform/data/Preferences.h"
#include "platform/haptics/Haptics.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Managers::HapticManager;
using Engine::HapticEvent;
using Engine::HapticKind;

class HapticManagerTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Haptics are enabled and the record emptied before the manager is added, so that recorded
        // entry 0 belongs to the first call of a test.
        Engine::Haptics::SetEnabled(true);
        Engine::Haptics::ClearRecorded();
        haptics = Engine::GameObject::Create("HapticManager")->AddComponent<HapticManager>();
    }

    HapticManager* haptics = nullptr;
};

struct EventCase {
    // A plain function pointer is enough because the lambdas capture nothing. The manager is
    // passed in, since the table exists before any fixture does.
    void (*event)(HapticManager&);
    HapticKind kind;
};

// The order matters: entry i is compared with the i-th recorded effect. A new event can be added
// as one more row, and both tests then cover it.
const EventCase Events[] = {
    {[](HapticManager& h) { h.UIHaptic(); }, HapticKind::Selection},
    {[](HapticManager& h) { h.LightImpact(); }, HapticKind::LightImpact},
    {[](HapticManager& h) { h.SoftImpact(); }, HapticKind::SoftImpact},
    {[](HapticManager& h) { h.RigidImpact(); }, HapticKind::RigidImpact},
    {[](HapticManager& h) { h.FailImpact(); }, HapticKind::Failure},
    {[](HapticManager& h) { h.OnConfetti(); }, HapticKind::Success},
    {[](HapticManager& h) { h.OnEmojiAnimation(); }, HapticKind::MediumImpact},
    {[](HapticManager& h) { h.OnRandomOpponentNameSeen(); }, HapticKind::Selection},
    {[](HapticManager& h) { h.OnGemCounterTextUpdate(); }, HapticKind::Selection},
    {[](HapticManager& h) { h.OnChapterStepPassed(); }, HapticKind::Selection},
    {[](HapticManager& h) { h.OnConceptUnlockCounterIncrease(); }, HapticKind::Selection},
    {[](HapticManager& h) { h.OnConceptUnlocked(); }, HapticKind::Success},
};

TEST_F(HapticManagerTest, EachGameEventPlaysItsPreset) {
    for (const EventCase& c : Events) c.event(*haptics);
    const std::vector<HapticEvent> played = Engine::Haptics::Recorded();
    // Equal sizes mean that no event was silent or played twice in place of another. Being an
    // ASSERT, it also keeps the loop from reading past the table.
    ASSERT_EQ(played.size(), std::size(Events));
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].call, HapticEvent::Call::Play) << i;
        EXPECT_EQ(played[i].kind, Events[i].kind) << Engine::HapticKindName(Events[i].kind) << " at " << i;
    }
}

TEST_F(HapticManagerTest, MutedHapticsPlayNothingButAContinuousOneCanStillBeStopped) {
    // Started before muting on purpose, so that there is something left to stop once haptics are
    // muted.
    haptics->VibrateContinuously();
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    const HapticEvent continuous = Engine::Haptics::Recorded()[0];
    EXPECT_EQ(continuous.call, HapticEvent::Call::Continuous);
    EXPECT_FLOAT_EQ(continuous.intensity, 0.4f);
    EXPECT_FLOAT_EQ(continuous.sharpness, 0.8f);
    EXPECT_FLOAT_EQ(continuous.duration, 4.0f);

    Engine::Preferences::SetInt(Core::Ui::SettingsUi::MuteHapticKey, 1);
    // Clears the continuous start from above, so the emptiness check speaks for the muted calls
    // alone.
    Engine::Haptics::ClearRecorded();
    for (const EventCase& c : Events) c.event(*haptics);
    // The general calls are tried as well as the named events, so the mute setting must hold on
    // every path used here.
    haptics->Vibrate(HapticKind::HeavyImpact);
    haptics->VibrateContinuously();
    EXPECT_TRUE(Engine::Haptics::Recorded().empty());

    // Stopping ignores the mute setting. If it did not, a vibration begun before muting would run
    // on to the end of its 4 seconds.
    haptics->StopContinuousVibration();
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Recorded()[0].call, HapticEvent::Call::Stop);
}

TEST_F(HapticManagerTest, ASecondManagerRemovesItself) {
    Engine::GameObject::Create("Second")->AddComponent<HapticManager>();
    // After one frame the second object is gone, and Instance() still gives the fixture's manager.
    driver.Frame();
    EXPECT_EQ(driver.Find("Second"), nullptr);
    EXPECT_EQ(HapticManager::Instance(), haptics);
}

}  // namespace
