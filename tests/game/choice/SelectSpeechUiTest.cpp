/*
 * Plays a lost level into its revenge round and checks the exchange of taunt and reply there: what
 * the panel offers, when it fades in, and what a pick sets off. OpenRevengeExchange drives the
 * scene until the panel becomes active and keeps that moment in opened; AdvanceTo steps frames
 * against it, so it has to come after. The static accessors look up the panel and both Speeches
 * components on each call, because the round brings new models.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/choice/SelectSpeechUi.h"
#include "game/content/characters/SpeechKit.h"
#include "game/judging/Speeches.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Content::SpeechKit;
using Core::Models::Speeches;
using Core::Ui::SelectSpeechUi;

constexpr float Frame = 1.0f / 60.0f;
const std::string PanelPath = "Canvas/SpeechSelectionUi/Panel";

class SelectSpeechUiTest : public FlowTesting::GameSceneTest {
protected:
    // A lost level, then its revenge round up to the moment the speech panel opens. Returns the seconds
    // from the revenge load to that moment.
    float OpenRevengeExchange() {
        StartGame();
        Runway()->speed = glm::vec3(0.0f);
        driver.Advance(0.2f);
        EXPECT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
        FinishLevel(false);
        // Kept to tell the new model from the old one: the round has loaded once myCharacter
        // refers to another object.
        const Engine::Ref<Core::Models::Outfit> before = Runway()->myCharacter;
        Transition()->Animate(true);
        EXPECT_TRUE(driver.AdvanceUntil([&] { return Runway()->myCharacter.Get() != before.Get(); }, 1.0f));
        const float load = Now();
        EXPECT_TRUE(driver.AdvanceUntil([] { return Panel().panel->activeSelf(); }, 4.0f));
        opened = Now();
        return opened - load;
    }
    static SelectSpeechUi& Panel() { return *Canvases()->speechSelectionUi; }
    static Speeches& Mine() { return *Runway()->myCharacter->GetComponent<Speeches>(); }
    static Speeches& Theirs() { return *Runway()->aiCharacter->GetComponent<Speeches>(); }
    static float Now() { return Engine::Time::time(); }
    // Steps whole frames until that much time has passed since the panel opened, and none if it
    // already has. The margin of 0.1 ms keeps rounding in the clock from costing an extra frame.
    void AdvanceTo(float sinceOpened) {
        while (Now() - opened < sinceOpened - 1e-4f) driver.Frame();
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& text : Panel().speechTexts) labels.push_back(text->text);
        return labels;
    }

    float opened = 0.0f;
};

TEST_F(SelectSpeechUiTest, TheTauntAndTheRepliesOfTheFirstRevengeRoundTheirPanelFadesInAfterTwoSeconds) {
    EXPECT_NEAR(OpenRevengeExchange(), 3.1f, 2.0f * Frame) << "after the camera ease and the reveal";
    // The first revenge round counts as round 1: the second taunt and the second reply group.
    const std::vector<std::string>& replies = SpeechKit::Replies();
    // Replies come in groups of three, so round 1 takes indices 3, 4 and 5.
    EXPECT_EQ(Labels(), std::vector<std::string>(replies.begin() + 3, replies.begin() + 6));
    EXPECT_EQ(Mine().speechesToShow, Labels());

    AdvanceTo(1.9f);
    EXPECT_FLOAT_EQ(Panel().canvasGroup->alpha, 0.0f);
    EXPECT_EQ(driver.Tap(PanelPath + "/Speech0").delivered, false) << "a reply cannot be picked unseen";
    EXPECT_EQ(Theirs().aiSpeechBubbleSpeechText->text, SpeechKit::Taunts()[1]);
    EXPECT_EQ(Theirs().aiSpeechBubbleTitleText->text, Runway()->aiPersonality->GetName());
    EXPECT_FLOAT_EQ(Theirs().aiSpeechBubbleTransform->localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(Mine().mySpeechBubbleTransform->localScale.y, 0.0f) << "the player has said nothing yet";

    // The fade starts at 2 s and is over by 2.5 s, so here alpha must lie strictly between its
    // ends.
    AdvanceTo(2.25f);
    EXPECT_GT(Panel().canvasGroup->alpha, 0.0f);
    EXPECT_LT(Panel().canvasGroup->alpha, 1.0f);
    AdvanceTo(2.5f + Frame);
    EXPECT_FLOAT_EQ(Panel().canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(Runway()->CanMove());
}

TEST_F(SelectSpeechUiTest, APickTypesTheReplyStartsTheRunTwoSecondsLaterAndThenBothBubblesGo) {
    OpenRevengeExchange();
    AdvanceTo(2.6f);
    ASSERT_TRUE(driver.Tap(PanelPath + "/Speech1"));
    const float picked = Now();
    // Called directly, since a tap may be stopped by the canvas before it reaches the handler; the
    // tap below covers that other way in.
    Panel().HaveSpeechButtonSelected(2);  // a second answer to the same taunt is ignored
    EXPECT_FALSE(driver.Tap(PanelPath + "/Speech0"));

    // Taken while the bubbles still exist. A Ref turns false once its object is destroyed, which
    // the last two checks rely on.
    const Engine::Ref<Engine::Transform> myBubble = Mine().mySpeechBubbleTransform;
    const Engine::Ref<Engine::Transform> aiBubble = Theirs().aiSpeechBubbleTransform;
    driver.Advance(SelectSpeechUi::FadeDuration + Frame);
    EXPECT_FLOAT_EQ(Panel().canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(Active(PanelPath));
    driver.Advance(0.6f);
    // Speech1 is the middle one of replies 3 to 5, hence 4. Had the second answer counted, reply 5
    // would stand here.
    EXPECT_EQ(Mine().mySpeechBubbleSpeechText->text, SpeechKit::Replies()[4]);
    EXPECT_EQ(Mine().mySpeechBubbleTitleText->text, Runway()->myPersonality->GetName());

    ASSERT_TRUE(driver.AdvanceUntil([] { return Runway()->CanMove(); }, 2.0f));
    EXPECT_NEAR(Now() - picked, 2.0f, 1.5f * Frame);
    // Left behind in front of the lobby as the models run off, and gone once faded.
    ASSERT_TRUE(myBubble && aiBubble);
    EXPECT_EQ(myBubble->parent(), nullptr);
    EXPECT_EQ(aiBubble->parent(), nullptr);
    driver.Advance(Speeches::BubbleDestroyDelay + 2.0f * Frame);
    EXPECT_FALSE(myBubble);
    EXPECT_FALSE(aiBubble);
}

}  // namespace
