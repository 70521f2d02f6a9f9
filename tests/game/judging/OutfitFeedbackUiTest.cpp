/*
 * Plays the outfit feedback popup on a hand-built hierarchy and checks its timeline: a pop, a rest
 * in the centre until 0.4 s, then a float upwards with a partial fade until 1.2 s. The fixture
 * wires the picture and six stars into the popup, and its small readers expose scale, position,
 * alpha and visible stars. Time is a running frame count shared by a whole test, so checkpoints
 * are absolute moments and a later popup must be measured from the moment it started. Checks sit
 * on both sides of a boundary to pin when each phase begins or ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/judging/OutfitFeedbackUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Ui::OutfitFeedbackUi;

Engine::SpritePtr NamedSprite(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The popup as the screens build it: a burst of stars behind the picture.
class OutfitFeedbackUiTest : public GameTesting::GameTest {
protected:
    // The picture starts off centre at (40, -30), so a later position of zero proves that Animate
    // moved it. The closing frame is not added to `frames`, which leaves the count at 0 when a
    // test begins.
    void SetUp() override {
        GameTest::SetUp();
        Engine::RectTransform& root = Engine::RectTransform::Create("OutfitFeedbackUi", nullptr);
        popup = root.gameObject().AddComponent<OutfitFeedbackUi>();
        Engine::RectTransform& burst = Engine::RectTransform::Create("StarParticle", &root.transform());
        popup->starParticle = burst.gameObject().AddComponent<Core::Ui::StarBurst>();
        for (int i = 0; i < 6; ++i) {
            Engine::RectTransform& star = Engine::RectTransform::Create("Star", &burst.transform());
            popup->starParticle->stars.push_back(star.gameObject().AddComponent<Engine::Image>());
        }
        Engine::RectTransform& picture = Engine::RectTransform::Create("FeedbackImage", &root.transform());
        picture.anchoredPosition = glm::vec2(40.0f, -30.0f);
        popup->feedbackImage = picture.gameObject().AddComponent<Engine::Image>();
        driver.Frame();
    }

    // Takes an absolute time, rounded to the nearest frame at 60 per second: 0.38 s is 22.8 and
    // becomes frame 23. A time already reached runs nothing.
    void AdvanceTo(float seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60.0f));
        for (; frames < target; ++frames) driver.Frame();
    }
    Engine::Image& Picture() const { return *popup->feedbackImage; }
    float Scale() const { return Picture().transform().localScale.x; }
    glm::vec2 Position() const { return Picture().GetComponent<Engine::RectTransform>()->anchoredPosition; }
    int StarsShown() const {
        int shown = 0;
        for (const auto& star : popup->starParticle->stars) shown += star->enabled() ? 1 : 0;
        return shown;
    }

    Engine::Ref<OutfitFeedbackUi> popup;
    int frames = 0;
};

TEST_F(OutfitFeedbackUiTest, IdleUntilAskedThenPopsRestsFloatsUpAndEndsFadedNotInvisible) {
    EXPECT_FALSE(Picture().enabled());
    EXPECT_EQ(StarsShown(), 0);

    const Engine::SpritePtr word = NamedSprite("Wow");
    popup->Animate(word);
    AdvanceTo(1.0f / 60.0f);
    EXPECT_TRUE(Picture().enabled());
    EXPECT_EQ(Picture().sprite, word);
    EXPECT_EQ(Position(), glm::vec2(0.0f));
    EXPECT_NEAR(Picture().color.a, 1.0f, 1e-4f);
    EXPECT_LT(Scale(), 0.9f);
    EXPECT_EQ(StarsShown(), 6);
    EXPECT_TRUE(popup->starParticle->isPlaying());

    // It peaks at its pop scale around 0.15 s (within a frame) and settles back to 1.
    float peak = 0.0f;
    // Each pass runs one more frame, so the peak is sampled on frames 2 to 13, up to about 0.22 s,
    // which covers the expected peak near frame 9.
    for (int i = 0; i < 12; ++i) {
        AdvanceTo((frames + 1) / 60.0f);
        peak = std::max(peak, Scale());
    }
    EXPECT_NEAR(peak, popup->maxScale.x, 0.02f);
    AdvanceTo(0.25f);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    // Resting in the centre until 0.4 s.
    AdvanceTo(0.38f);
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_NEAR(Picture().color.a, 1.0f, 1e-4f);

    // Frame 48 lies halfway between 0.4 s and 1.2 s, so height and alpha must both be strictly
    // between their end values.
    AdvanceTo(0.8f);
    EXPECT_GT(Position().y, 0.0f);
    EXPECT_LT(Position().y, OutfitFeedbackUi::MoveY);
    EXPECT_GT(Picture().color.a, OutfitFeedbackUi::MinFadeValue);
    EXPECT_LT(Picture().color.a, 1.0f);
    EXPECT_EQ(StarsShown(), 0);  // the burst is over well before the word

    // Frames 69 and 75 bracket the end at 1.2 s, which is frame 72.
    AdvanceTo(1.15f);
    EXPECT_TRUE(Picture().enabled());
    AdvanceTo(1.25f);
    EXPECT_FALSE(Picture().enabled());
    EXPECT_NEAR(Position().y, OutfitFeedbackUi::MoveY, 0.5f);
    // The fade stops at MinFadeValue, so it is the disabled image that hides the picture, not its
    // alpha.
    EXPECT_NEAR(Picture().color.a, OutfitFeedbackUi::MinFadeValue, 1e-3f);
}

TEST_F(OutfitFeedbackUiTest, ASecondPopupMidwayRestartsFromTheBeginningWithTheNewPicture) {
    popup->Animate(NamedSprite("Nice"));
    // At 0.7 s the first popup is already floating and fading, so the restart has to undo a
    // changed position and alpha.
    AdvanceTo(0.7f);
    const Engine::SpritePtr second = NamedSprite("Gorgeous");
    popup->Animate(second);
    EXPECT_EQ(StarsShown(), 6);
    AdvanceTo(0.7f + 1.0f / 60.0f);
    EXPECT_EQ(Picture().sprite, second);
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_NEAR(Picture().color.a, 1.0f, 1e-4f);
    EXPECT_LT(Scale(), 0.9f);

    // The first popup's float and fade no longer pull at it; the second runs its full 1.2 s.
    AdvanceTo(0.7f + 0.38f);
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_NEAR(Picture().color.a, 1.0f, 1e-4f);
    AdvanceTo(0.7f + 1.15f);
    EXPECT_TRUE(Picture().enabled());
    // The second popup starts on frame 42 and is due to end on frame 114; this check falls on
    // frame 117.
    AdvanceTo(0.7f + 1.25f);
    EXPECT_FALSE(Picture().enabled());
    EXPECT_NEAR(Position().y, OutfitFeedbackUi::MoveY, 0.5f);
}

TEST_F(OutfitFeedbackUiTest, DisablingOrResettingMidwayStopsEverythingForGood) {
    for (const bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disabled" : "reset");
        popup->Animate(NamedSprite("Chic"));
        // Adding the current time makes the wait relative: the first round stops on frame 30, the
        // second on frame 150. Half a second in, the float is under way, so anything still running
        // would alter the values saved next.
        AdvanceTo(frames / 60.0f + 0.5f);
        const glm::vec2 at = Position();
        const float alpha = Picture().color.a;
        if (disable)
            popup->SetEnabled(false);
        else
            popup->Reset();
        EXPECT_FALSE(Picture().enabled());
        EXPECT_EQ(StarsShown(), 0);
        EXPECT_FALSE(popup->starParticle->isPlaying());

        // Another 1.5 s outlasts the whole 1.2 s timeline, so exact equality shows that nothing
        // resumed.
        AdvanceTo(frames / 60.0f + 1.5f);
        EXPECT_FALSE(Picture().enabled());
        EXPECT_EQ(Position(), at);
        EXPECT_EQ(Picture().color.a, alpha);
        popup->SetEnabled(true);
    }
}

}  // namespace
