/*
 * Checks what a runway character shows apart from its choice of clothes: name label, skin and
 * silhouette, effects, footprints and the fading of the name. Names and fades run over time, so
 * the tests start them and then step the driver frame by frame. The last opponent's name and body
 * model are kept in static members of the personality, which is how a second model can show the
 * same opponent again. Some tests depend on order, such as seeding the random source right before
 * a draw or choosing a body model before dressing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/UsernamePool.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/CustomizationDecor.h"
#include "game/runway/GlobalAnimatorTimeController.h"
#include "platform/core/Random.h"
#include "tests/game/runway/RunwayModelFixture.h"

namespace {

using Core::Managers::GlobalAnimatorTimeController;
using Core::Models::Personality;
using RunwayTesting::LayoutData;
using RunwayTesting::Model;

class PersonalityTest : public RunwayTesting::RunwayModelTest {
protected:
    // An empty concept list gives a model without clothing, enough for tests of the body and the
    // label.
    Model Bare(const std::string& name = "Model") {
        return BuildModel(std::vector<RunwayTesting::ConceptData>{}, name);
    }
    static std::string Label(const Model& m) { return m.personality->nameText->text; }
    static float Alpha(const Model& m) { return m.personality->nameText->color.a; }
    // Counts from the start of the recording, so the result is a running total and not the ticks
    // since the last call.
    static int NameTicks() {
        int ticks = 0;
        // The comparison adds 1 for a played selection haptic and 0 for other events.
        for (const Engine::HapticEvent& e : Engine::Haptics::Recorded())
            ticks += e.call == Engine::HapticEvent::Call::Play && e.kind == Engine::HapticKind::Selection;
        return ticks;
    }
};

TEST_F(PersonalityTest, OpponentNameDrawShowsTwentyNamesAndTheRevengeRoundShowsTheLastAgain) {
    Engine::GameObject::Create("HapticManager")->AddComponent<Core::Managers::HapticManager>();
    auto* pool = Engine::GameObject::Create("UsernamePool")->AddComponent<Core::Utility::UsernamePool>();
    // Thirty different names, more than the twenty drawn, so a change of label can be told from a
    // repeat.
    for (int i = 0; i < 30; ++i) pool->names.push_back("Name" + std::to_string(i));
    pool->GetMixedNamesForAnimation(1);  // shuffles the pool, so the draw below takes the same random start
    Engine::Random::Seed(11);
    const std::vector<std::string> expected = pool->GetMixedNamesForAnimation(20);
    // Seeded again so that the model's draw repeats the expected one. Another random draw between
    // here and SetNameFromUserNamePool would shift the sequence and break the comparison.
    Engine::Random::Seed(11);

    Model ai = Bare("Ai");
    // A text to clear, so that the empty label below proves something.
    ai.personality->nameText->text = "Bot";
    ai.personality->usernamePool = pool;
    ai.personality->SetNameFromUserNamePool();
    EXPECT_EQ(Label(ai), "");
    // The first tick comes with the call itself, before any frame has run.
    EXPECT_EQ(NameTicks(), 1);

    std::vector<std::string> shown;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        driver.Frame();
        // A name stays on the label for several frames, so it is noted when it changes. Empty
        // labels are skipped.
        if (!Label(ai).empty() && (shown.empty() || shown.back() != Label(ai))) shown.push_back(Label(ai));
        // Frame 110 is the 111th, and 111 / 60 is 1.85 s. The last name must not be up by then.
        if (frame == 110) {
            EXPECT_NE(Label(ai), expected.back()) << "still drawing at 1.85 s";
        }
    }
    EXPECT_EQ(shown, expected);
    // One tick at the call and twenty more during the draw.
    EXPECT_EQ(NameTicks(), 21);
    EXPECT_EQ(Personality::NameOfLastBot, expected.back());

    // The first opponent is gone before the second one asks, so the name has to come from the
    // static member.
    Engine::DestroyImmediate(ai.root);
    Model revengeAi = Bare("RevengeAi");
    revengeAi.personality->ObtainNameOfPreviousBot();
    EXPECT_EQ(Label(revengeAi), expected.back());
}

TEST_F(PersonalityTest, SilhouetteHidesTheBodyUntilADrawnBodyModelIsShown) {
    Model ai = Bare("Ai");
    // A copy taken before the silhouette covers all three slots, needed to check what comes back.
    const std::vector<Engine::MaterialPtr> original = ai.Body().materials;
    ai.personality->ShowSilhouette();
    EXPECT_EQ(ai.Body().materials, std::vector<Engine::MaterialPtr>(3, ai.personality->silhouetteMaterial));

    // Cleared to a value outside the range, so an index of 0 or more shows that a body model was
    // drawn.
    Personality::ModelIndexOfLastBot = -1;
    ai.personality->RemoveSilhouette(false);
    const int drawn = Personality::ModelIndexOfLastBot;
    // These two stop the test before the drawn number is used as an index into the four skins.
    ASSERT_GE(drawn, 0);
    ASSERT_LE(drawn, 3);
    const auto at = static_cast<size_t>(drawn);
    // The first slot takes the drawn skin, while the other two get back what they had before the
    // silhouette.
    EXPECT_EQ(ai.Body().materials,
              (std::vector<Engine::MaterialPtr>{ai.personality->skins[at], original[1], original[2]}));
    // The underwear uses the same index as the skin, so body and bikini material belong together.
    EXPECT_EQ(ai.Slots("BikiniTop").front(), ai.personality->bikiniMaterials[at]);
    EXPECT_EQ(ai.Slots("BikiniBot").front(), ai.personality->bikiniMaterials[at]);

    // The revenge round's opponent is the same body model again.
    Model revengeAi = Bare("RevengeAi");
    revengeAi.personality->ShowSilhouette();
    // With true the stored index is used again. The static member must still hold the number drawn
    // for the first opponent.
    revengeAi.personality->RemoveSilhouette(true);
    EXPECT_EQ(Personality::ModelIndexOfLastBot, drawn);
    EXPECT_EQ(revengeAi.Body().materials.front(), revengeAi.personality->skins[at]);
}

TEST_F(PersonalityTest, ClothingTakesTheChosenBodysSkinInItsSkinSlotsOnly) {
    Model me = BuildModel(LayoutData{{ClothingType::Top, {"top_a", "top_b", "top_c"}}});
    Engine::GameObject& top = me.Child("top_a");
    // Slot 0 is the skin slot and slot 1 the cloth, as the expected lists below show.
    const std::vector<Engine::MaterialPtr> own = me.Slots("top_a");
    me.personality->SetSkinMaterialOfClothing(top);
    EXPECT_EQ(me.Slots("top_a"), own) << "no body model chosen yet: the clothing keeps its own skin";

    // Choosing the body does not replace the step after it: the test applies the skin to the
    // clothing by a call of its own.
    me.personality->ChangeModel(2);
    me.personality->SetSkinMaterialOfClothing(top);
    EXPECT_EQ(me.Slots("top_a"), (std::vector<Engine::MaterialPtr>{me.personality->skins[2], own[1]}));

    // The skins run from 0 to 3, so 4 is refused with a log line and the skin chosen before stays.
    me.personality->ChangeModel(4);
    EXPECT_TRUE(Engine::Log::Contains("no body model 4"));
    EXPECT_EQ(me.personality->skin, me.personality->skins[2]);
}

TEST_F(PersonalityTest, EffectNumbersSwitchTheirObjects) {
    Model me = Bare();
    Personality& p = *me.personality;
    // The table below refers to these objects by position, so the order here matters.
    const std::vector<Engine::GameObject*> all{p.leftStarWalkParticle.Get(), p.rightStarWalkParticle.Get(),
                                               p.sparkleParticle.Get(), p.heartTrailParticle.Get(),
                                               p.tattoo.Get()};
    // The position in this list is the effect number: 0 switches both star trails, 3 the tattoo,
    // and 4 and 5 none of these objects.
    const std::vector<std::vector<Engine::GameObject*>> byNumber{{all[0], all[1]}, {all[2]}, {all[3]},
                                                                 {all[4]},         {},       {}};
    for (size_t n = 0; n < byNumber.size(); ++n) {
        p.EnableEffect(static_cast<int>(n));
        for (Engine::GameObject* object : all) {
            const bool expected =
                std::find(byNumber[n].begin(), byNumber[n].end(), object) != byNumber[n].end();
            EXPECT_EQ(object->activeSelf(), expected) << "effect " << n << ": " << object->name;
        }
        // Switched off before the next number, otherwise its objects would still be on and fail
        // the next check.
        p.DisableEffect(static_cast<int>(n));
        for (Engine::GameObject* object : all)
            EXPECT_FALSE(object->activeSelf()) << n << ": " << object->name;
    }
}

TEST_F(PersonalityTest, FootprintsStayOffWhileTheSlowDownIsTheLastTimeChange) {
    Model me = Bare();
    // The star effect has to be on, or the footprints would stay dark for another reason than the
    // time change.
    me.personality->EnableEffect(0);
    Engine::ParticleSystem& left = me.Particle("LeftStars");
    GlobalAnimatorTimeController& time = *GlobalAnimatorTimeController::Instance();

    struct Step {
        float duration;  // < 0: no time change yet
        bool shines;
    };
    // The speed is 1.0 throughout, so the duration alone makes the difference: 2 s stops the
    // footprints, 1 s and 1.5 s let them shine. The 2 s step comes twice to show that the latest
    // change counts.
    for (const Step& step :
         {Step{-1.0f, true}, Step{2.0f, false}, Step{1.0f, true}, Step{2.0f, false}, Step{1.5f, true}}) {
        if (step.duration >= 0) time.ChangeTimeAllAnimators(1.0f, step.duration);
        // Puts the particle back, stopped and under the root, so that playing and parent both tell
        // of this step and not of the one before.
        left.Stop(Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        left.transform().SetParent(&me.root->transform());
        left.transform().localPosition = {};

        me.personality->ShineLeftStarWalkParticle();
        EXPECT_EQ(left.isPlaying(), step.shines) << "after a change of " << step.duration << " s";
        // During the slow-down the object is not even moved to the foot.
        EXPECT_EQ(left.transform().parent() == me.personality->leftFootTransform.Get(), step.shines);
        if (step.shines) {
            EXPECT_EQ(left.transform().position(), me.personality->leftFootTransform->position());
        }
    }

    // Without the walk effect the footprint object still follows the foot, dark.
    me.personality->DisableEffect(0);
    Engine::ParticleSystem& right = me.Particle("RightStars");
    // The last time change was 1.5 s, so here it is the missing effect that keeps the particle
    // dark.
    me.personality->ShineRightStarWalkParticle();
    EXPECT_EQ(right.transform().parent(), me.personality->rightFootTransform.Get());
    EXPECT_FALSE(right.isPlaying());
}

TEST_F(PersonalityTest, NameFadeIsReplacedByTheNextAndStopsWhenTheModelIsDisabled) {
    Model me = Bare();
    me.personality->HideName();
    driver.Advance(0.25f);
    const float halfHidden = Alpha(me);
    // Both bounds are needed: the fade has to be caught halfway for the next call to interrupt it.
    ASSERT_GT(halfHidden, 0.0f);
    ASSERT_LT(halfHidden, 1.0f);

    me.personality->ShowName();
    float previous = halfHidden;
    // Twenty frames are a third of a second. If the old fade still ran beside the new one, the
    // alpha would drop in some frame.
    for (int frame = 0; frame < 20; ++frame) {
        driver.Frame();
        EXPECT_GE(Alpha(me), previous) << "the hide would still pull it down";
        previous = Alpha(me);
    }
    driver.Advance(0.3f);
    EXPECT_FLOAT_EQ(Alpha(me), 1.0f);

    me.personality->HideName();
    driver.Advance(0.2f);
    // Disabling the model ends the fade where it is. The alpha then stays above 0 through another
    // half second.
    me.root->SetActive(false);
    const float stopped = Alpha(me);
    driver.Advance(0.5f);
    EXPECT_FLOAT_EQ(Alpha(me), stopped);
    EXPECT_GT(stopped, 0.0f);
}

TEST_F(PersonalityTest, PlayerNameLabelsShowTheStoredFirstName) {
    Model me = Bare();
    me.personality->SetName();
    // Without a stored name the label gets a single space, not an empty text.
    EXPECT_EQ(Label(me), " ") << "nothing stored yet";

    data->SetFirstName("Ayla");
    me.personality->SetName();
    EXPECT_EQ(me.personality->GetName(), "Ayla");

    auto* decor = Engine::GameObject::Create("Decor")->AddComponent<Core::Models::CustomizationDecor>();
    auto* decorLabel = Engine::GameObject::Create("DecorName")->AddComponent<Engine::TextMesh>();
    decor->nameText = decorLabel;
    // The label is assigned after the component was added, and a frame has to pass before the
    // decor fills it in.
    driver.Frame();
    EXPECT_EQ(decorLabel->text, "Ayla");
}

}  // namespace
