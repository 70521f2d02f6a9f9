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
        Engine::Haptics::SetEnabled(true);
        Engine::Haptics::ClearRecorded();
        haptics = Engine::GameObject::Create("HapticManager")->AddComponent<HapticManager>();
    }

    HapticManager* haptics = nullptr;
};

struct EventCase {
    void (HapticManager::*event)();
    HapticKind kind;
};

const EventCase Events[] = {
    {&HapticManager::UIHaptic, HapticKind::Selection},
    {&HapticManager::LightImpact, HapticKind::LightImpact},
    {&HapticManager::SoftImpact, HapticKind::SoftImpact},
    {&HapticManager::RigidImpact, HapticKind::RigidImpact},
    {&HapticManager::FailImpact, HapticKind::Failure},
    {&HapticManager::OnConfetti, HapticKind::Success},
    {&HapticManager::OnEmojiAnimation, HapticKind::MediumImpact},
    {&HapticManager::OnRandomOpponentNameSeen, HapticKind::Selection},
    {&HapticManager::OnGemCounterTextUpdate, HapticKind::Selection},
    {&HapticManager::OnChapterStepPassed, HapticKind::Selection},
    {&HapticManager::OnConceptUnlockCounterIncrease, HapticKind::Selection},
    {&HapticManager::OnConceptUnlocked, HapticKind::Success},
};

TEST_F(HapticManagerTest, EachGameEventPlaysItsPreset) {
    for (const EventCase& c : Events) (haptics->*c.event)();
    const std::vector<HapticEvent> played = Engine::Haptics::Recorded();
    ASSERT_EQ(played.size(), std::size(Events));
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].call, HapticEvent::Call::Play) << i;
        EXPECT_EQ(played[i].kind, Events[i].kind) << Engine::HapticKindName(Events[i].kind) << " at " << i;
    }
}

TEST_F(HapticManagerTest, MutedHapticsPlayNothingButAContinuousOneCanStillBeStopped) {
    haptics->VibrateContinuously();
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    const HapticEvent continuous = Engine::Haptics::Recorded()[0];
    EXPECT_EQ(continuous.call, HapticEvent::Call::Continuous);
    EXPECT_FLOAT_EQ(continuous.intensity, 0.4f);
    EXPECT_FLOAT_EQ(continuous.sharpness, 0.8f);
    EXPECT_FLOAT_EQ(continuous.duration, 4.0f);

    Engine::Preferences::SetInt(Core::Ui::SettingsUi::MuteHapticKey, 1);
    Engine::Haptics::ClearRecorded();
    for (const EventCase& c : Events) (haptics->*c.event)();
    haptics->Vibrate(HapticKind::HeavyImpact);
    haptics->VibrateContinuously();
    EXPECT_TRUE(Engine::Haptics::Recorded().empty());

    haptics->StopContinuousVibration();
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Recorded()[0].call, HapticEvent::Call::Stop);
}

TEST_F(HapticManagerTest, ASecondManagerRemovesItself) {
    Engine::GameObject::Create("Second")->AddComponent<HapticManager>();
    driver.Frame();
    EXPECT_EQ(driver.Find("Second"), nullptr);
    EXPECT_EQ(HapticManager::Instance(), haptics);
}

}  // namespace
