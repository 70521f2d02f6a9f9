/*
 * Covers a group of small, unrelated helpers on the shared game fixture: the mute switches and
 * their stored values, coloured log printing, shuffling, text and date formatting, scene utilities
 * and the log manager. Each test stands alone and sets the global state it needs, such as the
 * random seed, the time zone, the clock or the build constants, before calling the helper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/presentation/LogManager.h"
#include "game/presentation/OvraExtensions.h"
#include "game/presentation/Printer.h"
#include "game/presentation/SettingsUi.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Ui::SettingsUi;
using OVRA::Utils::OvraExtensions;
using OVRA::Utils::PrintColor;
using OVRA::Utils::Printer;

using PresentationTest = GameTesting::GameTest;

TEST_F(PresentationTest, MuteSwitchesAreOffUntilStoredAsOneAndToggleBack) {
    struct Switch {
        // The keys are written out instead of taken from SettingsUi. Players' settings are stored
        // under these names, so a renamed key, which would lose them, fails here.
        std::string_view key;
        bool (*isMuted)();
        void (*change)();
    };
    for (const Switch& s :
         {Switch{"muteHaptic", SettingsUi::IsHapticMuted, SettingsUi::ChangeHapticMuteStatus},
          Switch{"muteMusic", SettingsUi::IsMusicMuted, SettingsUi::ChangeMusicMuteStatus},
          Switch{"muteSounds", SettingsUi::IsSoundsMuted, SettingsUi::ChangeSoundsMuteStatus}}) {
        SCOPED_TRACE(s.key);
        EXPECT_FALSE(s.isMuted());
        s.change();
        EXPECT_TRUE(s.isMuted());
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Engine::Preferences::GetInt(s.key, -1), 1);
        s.change();
        EXPECT_FALSE(s.isMuted());
        EXPECT_EQ(Engine::Preferences::GetInt(s.key, -1), 0);
        // Toggling starts from the muted state, not from the raw number: 2 reads as not muted, so
        // the change stores 1 and does not switch to 0.
        Engine::Preferences::SetInt(s.key, 2);
        EXPECT_FALSE(s.isMuted()) << "only 1 means muted";
        s.change();
        EXPECT_TRUE(s.isMuted());
    }
    // Each loop pass ended muted, so all three being muted now shows that no switch overwrote
    // another.
    EXPECT_TRUE(SettingsUi::IsMusicMuted() && SettingsUi::IsHapticMuted() && SettingsUi::IsSoundsMuted());
}

TEST_F(PresentationTest, PrinterIsSilentUnlessPrintsAreOn) {
    Printer::Print("hidden", PrintColor::Green);
    EXPECT_TRUE(Engine::Log::Captured().empty());
    Constants::IsPrintsOn = true;
    Printer::Print("shown", PrintColor::Green);
    // Black is the default colour and gets no tag, so the text is logged unchanged.
    Printer::Print("plain", PrintColor::Black);
    const auto lines = Engine::Log::Captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, Printer::GetColoredText("shown", "green"));
    EXPECT_EQ(lines[0].text, "<color=green>shown</color>");
    EXPECT_EQ(lines[1].text, "plain");
    EXPECT_EQ(lines[1].level, Engine::LogLevel::Info);
}

TEST_F(PresentationTest, ColorNamesFollowTheEnumerationAndDefaultToBlack) {
    // The numbers pin the order of the enumeration, so inserting a colour in the middle breaks
    // this test. 16 and -1 lie just outside the range and fall back to black.
    const std::vector<std::pair<int, const char*>> names{{0, "black"},      {1, "red"},        {7, "cyan"},
                                                         {10, "darkgreen"}, {15, "lightblue"}, {16, "black"},
                                                         {-1, "black"}};
    for (const auto& [value, name] : names)
        EXPECT_EQ(Printer::GetColorString(static_cast<PrintColor>(value)), name);
    // Mind the argument order: this GetColoredText takes the colour first, while WithColor and the
    // GetColoredText of Printer take the text first.
    EXPECT_EQ(OvraExtensions::GetColoredText("red", "x"), OvraExtensions::WithColor("x", "red"));
}

TEST_F(PresentationTest, ShuffleListReturnsAPermutationAndEmptiesTheInput) {
    // A fixed seed makes the shuffles the same on every run.
    Engine::Random::Seed(7);
    std::vector<int> input{1, 2, 3, 4, 5, 6};
    std::vector<int> shuffled = OvraExtensions::ShuffleList(input);
    EXPECT_TRUE(input.empty());
    EXPECT_TRUE(
        std::is_permutation(shuffled.begin(), shuffled.end(), std::vector<int>{1, 2, 3, 4, 5, 6}.begin()));
    // A named vector is needed because ShuffleList takes its argument by reference and empties it.
    std::vector<int> empty;
    EXPECT_TRUE(OvraExtensions::ShuffleList(empty).empty());

    // Every order of three shows up: the draw covers the whole remaining list.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> three{1, 2, 3};
        orders.insert(OvraExtensions::ShuffleList(three));
    }
    // Three elements have 3! = 6 orders. With 300 shuffles, a missing one points to a biased draw,
    // for instance one that never picks the last element, and not to bad luck.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(PresentationTest, TextHelpers) {
    // Letters after a space or a hyphen become capitals, the one after an apostrophe does not, and
    // all the others are lowered.
    EXPECT_EQ(OvraExtensions::ToTitleCase("hELLO wORLD-wide o'neil"), "Hello World-Wide O'neil");
    EXPECT_EQ(OvraExtensions::SubArray(std::vector<int>{1, 2, 3, 4}, 1, 2), (std::vector<int>{2, 3}));
    // The same arguments that fit four elements run past the end of two. The helper throws and
    // does not return a shorter result.
    EXPECT_THROW(OvraExtensions::SubArray(std::vector<int>{1, 2}, 1, 2), std::out_of_range);

    // The date is formatted in local time, so the zone is fixed to UTC and applied with tzset.
    // Otherwise the expected text would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    Engine::Clock::SetNowUnixMs(1'709'254'800'000);  // 2024-03-01 01:00:00 UTC
    EXPECT_EQ(OvraExtensions::GetCurrentDateString(), "2024/03/01 01:00:00");
}

TEST_F(PresentationTest, SceneHelpers) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    for (const char* name : {"A", "B", "C"}) Engine::GameObject::Create(name, &parent->transform());
    OvraExtensions::DestroyAllChildren(parent->transform());
    driver.Frame();
    EXPECT_EQ(parent->transform().childCount(), 0);

    Engine::GameObject* a = Engine::GameObject::Create("P");
    Engine::GameObject* b = Engine::GameObject::Create("Q");
    // A 3-4-5 triangle, so the distance comes out exactly.
    b->transform().SetPosition({3.0f, 4.0f, 0.0f});
    EXPECT_FLOAT_EQ(OvraExtensions::GetDistance(a->transform(), b->transform()), 5.0f);

    Engine::RectTransform& rect = Engine::RectTransform::Create("Panel", nullptr);
    // Position, size and scale start away from their reset values, so the checks below cannot pass
    // by default.
    rect.anchoredPosition = {10.0f, 20.0f};
    rect.sizeDelta = {30.0f, 40.0f};
    rect.transform().localScale = glm::vec3(2.0f);
    OvraExtensions::ResetRectTransform(rect.gameObject(), false);
    // Anchors from (0, 0) to (1, 0.94) with no extra size make the panel fill its parent except
    // for the top 6 percent.
    EXPECT_EQ(rect.anchorMax, glm::vec2(1.0f, 0.94f));
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(0.0f));
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(rect.transform().localScale, glm::vec3(1.0f));
}

TEST_F(PresentationTest, LogManagerKeepsOneInstanceAndIsOffInDevelopmentBuilds) {
    auto* first = Engine::GameObject::Create("LogManager")->AddComponent<OVRA::Logger::LogManager>();
    Engine::GameObject::Create("Second")->AddComponent<OVRA::Logger::LogManager>();
    driver.Frame();
    EXPECT_EQ(OVRA::Logger::LogManager::Instance(), first);
    EXPECT_EQ(driver.Find("Second"), nullptr);
    EXPECT_TRUE(OVRA::Logger::LogManager::IsLoggingAvailable());
    // General availability was true a line earlier. The debug constant switches off the two
    // analytics targets even though the manager exists.
    Constants::IsDebug = true;
    EXPECT_FALSE(OVRA::Logger::LogManager::IsGaLoggingOn());
    EXPECT_FALSE(OVRA::Logger::LogManager::IsFirebaseLoggingOn());
}

}  // namespace
