/*
 * Runs the bot against a hand-built choice panel and main menu and checks what it taps and when.
 * The fixture starts with both screens hidden; a test adds a bot in one mode, makes a screen
 * available, moves time on through the driver and reads the taps that the button listeners logged.
 * Tap times count from openedAt, so it has to be set when a screen opens. Whether an option is
 * right shows only in its sprite's name: a wrong one contains "_wrong_".
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/choice/SelectCombinOption.h"
#include "platform/core/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/GameTesting.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Core::AutoPlay {
namespace {

using namespace Engine::UiTesting;

struct Tap {
    std::string name;
    float at;  // seconds after the panel opened
};

// The screens the bot knows, as plain buttons that log their clicks: a choice panel with three options
// (their pictures named like variations) and an apply button, and the main menu's tap to start.
class AutoPlayerTest : public GameTesting::GameTest {
protected:
    ScreenScope screen{1080, 1920};
    Engine::Canvas* canvas = nullptr;
    Engine::CanvasGroup* panel = nullptr;
    Engine::CanvasGroup* menu = nullptr;
    // The listeners hold copies of this pointer, so the vector is cleared between rounds and not
    // replaced; a new one would miss their taps.
    std::shared_ptr<std::vector<Tap>> taps = std::make_shared<std::vector<Tap>>();
    float openedAt = 0.0f;

    void SetUp() override {
        GameTest::SetUp();
        // A fixed seed makes the draws from Engine::Random repeat from run to run.
        Engine::Random::Seed(7);
        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        auto& panelBox = Box("SelectCombinUI", canvas->transform(), {540, 600}, {1080, 600});
        panel = panelBox.gameObject().AddComponent<Engine::CanvasGroup>();
        for (int slot = 0; slot < 3; ++slot) {
            const std::string name = "Option" + std::to_string(slot);
            // The slots are centred at x = 180, 540 and 900, so the 300-wide buttons stay 60 apart
            // and each press hits one option.
            CountingButton button(name, panelBox.transform(), {180.0f + 360.0f * slot, 400}, {300, 300});
            Log(*button.button, name);
            auto* option = button.image->gameObject().AddComponent<Ui::SelectCombinOption>();
            option->image = &Panel("Image", button.image->transform(), {150, 150}, {280, 280});
            // The picture lies over its button and would otherwise take the press itself.
            option->image->raycastTarget = false;
        }
        CountingButton apply("ApplyButton", panelBox.transform(), {540, 100}, {400, 150});
        Log(*apply.button, "ApplyButton");

        auto& menuBox = Box("MainMenu", canvas->transform(), {540, 1500}, {1080, 600});
        menu = menuBox.gameObject().AddComponent<Engine::CanvasGroup>();
        CountingButton start("TapToStart", menuBox.transform(), {540, 300}, {800, 200});
        Log(*start.button, "TapToStart");
        Show(menu, false);
        Show(panel, false);
    }

    void Log(Engine::Button& button, const std::string& name) {
        // The listener reads openedAt at the click, not when it is added, so one listener serves
        // every later opening.
        button.onClick.AddListener([taps = taps, name, this] {
            taps->push_back({name, Engine::Time::time() - openedAt});
        });
    }
    // Switches visibility and input together; the waiting test sets the fields one by one to get
    // the states in between.
    static void Show(Engine::CanvasGroup* group, bool on) {
        group->alpha = on ? 1.0f : 0.0f;
        group->interactable = group->blocksRaycasts = on;
    }
    void OpenPanel(const std::vector<std::string>& variations) {
        for (int slot = 0; slot < 3; ++slot) {
            auto* option =
                driver.Get<Ui::SelectCombinOption>("Canvas/SelectCombinUI/Option" + std::to_string(slot));
            // Each opening gets new sprites, so the same three buttons can stand for a different
            // set of variations every time.
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = variations[static_cast<size_t>(slot)];
            option->image->sprite = sprite;
        }
        Show(panel, true);
        openedAt = Engine::Time::time();
    }
    AutoPlayer& Bot(AutoPlayMode mode) {
        auto* bot = Engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        bot->mode = mode;
        return *bot;
    }
    // One opening: the panel closes at the first apply or when its countdown runs out.
    std::vector<Tap> PlayOneChoice(const std::vector<std::string>& variations) {
        taps->clear();
        OpenPanel(variations);
        // A round without an apply, as in Timeout mode, runs for the full 6.5 seconds.
        driver.AdvanceUntil([&] { return !taps->empty() && taps->back().name == "ApplyButton"; }, 6.5f);
        Show(panel, false);
        // Half a second with the panel hidden separates this opening from the next, which the bot
        // must count as a new one.
        driver.Advance(0.5f);
        // Returns a copy, so clearing the log for the next round leaves earlier results intact.
        return *taps;
    }
};

// Plays one round per case with a new bot, comparing tap names in order and then their times.
TEST_F(AutoPlayerTest, EachModeAnswersTheChoiceItsWay) {
    struct Case {
        AutoPlayMode mode;
        std::vector<std::string> variations;
        std::vector<std::string> expected;  // taps; "*" is any option
    };
    const Case cases[] = {
        {AutoPlayMode::Good, {"Hair_wrong_1", "Hair_2", "Hair_wrong_3"}, {"Option1", "ApplyButton"}},
        {AutoPlayMode::Good, {"Hair_wrong_1", "Hair_wrong_2", "Hair_3"}, {"Option2", "ApplyButton"}},
        {AutoPlayMode::Bad, {"Top_1", "Top_wrong_2", "Top_3"}, {"Option1", "ApplyButton"}},
        {AutoPlayMode::Random, {"Top_1", "Top_wrong_2", "Top_3"}, {"*", "ApplyButton"}},
        {AutoPlayMode::Timeout, {"Top_1", "Top_wrong_2", "Top_3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode) + " among " + c.variations[0] + ", " + c.variations[1] + ", " +
                     c.variations[2]);
        AutoPlayer& bot = Bot(c.mode);
        const std::vector<Tap> got = PlayOneChoice(c.variations);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            if (c.expected[i] != "*") {
                EXPECT_EQ(got[i].name, c.expected[i]);
            }
            // Every tap needs its own reaction time: the option comes after at least one
            // MinReaction, the apply after at least two.
            EXPECT_GE(got[i].at, AutoPlayer::MinReaction * static_cast<float>(i + 1));
        }
        // A Timeout round has no taps, and back() must not be called on an empty vector.
        if (!got.empty()) {
            EXPECT_LE(got.back().at, AutoPlayer::ChoiceDeadline + 0.1f);
        }
        // An opening that the bot lets run out counts as answered too.
        EXPECT_EQ(bot.choicesAnswered(), 1);
        Engine::Destroy(&bot.gameObject());
        // The frame lets the destruction take effect before the next case adds its bot; two bots
        // would both tap the same panel.
        driver.Frame();
    }
}

// One bot plays 40 rounds in which only Option0 is right. The number of taps tells the kind of
// round: none is a timeout, two are an option and apply, three are an option, a different option
// and apply.
TEST_F(AutoPlayerTest, MixedPlaysEveryKindOfChoiceAndAlwaysInTime) {
    AutoPlayer& bot = Bot(AutoPlayMode::Mixed);
    int good = 0, wrong = 0, changed = 0, none = 0;
    for (int round = 0; round < 40; ++round) {
        const std::vector<Tap> got = PlayOneChoice({"Shoes_1", "Shoes_wrong_2", "Shoes_wrong_3"});
        SCOPED_TRACE(round);
        if (got.empty()) {
            ++none;
            continue;
        }
        ASSERT_GE(got.size(), 2u);
        ASSERT_LE(got.size(), 3u);
        EXPECT_EQ(got.back().name, "ApplyButton");
        EXPECT_LE(got.back().at, AutoPlayer::ChoiceDeadline + 0.1f);
        if (got.size() == 3) {
            EXPECT_NE(got[0].name, got[1].name) << "a change of mind picks another option";
            ++changed;
        } else if (got[0].name == "Option0") {
            ++good;
        } else {
            ++wrong;
        }
    }
    EXPECT_EQ(bot.choicesAnswered(), 40);
    // Every kind has to turn up at least once in the 40 rounds.
    EXPECT_GT(good, 0);
    EXPECT_GT(wrong, 0);
    EXPECT_GT(changed, 0);
    EXPECT_GT(none, 0);
}

TEST_F(AutoPlayerTest, WaitsWhileNothingItKnowsCanBePressed) {
    Bot(AutoPlayMode::Good);
    // A menu still fading in, then one that takes no input, then a cover on top: the bot waits them out.
    menu->alpha = 0.2f;
    menu->interactable = menu->blocksRaycasts = true;
    driver.Advance(3.0f);
    menu->alpha = 1.0f;
    menu->interactable = false;
    driver.Advance(3.0f);
    menu->interactable = true;
    auto* cover = Engine::GameObject::Create("Cover")->AddComponent<Engine::Canvas>();
    // The higher sorting order puts the full-screen panel in front of the menu, so the menu is
    // ready but cannot be reached.
    cover->sortingOrder = 10;
    Panel("Background", cover->transform(), {540, 960}, {1080, 1920});
    driver.Advance(3.0f);
    EXPECT_TRUE(taps->empty());

    Engine::Destroy(&cover->gameObject());
    // The menu becomes reachable only now, so the reaction time is measured from here and not from
    // the start of the test.
    openedAt = Engine::Time::time();
    driver.Advance(AutoPlayer::MaxScreenReaction + 0.2f);
    ASSERT_EQ(taps->size(), 1u);
    EXPECT_EQ((*taps)[0].name, "TapToStart");
    EXPECT_GE((*taps)[0].at, AutoPlayer::MinScreenReaction);
}

// Opens the panel directly, without PlayOneChoice, since that would hide it after the apply. In 12
// seconds, nearly twice a normal round, only the first option and its apply may be logged.
TEST_F(AutoPlayerTest, AnOpeningIsAnsweredOnceEvenWhileThePanelLingers) {
    AutoPlayer& bot = Bot(AutoPlayMode::Good);
    OpenPanel({"Dress_1", "Dress_wrong_2", "Dress_wrong_3"});
    // The panel here never closes by itself: the bot must not pick again in the same opening.
    driver.Advance(12.0f);
    ASSERT_EQ(taps->size(), 2u);
    EXPECT_EQ(bot.choicesAnswered(), 1);
}

}  // namespace
}  // namespace Core::AutoPlay
