/*
 * Checks the two point counters above the models on the podium: how their numbers count up, how
 * they are named, opened and closed, and how they follow the heads. The tests call the displayer
 * directly and then run frames, since totals change at once while texts, scales and places catch
 * up over time. Only one side counts at a time, so adding points to one side first settles the
 * other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/data/Hasher.h"
#include "game/runway/Personality.h"
#include "platform/render/TextMesh.h"
#include "tests/game/judging/JudgingFixture.h"

namespace {

class PointDisplayerTest : public JudgingTesting::PodiumTest {
protected:
    std::string AiText() const { return displayer->aiPointText->text; }
    std::string MyText() const { return displayer->myPointText->text; }
    // Runs whole frames. The small tolerance stops rounding in the float clock from adding a frame
    // when the time lands just under the end.
    void AdvanceFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end - 1e-4f) driver.Frame();
    }
};

TEST_F(PointDisplayerTest, CountsUpAsIntegersAndAKilledCountUpHandsItsTotalToTheNext) {
    EXPECT_EQ(AiText(), "-");
    EXPECT_EQ(MyText(), "-");
    displayer->AddAiPoint(4);
    EXPECT_EQ(MyText(), "-") << "a side without points shows a dash";
    AdvanceFor(0.3f);
    // std::stoi throws on "-", so this also requires the dash to have been replaced. Strictly
    // between 0 and 4 leaves 1 to 3.
    const int partway = std::stoi(AiText());
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 4);

    displayer->AddAiPoint(6);  // cuts the first count-up short
    // The total is 4 + 6 = 10 as soon as the call returns, although the text still shows the
    // earlier partial number.
    EXPECT_EQ(displayer->aiTotalPoint, 10);
    EXPECT_EQ(std::stoi(AiText()), partway) << "a killed count-up leaves its text where it was";
    AdvanceFor(0.3f);
    EXPECT_GT(std::stoi(AiText()), partway);
    EXPECT_LT(std::stoi(AiText()), 10);

    // No frame runs before the next check, so the AI's text must jump to 10 inside this call.
    displayer->AddMyPoint(9);
    EXPECT_EQ(AiText(), "10") << "the AI's counter settles on its total before the player's takes over";
    AdvanceFor(1.0f);
    EXPECT_EQ(AiText(), "10");
    EXPECT_EQ(MyText(), "9");
    displayer->AddAiPoint(1);
    EXPECT_EQ(MyText(), "9");
    AdvanceFor(1.0f);
    EXPECT_EQ(AiText(), "11");
}

TEST_F(PointDisplayerTest, OpenCountersNameBothSidesFollowTheHeadsAndCloseOnRequest) {
    ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
    auto* data = Engine::GameObject::Create("DataManager")->AddComponent<Core::Managers::DataManager>();
    // The AI's name is read from the Personality on its model, the player's from DataManager, so
    // both have to exist before the counters open.
    Engine::GameObject& label = *Engine::GameObject::Create("Name", &ai->transform());
    auto* personality = ai->gameObject().AddComponent<Core::Models::Personality>();
    personality->nameText = label.AddComponent<Engine::TextMesh>();
    personality->nameText->text = "Rival Roxy";
    data->SetFirstName("Ayşe");

    displayer->OpenDisplayers();
    EXPECT_EQ(displayer->aiNameText->text, "Rival Roxy");
    EXPECT_EQ(displayer->myNameText->text, "Ayşe");
    AdvanceFor(1.0f);
    EXPECT_FLOAT_EQ(displayer->aiPointParent->localScale.x, Core::Managers::PointDisplayer::OpenScale);
    EXPECT_FLOAT_EQ(displayer->myPointParent->localScale.x, Core::Managers::PointDisplayer::OpenScale);

    const glm::vec3 over(0.0f, Core::Managers::PointDisplayer::HeadOffset, 0.0f);
    // Both models move after the counters have opened, and a single frame must be enough for the
    // counters to be over the heads again.
    ai->transform().SetPosition(ai->transform().position() + glm::vec3(0.0f, 0.0f, 0.5f));
    mine->transform().SetPosition(glm::vec3(0.3f, 0.0f, 1.0f));
    driver.Frame();
    EXPECT_NEAR(glm::distance(displayer->aiPointParent->position(), ai->headTransform->position() + over),
                0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(displayer->myPointParent->position(), mine->headTransform->position() + over),
                0.0f, 1e-4f);

    displayer->CloseMyPointParent();
    AdvanceFor(0.25f);
    EXPECT_FLOAT_EQ(displayer->myPointParent->localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(displayer->aiPointParent->localScale.x, Core::Managers::PointDisplayer::OpenScale);

    data->SetFirstName("");
    displayer->OpenDisplayers();
    EXPECT_EQ(displayer->myNameText->text, " ") << "an empty name keeps the label a blank";
}

TEST_F(PointDisplayerTest, AHiddenHolderNeverBreaksTheCountersPlaces) {
    // With a scale of zero, turning a world position into a local one divides by zero and gives
    // infinity or NaN, hence the check of each local coordinate.
    displayer->transform().localScale = glm::vec3(0.0f);  // as the jury hides it before scoring
    displayer->OpenDisplayers();
    for (int i = 0; i < 3; ++i) driver.Frame();
    const glm::vec3 p = displayer->aiPointParent->localPosition;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    displayer->transform().localScale = glm::vec3(1.0f);
    // One frame after the scale returns, the counter must be back at head height plus HeadOffset.
    driver.Frame();
    EXPECT_NEAR(displayer->aiPointParent->position().y,
                ai->headTransform->position().y + Core::Managers::PointDisplayer::HeadOffset, 1e-4f);
}

}  // namespace
