#include <gtest/gtest.h>

#include <string>

#include "platform/app/GameDriver.h"
#include "platform/data/Preferences.h"
#include "platform/ui/Text.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/prompts/GdprUi.h"
#include "sdk/prompts/IGdpr.h"

namespace TavikSdk::Internal::Ui {
namespace {

using Utilities::TavikTexts;

struct Answers : Api::Interfaces::IGdpr {
    int granted = 0, refused = 0;
    void OnGdprConsentGranted() override { ++granted; }
    void OnGdprConsentRefused() override { ++refused; }
};

class GdprUiTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Preferences::UseInMemory(); }

    GdprUi& Open() {
        GdprUi& ui = GdprUi::Build();
        ui.Initialize(&answers);
        return ui;
    }
    std::string Sentence(const GdprUi& ui) const { return ui.toggleText->text; }

    Engine::GameDriver driver;
    Answers answers;
};

// The box decides the answer; ticking it back and forth before accepting only swaps the sentence, and the
// answer is told once however often accept is pressed.
TEST_F(GdprUiTest, AcceptTellsTheBoxStateOnceAndTogglingOnlySwapsTheSentence) {
    struct Case {
        int toggles;
        bool granted;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{5, true}}) {
        SCOPED_TRACE("toggled " + std::to_string(c.toggles) + " times");
        Answers before = answers;
        GdprUi& ui = Open();
        driver.Advance(0.2f);  // past the fade-in
        EXPECT_EQ(Sentence(ui), TavikTexts::Get(GdprUi::ToggleDeactiveKey));  // the box starts empty
        for (int i = 0; i < c.toggles; ++i) {
            ASSERT_TRUE(driver.Tap(GdprUi::TogglePath));
            const bool on = i % 2 == 0;
            EXPECT_EQ(Sentence(ui), TavikTexts::Get(on ? GdprUi::ToggleActiveKey : GdprUi::ToggleDeactiveKey));
        }
        EXPECT_EQ(answers.granted + answers.refused, before.granted + before.refused);
        ASSERT_TRUE(driver.Tap(GdprUi::AcceptPath));
        driver.Tap(GdprUi::AcceptPath);  // a second press while it fades out
        EXPECT_EQ(answers.granted - before.granted, c.granted ? 1 : 0);
        EXPECT_EQ(answers.refused - before.refused, c.granted ? 0 : 1);
        driver.Advance(0.2f);
        EXPECT_EQ(driver.Find(GdprUi::ObjectName), nullptr);  // faded out and gone
    }
}

TEST_F(GdprUiTest, APressDuringTheFadeInIsIgnoredAndTerminateClosesWithoutAnAnswer) {
    GdprUi& ui = Open();
    driver.Frame();
    EXPECT_FALSE(driver.Tap(GdprUi::AcceptPath));  // still fading in
    EXPECT_FALSE(ui.IsAnswered());
    driver.Advance(0.2f);
    ui.Terminate();
    driver.Tap(GdprUi::AcceptPath);
    driver.Advance(0.2f);
    EXPECT_EQ(driver.Find(GdprUi::ObjectName), nullptr);
    EXPECT_EQ(answers.granted + answers.refused, 0);
}

}  // namespace
}  // namespace TavikSdk::Internal::Ui
