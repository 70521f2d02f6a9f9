/*
 * Drives a PlayAnimator and the Animator beside it on the frame clock and checks which state the
 * animator ends in. The early tests pick a state by listed name, by list index or as idle. The
 * later ones turn to the shared character controller: its parameters and states, then whole
 * sequences that RunSteps plays from tables, and last the effect of its clips on a bone hierarchy.
 * Model builds a fresh object for a test or table row, because animator parameters and state carry
 * over between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/runway/CharacterAnimatorController.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Models::CharacterAnimatorController;
using Core::Models::PlayAnimator;
using Type = Engine::AnimatorControllerParameterType;

class PlayAnimatorTest : public GameTesting::GameTest {
protected:
    // A model as a template builds it: animator and PlayAnimator on one object, woken together.
    PlayAnimator* Model(std::vector<std::string> names,
                        Engine::AnimatorControllerPtr controller = CharacterAnimatorController::Shared()) {
        // The scope holds back waking until Model returns. PlayAnimator is added before the
        // Animator it has to find, and the names and controller are filled in after AddComponent,
        // so waking at creation would come too early.
        Engine::World::BuildScope scope;
        Engine::GameObject* object = Engine::GameObject::Create("Model");
        auto* play = object->AddComponent<PlayAnimator>();
        play->animationNames = std::move(names);
        object->AddComponent<Engine::Animator>()->runtimeAnimatorController = std::move(controller);
        return play;
    }
    static Engine::Animator& Of(PlayAnimator* play) { return *play->animator; }
};

// The order counts: the index test expects 0 to play Armature_Before_Grading and 2 to play
// kick_karsi_fly, with 3 as the first index past the end.
const std::vector<std::string> PodiumNames{"Armature_Before_Grading", "walkToOpponent", "kick_karsi_fly"};

TEST_F(PlayAnimatorTest, ListedStatesPlayFromTheirStartAndOthersAreRefused) {
    PlayAnimator* play = Model(PodiumNames);
    ASSERT_NE(play->animator.Get(), nullptr) << "taken from its own object";
    play->SetBoolParameter("runDefault", true);
    driver.Advance(0.5f);
    ASSERT_TRUE(Of(play).IsInState("CatwalkFi"));

    play->PlayAnimation("walkToOpponent");
    EXPECT_TRUE(Of(play).IsInState("walkToOpponent"));
    EXPECT_FLOAT_EQ(Of(play).normalizedTime(), 0.0f);
    driver.Advance(0.3f);
    // Keeping the time reached separates the two outcomes below: a refused name leaves it at this
    // value, a replay sets it back to 0.
    const float walked = Of(play).normalizedTime();
    ASSERT_GT(walked, 0.0f);

    Engine::Log::ClearCaptured();
    play->PlayAnimation("Cry");  // a state of the controller, but not one this model may play by name
    EXPECT_EQ(Engine::Log::Count("There sis no animation"), 1);
    EXPECT_TRUE(Of(play).IsInState("walkToOpponent"));
    EXPECT_FLOAT_EQ(Of(play).normalizedTime(), walked);

    play->PlayAnimation("walkToOpponent");
    EXPECT_FLOAT_EQ(Of(play).normalizedTime(), 0.0f) << "playing the current state again restarts it";
}

TEST_F(PlayAnimatorTest, PlayingByIndexIgnoresIndicesOutsideTheList) {
    // CatwalkFi as the expected state stands for an ignored index, since it is the state each case
    // starts in.
    struct Case {
        int index;
        const char* expected;
    };
    for (const Case& c : {Case{-1, "CatwalkFi"}, Case{3, "CatwalkFi"}, Case{5, "CatwalkFi"},
                          Case{0, "Armature_Before_Grading"}, Case{2, "kick_karsi_fly"}}) {
        PlayAnimator* play = Model(PodiumNames);
        // Starting at 0.4 makes a wrong restart visible: an ignored index must leave 0.4, a played
        // one begins at 0. The call goes to the animator itself because CatwalkFi is not in
        // PodiumNames.
        Of(play).Play("CatwalkFi", 0, 0.4f);
        Engine::Log::ClearCaptured();
        play->PlayAnimation(c.index);
        EXPECT_TRUE(Of(play).IsInState(c.expected)) << "index " << c.index;
        EXPECT_FLOAT_EQ(Of(play).normalizedTime(), c.expected == std::string("CatwalkFi") ? 0.4f : 0.0f)
            << "index " << c.index;
        EXPECT_TRUE(Engine::Log::Captured().empty()) << "index " << c.index;
        Engine::DestroyImmediate(&play->gameObject());
    }
}

TEST_F(PlayAnimatorTest, IdleIsTheScreensEmptyStateWhateverTheList) {
    auto screen = std::make_shared<Engine::AnimatorController>();
    screen->AddParameter("show", Type::Trigger);
    screen->AddState("New State", nullptr);
    screen->AddState("Show", nullptr);
    screen->AddAnyStateTransition("Show").AddCondition(Engine::AnimatorConditionMode::If, 0, "show");
    // With an empty list no state can be played by name, so reaching New State shows that PlayIdle
    // does not depend on animationNames.
    PlayAnimator* play = Model({}, screen);

    play->SetTrigger("show");
    // The trigger gets a frame to fire its transition, whereas PlayIdle is checked with no frame
    // in between and so must switch at once.
    driver.Frame();
    ASSERT_TRUE(Of(play).IsInState("Show"));
    play->PlayIdle();
    EXPECT_TRUE(Of(play).IsInState("New State"));
}

TEST_F(PlayAnimatorTest, CharacterControllerProvidesTheNamesTheCharacterCodeUses) {
    const Engine::AnimatorController& c = *CharacterAnimatorController::Shared();
    struct Parameter {
        const char* name;
        Type type;
    };
    for (const Parameter& p :
         {Parameter{"runDefault", Type::Bool}, Parameter{"final_idle", Type::Bool},
          Parameter{"Grading", Type::Trigger}, Parameter{"GradingMirrored", Type::Trigger},
          Parameter{"kickAsPlayer", Type::Trigger}, Parameter{"kickAsAi", Type::Trigger},
          Parameter{"Cry", Type::Trigger}, Parameter{"time", Type::Float}}) {
        const Engine::AnimatorControllerParameter* found = c.FindParameter(p.name);
        ASSERT_NE(found, nullptr) << p.name;
        EXPECT_EQ(found->type, p.type) << p.name;
    }
    EXPECT_FLOAT_EQ(c.FindParameter("time")->defaultFloat, 1.0f) << "normal speed until slowed";

    ASSERT_EQ(c.layers.size(), 1u);
    EXPECT_EQ(c.layers[0].defaultState, "Armature_Before_Grading");
    for (const char* name : {"Armature_Before_Grading", "Armature_final_idle", "walkToOpponent",
                             "kick_karsi_fly", "CatwalkFi", "Armature__Standing_idle"})
        EXPECT_NE(c.FindState(0, name), nullptr) << name;
    for (const Engine::AnimatorState& state : c.layers[0].states)
        EXPECT_EQ(state.speedParameter, "time") << state.name << " would ignore the slow motion";
}

// Each step sets parameters (or plays a state), then waits; the model must then be in `expected`.
struct Step {
    // Applied in the order written, before the trigger; an empty trigger or play string means that
    // the step leaves it out.
    std::vector<std::pair<std::string, bool>> bools;
    std::string trigger;
    std::string play;
    float wait;
    std::string expected;
};

void RunSteps(Engine::GameDriver& driver, PlayAnimator& play, const std::vector<Step>& steps,
              const std::string& story) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        for (const auto& [name, value] : s.bools) play.SetBoolParameter(name, value);
        if (!s.trigger.empty()) play.SetTrigger(s.trigger);
        if (!s.play.empty()) play.PlayAnimation(s.play);
        // Only the state at the end of the wait is compared, so a step must wait long enough for
        // its transition and not so long that the state has moved on.
        driver.Advance(s.wait);
        EXPECT_EQ(play.animator->GetCurrentStateName(), s.expected) << story << ", step " << i;
    }
}

// Waits add up across steps. In the first story Grading is still playing 0.5 s after its trigger,
// and 1.3 s later, at 1.8 s, the model must be back in Armature_final_idle by itself. States that
// are to hold, such as kick_karsi_fly, get a long wait of 3 s instead.
TEST_F(PlayAnimatorTest, CharacterControllerCarriesAModelFromTheLobbyThroughThePodium) {
    const std::vector<std::pair<std::string, std::vector<Step>>> stories{
        {"the player wins and kicks",
         {{{{"runDefault", true}}, "", "", 0.1f, "CatwalkFi"},
          {{{"runDefault", false}, {"final_idle", true}}, "", "", 0.1f, "Armature_final_idle"},
          {{}, "Grading", "", 0.5f, "Grading"},
          {{}, "", "", 1.3f, "Armature_final_idle"},
          {{}, "", "walkToOpponent", 0.5f, "walkToOpponent"},
          {{{"runDefault", true}}, "", "", 0.5f, "walkToOpponent"},  // final_idle stays on; no running off
          {{}, "kickAsPlayer", "", 0.5f, "kickAsPlayer"},
          {{}, "", "", 1.0f, "Armature_final_idle"}}},
        {"the opponent loses, flies and cries",
         {{{{"runDefault", true}}, "", "", 0.1f, "CatwalkFi"},
          {{{"runDefault", false}, {"final_idle", true}}, "", "", 0.1f, "Armature_final_idle"},
          {{}, "GradingMirrored", "", 0.5f, "GradingMirrored"},
          {{}, "", "kick_karsi_fly", 3.0f, "kick_karsi_fly"},  // lies where it landed
          {{}, "Cry", "", 3.0f, "Cry"}}},
        {"a stop on the runway",
         {{{{"runDefault", true}}, "", "", 0.1f, "CatwalkFi"},
          {{{"runDefault", false}}, "", "", 0.1f, "Armature__Standing_idle"},
          {{{"runDefault", true}}, "", "", 0.1f, "CatwalkFi"},
          {{}, "", "Armature_Before_Grading", 0.1f, "CatwalkFi"}}},  // still running, so straight back
        {"the opponent kicks",
         {{{}, "", "walkToOpponent", 0.2f, "walkToOpponent"}, {{}, "kickAsAi", "", 0.2f, "kickAsAi"}}},
    };
    for (const auto& [story, steps] : stories) {
        PlayAnimator* play = Model(PodiumNames);
        RunSteps(driver, *play, steps, story);
        Engine::DestroyImmediate(&play->gameObject());
    }
}

TEST_F(PlayAnimatorTest, CharacterClipsTurnTheNamedBonesOnly) {
    PlayAnimator* play = Model(PodiumNames);
    Engine::Transform& root = play->gameObject().transform();
    // Hips, UpperLeg.L and Shoe form one chain, so the clip has to reach a bone below another bone
    // while leaving alone a child whose name it does not animate.
    Engine::GameObject* hips = Engine::GameObject::Create("Hips", &root);
    hips->transform().localPosition = {0.0f, 0.95f, 0.0f};
    Engine::GameObject* leg = Engine::GameObject::Create("UpperLeg.L", &hips->transform());
    Engine::GameObject* prop = Engine::GameObject::Create("Shoe", &leg->transform());

    play->SetBoolParameter("runDefault", true);
    driver.Advance(0.2f);
    const glm::quat early = leg->transform().localRotation;
    driver.Advance(0.3f);
    // The absolute value is needed because q and -q are the same rotation. A dot product of 0.9999
    // corresponds to about 1.6 degrees, so the leg must have turned by more than that between the
    // two samples.
    EXPECT_LT(std::abs(glm::dot(early, leg->transform().localRotation)), 0.9999f)
        << "a nested bone swings with the run";
    EXPECT_EQ(hips->transform().localPosition, glm::vec3(0.0f, 0.95f, 0.0f)) << "the model's layout stays";
    EXPECT_EQ(prop->transform().localRotation, glm::quat(1, 0, 0, 0)) << "not a bone";
}

}  // namespace
