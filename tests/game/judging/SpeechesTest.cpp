/*
 * Checks the speech bubbles of the podium models: which lines are chosen, how a line is typed, and
 * how a bubble leaves. The choice depends on a revenge count stored in the preferences, which
 * picks a group of three replies for the player or a single taunt for the AI. For the player,
 * GetSpeechesToShow has to run before ShowMySpeech, whose index refers to the chosen group. Hiding
 * detaches the bubble, fades it over a second and destroys it later.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/content/characters/SpeechKit.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/judging/Speeches.h"
#include "game/runway/Personality.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Preferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Managers::DataManager;
using Core::Models::Speeches;
using Engine::GameObject;
using Engine::TextMesh;

constexpr float Frame = 1.0f / 60.0f;

class SpeechesTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
        GameObject::Create("DataManager")->AddComponent<DataManager>();
    }

    // A model from the shipped template parts: its name label and one bubble.
    Speeches& Model(bool ai, const std::string& name = "Roxy") {
        // The name label is in place and filled before AddSpeeches runs, and the AI's bubble is
        // later expected to carry that name as its title.
        GameObject& model = *GameObject::Create(ai ? "Ai" : "Mine");
        auto* personality = model.AddComponent<Core::Models::Personality>();
        personality->nameText = GameObject::Create("NameText", &model.transform())->AddComponent<TextMesh>();
        personality->nameText->text = name;
        return Core::Content::SpeechKit::AddSpeeches(model, ai);
    }

    // Writes the stored value directly, so a test can change the count between calls on the same
    // model.
    static void SetRevengeCount(int count) {
        Engine::Preferences::SetInt(DataManager::ShowRevengeCountKey, count);
    }
    float Now() const { return Engine::Time::time(); }
    void AdvanceFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end - 1e-4f) driver.Frame();
    }
    // Every text the line shows, with the seconds since `start` at which it first showed.
    std::vector<std::pair<std::string, float>> Record(const TextMesh& line, float start, float seconds) {
        // The first entry is the text present before any frame runs, at time 0; after that an
        // entry is added only when the text changes. A line that shows its first letter at once is
        // therefore recorded from that letter.
        std::vector<std::pair<std::string, float>> shown{{line.text, 0.0f}};
        const float end = Now() + seconds;
        while (Now() < end) {
            driver.Frame();
            if (line.text != shown.back().first) shown.emplace_back(line.text, Now() - start);
        }
        return shown;
    }
};

TEST_F(SpeechesTest, ReplyGroupsMoveOnWithTheRevengeCountAndPartialGroupsAreNeverOffered) {
    const std::vector<std::string> six{"a0", "a1", "a2", "b0", "b1", "b2"};
    const std::vector<std::string> four{"a0", "a1", "a2", "b0"};
    const std::vector<std::string> groupA{"a0", "a1", "a2"};
    const std::vector<std::string> groupB{"b0", "b1", "b2"};
    struct Case {
        const std::vector<std::string>* lines;
        int revengeCount;
        const std::vector<std::string>* expected;
    };
    // The group is the revenge count modulo the number of full groups. Six lines make two, so
    // count 3 gives 3 % 2 = 1, group B. Four lines make one, so count 5 gives 0, group A, and the
    // leftover "b0" is not used.
    const Case cases[] = {{&six, 0, &groupA}, {&six, 1, &groupB},  {&six, 2, &groupA},  {&six, 3, &groupB},
                          {&six, 4, &groupA}, {&four, 0, &groupA}, {&four, 1, &groupA}, {&four, 5, &groupA}};
    Speeches& speeches = Model(false);
    for (const Case& c : cases) {
        SetRevengeCount(c.revengeCount);
        speeches.mySpeeches = *c.lines;
        EXPECT_EQ(speeches.GetSpeechesToShow(), *c.expected)
            << c.lines->size() << " lines, revenge count " << c.revengeCount;
        // The chosen group is also kept on the object, not just returned.
        EXPECT_EQ(speeches.speechesToShow, *c.expected);
    }
}

TEST_F(SpeechesTest, TheTauntIsTheRevengeCountModuloTheTauntsTitledWithTheModelsName) {
    Speeches& speeches = Model(true, "Rival Roxy");
    speeches.aiSpeeches = {"t0", "t1", "t2"};
    // With three taunts, 4 % 3 = 1 gives "t1" and 5 % 3 = 2 gives "t2". Going back to 1 last shows
    // that the choice follows the stored count and not the number of taunts shown so far.
    const std::pair<int, std::string> cases[] = {{0, "t0"}, {4, "t1"}, {5, "t2"}, {1, "t1"}};
    for (const auto& [revengeCount, taunt] : cases) {
        SetRevengeCount(revengeCount);
        speeches.ShowAiSpeech();
        // Typing takes about a second whatever the length, so by now the whole taunt is readable.
        AdvanceFor(1.05f);
        EXPECT_EQ(speeches.aiSpeechBubbleSpeechText->text, taunt) << "revenge count " << revengeCount;
    }
    EXPECT_EQ(speeches.aiSpeechBubbleTitleText->text, "Rival Roxy");
    EXPECT_FLOAT_EQ(speeches.aiSpeechBubbleTransform->localScale.x, 1.0f);
}

TEST_F(SpeechesTest, ARepliesLettersAreTypedOneStepAtATimeInAboutASecond) {
    Speeches& speeches = Model(false);
    SetRevengeCount(0);
    speeches.mySpeeches = {"Hello", "你好!", "c"};
    speeches.GetSpeechesToShow();
    const TextMesh& line = *speeches.mySpeechBubbleSpeechText;

    float start = Now();
    speeches.ShowMySpeech(0);
    const auto shown = Record(line, start, 1.2f);
    const std::vector<std::string> steps{"H", "He", "Hel", "Hell", "Hello"};
    // Five letters share one second, 0.2 s each. The first shows at once, so the last is due at
    // 0.8 s. The size is asserted because the loop indexes both lists.
    ASSERT_EQ(shown.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(shown[i].first, steps[i]);
        EXPECT_NEAR(shown[i].second, 0.2f * static_cast<float>(i), 1.5f * Frame) << steps[i];
    }

    // Whole characters, never a torn one, and a restart clears the old line first.
    start = Now();
    speeches.ShowMySpeech(1);
    const auto wide = Record(line, start, 1.2f);
    // Three characters give steps of a third of a second, so the last is due at 2/3 s. In UTF-8
    // the two Chinese characters take three bytes each, so typing by bytes would give seven steps
    // and broken text.
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0].first, "你");
    EXPECT_EQ(wide[1].first, "你好");
    EXPECT_EQ(wide[2].first, "你好!");
    EXPECT_NEAR(wide[2].second, 2.0f / 3.0f, 1.5f * Frame);
}

TEST_F(SpeechesTest, AHiddenBubbleStaysWhereItWasFadesOutAndIsDestroyed) {
    Speeches& speeches = Model(false);
    SetRevengeCount(0);
    speeches.GetSpeechesToShow();
    speeches.ShowMySpeech(2);
    AdvanceFor(1.2f);
    // These references are taken before the hide so the parts can still be watched afterwards.
    // They do not keep the bubble alive: the reference is expected to test false once it is
    // destroyed.
    const Engine::Ref<Engine::Transform> bubble = speeches.mySpeechBubbleTransform;
    const Engine::Ref<Engine::SpriteRenderer> background = speeches.mySpeechBubbleBackgroundSpriteRenderer;
    const Engine::Ref<TextMesh> title = speeches.mySpeechBubbleTitleText;
    const Engine::Ref<TextMesh> line = speeches.mySpeechBubbleSpeechText;
    const glm::vec3 said = bubble->position();

    const float start = Now();
    speeches.HideMySpeech();
    speeches.HideMySpeech();  // already gone from the model: nothing more happens
    // Moving the model after the hide would carry along a bubble that was still its child.
    speeches.transform().SetPosition({0.0f, 0.0f, 6.0f});
    AdvanceFor(0.5f);
    EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_EQ(bubble->position(), said) << "the bubble no longer follows the model";
    for (float alpha : {background->color.a, title->color.a, line->color.a}) {
        EXPECT_GT(alpha, 0.0f);
        EXPECT_LT(alpha, 1.0f);
    }
    // Waits only for what is left of the first second after the hide, so frame rounding in the
    // earlier wait does not add up.
    AdvanceFor(1.0f - (Now() - start));
    EXPECT_FLOAT_EQ(background->color.a, 0.0f);
    EXPECT_FLOAT_EQ(title->color.a, 0.0f);
    EXPECT_FLOAT_EQ(line->color.a, 0.0f);
    // Stops one frame short of BubbleDestroyDelay, checking before each frame that the bubble
    // still exists. The two frames after the loop carry the clock past the delay.
    while (Now() - start < Speeches::BubbleDestroyDelay - Frame) {
        ASSERT_TRUE(bubble) << "destroyed early, " << Now() - start << " s after the hide";
        driver.Frame();
    }
    AdvanceFor(2.0f * Frame);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(speeches.GetComponent<Speeches>(), &speeches) << "the model itself stays";
}

}  // namespace
