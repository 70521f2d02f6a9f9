/*
 * Walks the review dialog from its stars to the store or the opinion page, and the toasts that
 * float over the game. Stored view and rated keys decide whether the dialog may open, and the
 * chosen type and the number of stars decide where a tap leads. Sending an opinion records an
 * event, shows a thank-you toast and closes the dialog. Times are advanced by hand, so each wait
 * has to outlast the animation before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/ReviewUi.h"
#include "sdk/prompts/ToastUi.h"
#include "tests/sdk/prompts/PromptsTesting.h"

namespace TavikSdk::Internal::Ui {
namespace {

using Api::Enums::ReviewUiType;
using Engine::Preferences;
using Utilities::TavikConstants;
using Utilities::TavikUtilities;

constexpr const char* Review = "ReviewUi(Clone)";
constexpr const char* Toast = "ToastUi(Clone)";

// Ratings run from 1 to 5 and the object names count the same way, so a rating of 4 taps Star4.
std::string StarPath(int rate) {
    return std::string(Review) + "/Panel/StarPage/Stars/Star" + std::to_string(rate);
}
constexpr const char* OpinionField = "ReviewUi(Clone)/Panel/OpinionPage/InputField";
constexpr const char* SendButton = "ReviewUi(Clone)/Panel/OpinionPage/SendButton";

class ReviewUiTest : public Testing::PromptTest {
protected:
    void CloseReview() {
        // Each page has its own exit button, so the two close helpers are not interchangeable.
        ASSERT_TRUE(driver.Tap(std::string(Review) + "/Panel/StarPage/ExitButton"));
        driver.Advance(0.3f);
        ASSERT_EQ(Count(Review), 0);
    }
    void CloseReviewFromOpinion() {
        ASSERT_TRUE(driver.Tap(std::string(Review) + "/Panel/OpinionPage/ExitButton"));
        driver.Advance(0.3f);
        ASSERT_EQ(Count(Review), 0);
    }
    void Open(Api::Tavik& tavik, ReviewUiType type) {
        tavik.OpenReviewUi(type);
        driver.Advance(0.6f);  // scaled and faded in, taking input
    }
    // The page rests at x = 0 when it is in view. A dialog that has gone gives false, not a crash.
    bool OnOpinionPage() const {
        auto* page = driver.Get<Engine::RectTransform>(std::string(Review) + "/Panel/OpinionPage");
        return page && page->anchoredPosition.x == 0.0f;
    }
};

// The review prompt opens at most three times and never after a rating; an opinion request always opens.
TEST_F(ReviewUiTest, OpensThreeTimesUntilRatedAndAnOpinionRequestAlwaysOpens) {
    Api::Tavik& tavik = StartedTavik();
    for (int view = 1; view <= 3; ++view) {
        SCOPED_TRACE(view);
        EXPECT_TRUE(TavikUtilities::CanOpenReviewUi());
        Open(tavik, ReviewUiType::ReviewAndFeedback);
        ASSERT_EQ(Count(Review), 1);
        // Opening spends a view, whatever the player then does with the dialog.
        EXPECT_EQ(Preferences::GetInt(TavikConstants::ReviewUiViewCountKey), view);
        CloseReview();
    }
    EXPECT_FALSE(TavikUtilities::CanOpenReviewUi());
    // With three views spent, both types that ask for a rating are refused.
    tavik.OpenReviewUi(ReviewUiType::ReviewAndFeedback);
    tavik.OpenReviewUi(ReviewUiType::OnlyReview);
    EXPECT_EQ(Count(Review), 0);

    // Opens although the view limit is reached, since this type asks for no rating.
    Open(tavik, ReviewUiType::OnlyFeedback);
    EXPECT_EQ(Count(Review), 1);
    EXPECT_TRUE(OnOpinionPage());  // at once, not slid

    // A rating closes the gate even with views left.
    Preferences::SetInt(TavikConstants::ReviewUiViewCountKey, 0);
    // The views were set back to 0 above, so only the rated flag can close the gate here.
    TavikUtilities::SetReviewDialogRated();
    EXPECT_FALSE(TavikUtilities::CanOpenReviewUi());
}

// A high rating opens the store and closes whatever the type; a low one slides to the opinion page only on a
// dialog that has one.
TEST_F(ReviewUiTest, TheRatingDecidesBetweenTheStoreTheOpinionPageAndClosing) {
    struct Case {
        ReviewUiType type;
        int rate;
        bool store;
        bool opinion;
    };
    // The line runs between 3 and 4 stars: 4 opens the store and 3 does not. With OnlyReview a 3
    // has no page to go to, so the dialog just closes.
    const Case cases[] = {
        {ReviewUiType::ReviewAndFeedback, 5, true, false}, {ReviewUiType::ReviewAndFeedback, 4, true, false},
        {ReviewUiType::OnlyReview, 4, true, false},        {ReviewUiType::ReviewAndFeedback, 3, false, true},
        {ReviewUiType::ReviewAndFeedback, 1, false, true}, {ReviewUiType::OnlyReview, 3, false, false},
    };
    Api::Tavik& tavik = StartedTavik();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", rate " << c.rate);
        // Without this the rated flag of the first case would keep the dialog shut in the rest.
        Preferences::DeleteKey(TavikConstants::ReviewUiRatedKey);
        Preferences::DeleteKey(TavikConstants::ReviewUiViewCountKey);
        opened.clear();
        Open(tavik, c.type);
        ASSERT_TRUE(driver.Tap(StarPath(c.rate)));
        // A low rating counts as rated too, so the player is not asked again.
        EXPECT_EQ(Preferences::GetInt(TavikConstants::ReviewUiRatedKey), 1);
        EXPECT_EQ((*Last("review", "rated"))["rate"], c.rate);
        // Every star up to the rating is filled.
        auto* review = driver.Get<ReviewUi>(Review);
        ASSERT_NE(review, nullptr);
        // Stars are indexed from 0: a rating of 3 fills 0, 1 and 2 and leaves 3 and 4 empty.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(review->stars[i]->sprite == review->startFull, i < c.rate) << i;
        // A second tap while the page moves changes nothing.
        driver.Tap(StarPath(5));
        driver.Advance(0.7f);
        // Catches the second tap as well: after a 5 it would open the store twice, and after a 3
        // it would open it once.
        EXPECT_EQ(opened.size(), c.store ? 1u : 0u);
        if (c.store) {
            EXPECT_EQ(opened.front(), "market://details?id=" + Engine::Application::identifier());
        }
        EXPECT_EQ(Count(Review), c.opinion ? 1 : 0);
        if (c.opinion) {
            EXPECT_TRUE(OnOpinionPage());
            // Only this outcome leaves the dialog open, and a leftover would be found by path in
            // the next case.
            CloseReviewFromOpinion();
        }
    }
}

TEST_F(ReviewUiTest, AnOpinionIsSentOnlyWhenTypedAndNotFromADebugGame) {
    Api::Tavik& tavik = StartedTavik();
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug game" : "shipped game");
        Testing::FakeGameManager& manager = GameManager(debug);
        // The manager carries the debug flag, so it has to be passed on before the opinion is
        // sent.
        tavik.GameStarted(&manager);
        Open(tavik, ReviewUiType::OnlyFeedback);
        // Empty: the send button takes no press.
        auto* send = driver.Get<Engine::Button>(SendButton);
        ASSERT_NE(send, nullptr);
        EXPECT_FALSE(send->interactable);
        EXPECT_FALSE(driver.Tap(SendButton));
        EXPECT_EQ(Last("review", "sent"), nullptr);

        // The tap gives the field the focus that the typed text needs.
        ASSERT_TRUE(driver.Tap(OpinionField));
        // 12 characters but 14 bytes in UTF-8, because the last one takes three bytes. The counter
        // and the reported length below both expect 12, so a count of bytes would fail.
        driver.TypeText("More shoes 请");
        driver.Frame();
        EXPECT_TRUE(send->interactable);
        EXPECT_EQ(driver.Get<Engine::Text>(std::string(Review) + "/Panel/OpinionPage/CharacterLimitText/Text")->text,
                  "12/250");
        ASSERT_TRUE(driver.Tap(SendButton));
        const nlohmann::json* sent = Last("review", "sent");
        ASSERT_NE(sent, nullptr);
        // The step is recorded in both rounds; in a debug game it only says that nothing was
        // uploaded.
        EXPECT_EQ((*sent)["uploaded"], !debug);
        EXPECT_EQ((*sent)["length"], 12);
        // Thanked either way, and the dialog goes.
        const nlohmann::json* thanks = Last("toast", "shown");
        ASSERT_NE(thanks, nullptr);
        EXPECT_EQ((*thanks)["message"], "Thanks!");
        EXPECT_EQ((*thanks)["duration"], 2.0f);
        driver.Advance(0.3f);
        EXPECT_EQ(Count(Review), 0);
        // Clearing ends the use of sent and thanks, which point into this list, and lets the next
        // round start with no sent step.
        events.clear();
        Engine::Destroy(&manager.gameObject());
        // Outlasts the 2 second toast, so the next round begins with an empty screen.
        driver.Advance(2.2f);
    }
}

TEST_F(ReviewUiTest, AToastFloatsUpFadesAndIsGoneADecisecondAfterItsDuration) {
    Api::Tavik& tavik = StartedTavik();
    tavik.ShowNoInternetToast();  // for 1 s
    auto* offline = driver.Get<ToastUi>(Toast);
    ASSERT_NE(offline, nullptr);
    // One toast object holds both looks, and exactly one of them is active.
    EXPECT_FALSE(offline->defaultToastCanvasGroup->gameObject().activeSelf());
    EXPECT_TRUE(offline->internetToastCanvasGroup->gameObject().activeSelf());
    driver.Advance(0.5f);
    tavik.ShowToast("Success! Logged in to Facebook.", 1.5f);  // several at once, each on its own
    EXPECT_EQ(Count(Toast), 2);

    // The first toast is now 1.15 s old and the second 0.65 s, so only the first has passed its
    // end.
    driver.Advance(0.65f);  // the no-internet toast went at 1.1 s
    EXPECT_EQ(Count(Toast), 1);
    EXPECT_EQ(Steps("toast"), (std::vector<std::string>{"shown", "shown", "closed"}));
    EXPECT_EQ((*Last("toast", "closed"))["noInternet"], true);
    // With the first toast gone, the shared name can only find the second.
    auto* plain = driver.Get<ToastUi>(Toast);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->defaultToastMessageText->text, "Success! Logged in to Facebook.");
    // A toast never takes a press from what is under it.
    EXPECT_FALSE(Engine::CanvasGroup::Effective(plain->defaultToastCanvasGroup->gameObject()).blocksRaycasts);
    const float rise = plain->defaultToastCanvasGroup->GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    // Partway through its life the toast has clearly moved but has not reached its full height.
    EXPECT_GT(rise, 50.0f);
    EXPECT_LT(rise, ToastUi::Rise);

    driver.Advance(0.9f);  // 1.55 s into the 1.5 s toast: still fading
    EXPECT_EQ(Count(Toast), 1);
    driver.Advance(0.1f);  // 1.65 s
    EXPECT_EQ(Count(Toast), 0);
}

}  // namespace
}  // namespace TavikSdk::Internal::Ui
