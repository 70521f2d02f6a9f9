/*
 * Exercises the panel where the player picks one of three clothing variations before a countdown
 * ends. The fixture builds the panel on a bare canvas with a player model, a rival model,
 * pictures, sounds and haptics, and taps or presses keys as a player would. Each test opens the
 * panel, usually lets the opening fade finish, then picks, applies or waits. Results are read from
 * the models' lists of choices and from recorders of sounds, vibrations and trace events, which
 * show what a commit set off and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/choice/SelectCombinOption.h"
#include "game/choice/SelectCombinUI.h"
#include "game/content/screens/ChoicePanel.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/FingerTracerUi.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Models::Outfit;
using Core::Ui::SelectCombinOption;
using Core::Ui::SelectCombinUI;
using Engine::HapticKind;

// The tests expect Top_A to score Good and Top_wrong_B to score Bad. The order is also the cyclic
// order in which the cards must appear.
const std::array<std::string, 3> PlayerTops = {"Top_A", "Top_wrong_B", "Top_C"};
const std::array<std::string, 3> RivalTops = {"RivalTop_A", "RivalTop_wrong_B", "RivalTop_C"};

// The panel as the screens build it, on a bare canvas, with both models of one Top piece, the clothing
// pictures, sounds and haptics.
class SelectCombinUITest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
        // A fixed seed makes the rotation of the cards repeatable, so the counts over many
        // openings do not vary from run to run.
        Engine::Random::Seed(424242);
        // Sounds go to a recorder that Played reads; clearing it and the haptics keeps events of
        // an earlier test out of the counts.
        Engine::Audio::UseRecordingBackend();
        Engine::Audio::ClearRecorded();
        Engine::Haptics::ClearRecorded();

        data = Engine::GameObject::Create("DataManager")->AddComponent<Core::Managers::DataManager>();
        for (const std::string& name : PlayerTops) {
            auto sprite = std::make_shared<Engine::Sprite>();
            // The picture carries the same name as the model's mesh, which is how a card and a
            // variation can be matched.
            sprite->name = name;
            data->clothingSprites.push_back(sprite);
        }
        Engine::GameObject& audioObject = *Engine::GameObject::Create("AudioManager");
        {
            Engine::World::BuildScope scope;
            auto& audio = *audioObject.AddComponent<Core::Audio::AudioManager>();
            for (std::string_view key :
                 {Core::Audio::AudioManager::ClothingSelectionKey, Core::Audio::AudioManager::ChangeKey}) {
                Core::Models::Sound sound;
                sound.name = std::string(key);
                // The clip takes the sound's key as its name, so Played can look for recorded
                // clips by key.
                sound.clip = Engine::AudioClip::Create(sound.name, 1000, std::vector<float>(200, 0.1f));
                audio.sounds.push_back(sound);
            }
        }
        Engine::GameObject::Create("HapticManager")->AddComponent<Core::Managers::HapticManager>();

        Engine::GameObject& canvas = *Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        panel = &Core::Content::ChoicePanel::Build(canvas.transform());

        runway =
            Engine::GameObject::Create("PlayerController")->AddComponent<Core::Managers::PlayerController>();
        me = Model("Me", PlayerTops);
        rival = Model("Rival", RivalTops);
        runway->myCharacter = me;
        runway->aiCharacter = rival;
        panel->playerController = runway;
        driver.Frame();
    }
    void TearDown() override {
        // Stops a capture here rather than in the tests, because a failed ASSERT leaves a test
        // early and would let the capture run on into the next one.
        Core::Utility::GameTrace::StopCapture();
        GameTest::TearDown();
    }

    // Builds a model with one Top piece under the current concept. Each name becomes an inactive
    // child mesh that forms a variation of its own, so a mesh found active later was switched on
    // by the panel. Both effects are children of the model too.
    static Outfit* Model(const std::string& name, const std::array<std::string, 3>& tops) {
        Engine::GameObject& model = *Engine::GameObject::Create(name);
        auto& outfit = *model.AddComponent<Outfit>();
        Outfit::Clothing piece;
        piece.clothingType = ClothingType::Top;
        for (const std::string& top : tops) {
            Engine::GameObject& mesh = *Engine::GameObject::Create(top, &model.transform());
            mesh.SetActive(false);
            piece.variations.push_back({&mesh});
        }
        outfit.concepts = {{Core::Managers::DataManager::GetCurrentConceptType(), {{{piece}}}}};
        auto effect = [&model](const char* name) {
            Engine::GameObject& object = *Engine::GameObject::Create(name, &model.transform());
            Engine::World::BuildScope scope;
            auto& particles = *object.AddComponent<Engine::ParticleSystem>();
            // Without this the effect could start by itself, and isPlaying would no longer prove
            // that a choice had set it off.
            particles.main.playOnAwake = false;
            particles.main.loop = false;
            return &object;
        };
        outfit.sparkleParticle = effect("Sparkle");
        outfit.wrongChoiceParticle = effect("WrongChoicePuff");
        return &outfit;
    }

    // The player's model reached the dash line of the first platform.
    void Open() {
        // The player stands at the first piece while the rival, at -1, has not reached one yet.
        // Setting both on each call lets a test open the panel many times.
        me->currentClothingIndex = 0;
        rival->currentClothingIndex = -1;
        panel->OpenUIWithTheseCombins(*me, *me->CurrentClothing());
    }
    // The wait outlasts the opening fade, during which the panel takes no taps or keys.
    void OpenAndSettle() {
        Open();
        driver.Advance(0.25f);
    }
    SelectCombinOption& Option(int slot) const {
        return *panel->selectCombinOptions[static_cast<size_t>(slot)];
    }
    std::string Shown(int slot) const {
        const auto& sprite = Option(slot).image->sprite;
        return sprite ? sprite->name : std::string();
    }
    // Slots are rotated at random on each opening, so tests look a variation up by name. If it is
    // missing, the test is marked as failed and slot 0 is returned so that the caller can go on.
    int SlotShowing(const std::string& name) const {
        for (int slot = 0; slot < 3; ++slot)
            if (Shown(slot) == name) return slot;
        ADD_FAILURE() << name << " is in no slot";
        return 0;
    }
    // Taps by the path in the object tree, so the tap goes through the canvas like a real one; the
    // result is false when the panel takes no input.
    Engine::TapResult TapSlot(int slot) {
        return driver.Tap("Canvas/SelectCombinUI/Option" + std::to_string(slot));
    }
    Engine::TapResult TapApply() { return driver.Tap("Canvas/SelectCombinUI/ApplyButton"); }
    void Press(Engine::KeyCode key) { driver.PressKey(key); }

    // Works in canvas coordinates, so the apply button and its targets, which sit under different
    // parents, can be compared directly.
    static float CanvasX(const Engine::RectTransform& rt) { return rt.geometry().origin.x; }
    float ApplyX() const { return CanvasX(*panel->applyButtonRt); }
    float TargetX(int slot) const { return CanvasX(*Option(slot).applyButtonTargetRt); }
    float ApplyAlpha() const { return panel->applyButtonCanvasGroup->alpha; }
    glm::vec2 Marker() const { return panel->timeIndicator->geometry().origin; }

    static int Haptic(HapticKind kind) {
        int n = 0;
        for (const Engine::HapticEvent& e : Engine::Haptics::Recorded()) n += e.kind == kind ? 1 : 0;
        return n;
    }
    static int Played(std::string_view sound) {
        int n = 0;
        for (const Engine::AudioEvent& e : Engine::Audio::Recorded())
            n += e.call == Engine::AudioCall::Play && e.clip == sound ? 1 : 0;
        return n;
    }
    // Keeps the captured events of the choice kind, in the order they were traced; a test must
    // have started the capture first.
    static std::vector<nlohmann::json> Choices() {
        std::vector<nlohmann::json> choices;
        for (const auto& e : Core::Utility::GameTrace::Captured())
            if (e["event"] == "choice") choices.push_back(e);
        return choices;
    }
    bool Sparkled() const { return me->sparkleParticle->GetComponent<Engine::ParticleSystem>()->isPlaying(); }

    Core::Managers::DataManager* data = nullptr;
    SelectCombinUI* panel = nullptr;
    Core::Managers::PlayerController* runway = nullptr;
    Outfit* me = nullptr;
    Outfit* rival = nullptr;
};

TEST_F(SelectCombinUITest, NoPickCommitsAnEmptyChoiceWhenTheCountdownRunsOutAndTheBarEmpties) {
    Core::Utility::GameTrace::StartCapture();
    Open();
    EXPECT_FLOAT_EQ(panel->timeImage->fillAmount(), 1.0f);
    // The marker starts at timerEnd and travels back to timerStart as the time runs down.
    EXPECT_EQ(Marker(), panel->timerEnd->geometry().origin);

    // Half of the 6.5 s countdown, so the bar is half full and the marker is midway, within 2 % of
    // the track.
    driver.Advance(3.25f);
    EXPECT_NEAR(panel->timeImage->fillAmount(), 0.5f, 0.02f);
    const glm::vec2 start = panel->timerStart->geometry().origin, end = panel->timerEnd->geometry().origin;
    EXPECT_NEAR(Marker().x, (start.x + end.x) * 0.5f, (end.x - start.x) * 0.02f);

    driver.Advance(3.15f);  // 6.4 s
    EXPECT_TRUE(me->GetChosenClothGoodnessList().empty());
    EXPECT_TRUE(panel->AcceptsInput());

    // The total is now 6.6 s, just past the end of the countdown; at 6.4 s nothing had been
    // committed.
    driver.Advance(0.2f);
    EXPECT_EQ(me->GetChosenClothGoodnessList(), std::vector{ChoiceCorrectness::Empty});
    EXPECT_EQ(me->GetNonSelectedOutfitCount(), 1);
    EXPECT_EQ(rival->GetChosenClothGoodnessList().size(), 1u);  // the runway went on and the rival chose
    EXPECT_FLOAT_EQ(panel->timeImage->fillAmount(), 0.0f);
    EXPECT_EQ(Marker(), start);
    // A timeout is felt as a rigid impact, while applying a pick gives a soft one, so the two
    // counts tell which way the panel closed.
    EXPECT_EQ(Haptic(HapticKind::RigidImpact), 1);
    EXPECT_EQ(Haptic(HapticKind::SoftImpact), 0);
    EXPECT_EQ(Played(Core::Audio::AudioManager::ChangeKey), 0);
    EXPECT_FALSE(Sparkled());
    EXPECT_FALSE(panel->AcceptsInput());

    driver.Advance(0.35f);  // 0.1 s delay and the 0.2 s fade
    EXPECT_FLOAT_EQ(panel->combinSelectionCG->alpha, 0.0f);
    EXPECT_FALSE(panel->combinSelectionCG->interactable);
    EXPECT_FALSE(panel->applyButton->interactable);
    ASSERT_EQ(Choices().size(), 1u);
    EXPECT_EQ(Choices()[0]["timedOut"], true);
    // The trace still records a choice on a timeout, with null for the pick, so a reader of the
    // trace must accept null there.
    EXPECT_TRUE(Choices()[0]["picked"].is_null());
    EXPECT_EQ(Choices()[0]["playerCorrectness"], "Empty");
}

TEST_F(SelectCombinUITest, APickThenATimeoutCommitsThePickWithoutTheChosenExtras) {
    OpenAndSettle();
    // The tap switches the mesh on at once as a preview, before anything is committed.
    ASSERT_TRUE(TapSlot(SlotShowing("Top_A")));
    EXPECT_TRUE(me->gameObject().transform().Find("Top_A")->gameObject().activeSelf());  // the preview
    // With the 0.25 s spent settling, 6.75 s have passed since the opening, so the countdown has
    // ended without a press on apply.
    driver.Advance(6.5f);

    EXPECT_EQ(me->GetChosenClothGoodnessList(), std::vector{ChoiceCorrectness::Good});
    EXPECT_EQ(me->GetNonSelectedOutfitCount(), 0);
    EXPECT_FALSE(Sparkled());  // selectedAtLeastOne is false on a timeout
    EXPECT_EQ(Haptic(HapticKind::RigidImpact), 1);
    EXPECT_EQ(Haptic(HapticKind::SoftImpact), 0);
    EXPECT_EQ(Played(Core::Audio::AudioManager::ChangeKey), 0);
}

TEST_F(SelectCombinUITest, TheApplyButtonCommitsTheLastPickAndTracesBothChoices) {
    Core::Utility::GameTrace::StartCapture();
    OpenAndSettle();
    std::array<std::string, 3> options;
    // Read before the first tap, so the trace is compared with what the cards showed while the
    // player was choosing.
    for (int slot = 0; slot < 3; ++slot) options[static_cast<size_t>(slot)] = Shown(slot);
    ASSERT_TRUE(TapSlot(SlotShowing("Top_A")));
    // Replaces the first pick; the Bad result below shows that the later one counts.
    ASSERT_TRUE(TapSlot(SlotShowing("Top_wrong_B")));
    driver.Advance(0.2f);
    ASSERT_TRUE(TapApply());

    EXPECT_EQ(me->GetChosenClothGoodnessList(), std::vector{ChoiceCorrectness::Bad});
    // A wrong pick gets its own reaction: the grey puff, not the sparkles.
    EXPECT_FALSE(Sparkled());
    ASSERT_TRUE(me->wrongChoiceParticle);
    EXPECT_TRUE(me->wrongChoiceParticle->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(Haptic(HapticKind::SoftImpact), 1);
    EXPECT_EQ(Haptic(HapticKind::RigidImpact), 0);
    // One light impact for each of the two picks; applying adds none.
    EXPECT_EQ(Haptic(HapticKind::LightImpact), 2);
    EXPECT_EQ(Played(Core::Audio::AudioManager::ChangeKey), 1);

    ASSERT_EQ(Choices().size(), 1u);
    const nlohmann::json choice = Choices()[0];
    EXPECT_EQ(choice["index"], 0);
    EXPECT_EQ(choice["clothingType"], "Top");
    EXPECT_EQ(choice["variations"], nlohmann::json(PlayerTops));
    EXPECT_EQ(choice["aiVariations"], nlohmann::json(RivalTops));
    // The trace gives options in slot order, rotated, whereas variations keep the order of the
    // model.
    EXPECT_EQ(choice["options"], nlohmann::json(options));
    EXPECT_EQ(choice["picked"], "Top_wrong_B");
    EXPECT_EQ(choice["timedOut"], false);
    EXPECT_EQ(choice["playerCorrectness"], "Bad");
    EXPECT_EQ(choice["aiVariation"], rival->currentChosenVariationName);
    EXPECT_EQ(choice["aiCorrectness"], std::string(ToString(rival->currentChosenClothingGoodness)));
    // Without this, the comparison of aiVariation above would also pass if the rival had chosen
    // nothing and both were empty.
    EXPECT_FALSE(rival->currentChosenVariationName.empty());
}

TEST_F(SelectCombinUITest, TheApplyButtonJumpsAndFadesInAtTheFirstPickThenSlides) {
    OpenAndSettle();
    EXPECT_FLOAT_EQ(ApplyAlpha(), 0.0f);
    EXPECT_FALSE(panel->applyButton->interactable);

    ASSERT_TRUE(TapSlot(0));
    // The first pick places the button straight under the card, since there is no visible button
    // to slide yet.
    EXPECT_FLOAT_EQ(ApplyX(), TargetX(0));
    EXPECT_GT(ApplyAlpha(), 0.0f);
    EXPECT_LT(ApplyAlpha(), 1.0f);
    // The flag turns true only once the fade has finished, although the button is already partly
    // visible.
    EXPECT_FALSE(panel->isApplyButtonVisible);
    EXPECT_EQ(Option(0).bgImage->sprite, panel->selectedBackground);
    driver.Advance(0.15f);
    EXPECT_FLOAT_EQ(ApplyAlpha(), 1.0f);
    EXPECT_TRUE(panel->isApplyButtonVisible);

    ASSERT_TRUE(TapSlot(2));
    // Strictly between the two targets right after the tap, which proves that the button slides
    // instead of jumping.
    EXPECT_GT(ApplyX(), TargetX(0));
    EXPECT_LT(ApplyX(), TargetX(2));
    EXPECT_EQ(Option(0).bgImage->sprite, panel->notSelectedBackground);
    EXPECT_EQ(Option(2).bgImage->sprite, panel->selectedBackground);
    driver.Advance(0.15f);
    EXPECT_FLOAT_EQ(ApplyX(), TargetX(2));

    // The same card again: the button stays put, the pick sound plays again.
    ASSERT_TRUE(TapSlot(2));
    // Checks the place on each of ten frames, so that even a short slide away and back would be
    // noticed.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FLOAT_EQ(ApplyX(), TargetX(2));
        driver.Frame();
    }
    // Three taps, on slots 0, 2 and 2, so picking the same card again counts too.
    EXPECT_EQ(Played(Core::Audio::AudioManager::ClothingSelectionKey), 3);
    EXPECT_EQ(Haptic(HapticKind::LightImpact), 3);
}

TEST_F(SelectCombinUITest, EachOpeningRotatesTheVariationsInTheirCyclicOrder) {
    std::map<std::pair<int, std::string>, int> seen;
    constexpr int Openings = 300;
    for (int i = 0; i < Openings; ++i) {
        Open();
        // The variation in slot 0 fixes the other two. If it is Top_C, first is 2 and the slots
        // must show Top_C, Top_A, Top_wrong_B. An unknown name gives 3 and stops the test.
        const auto first = std::find(PlayerTops.begin(), PlayerTops.end(), Shown(0)) - PlayerTops.begin();
        ASSERT_LT(first, 3);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(Shown(slot), PlayerTops[static_cast<size_t>((first + slot) % 3)]);
            EXPECT_EQ(Option(slot).selectCombinUI, panel);
            ++seen[{slot, Shown(slot)}];
        }
    }
    for (int slot = 0; slot < 3; ++slot)
        for (const std::string& top : PlayerTops) {
            const int count = seen[{slot, top}];
            // An even spread puts each variation in each slot about 100 times out of 300; counts
            // from 71 to 129 pass.
            EXPECT_GT(count, Openings / 3 - 30) << slot << " " << top;
            EXPECT_LT(count, Openings / 3 + 30) << slot << " " << top;
        }
}

TEST_F(SelectCombinUITest, OneOpeningCommitsOnce) {
    Core::Utility::GameTrace::StartCapture();
    OpenAndSettle();
    ASSERT_TRUE(TapSlot(1));
    driver.Advance(0.2f);
    ASSERT_TRUE(TapApply());
    EXPECT_FALSE(TapApply());  // the closing panel takes no press
    // Keys reach the panel by another path than taps, so they are tried separately after the
    // commit.
    Press(Engine::KeyCode::Return);
    Press(Engine::KeyCode::Alpha1);
    // Longer than the whole countdown, so a timer left running would commit a second time within
    // this step.
    driver.Advance(7.0f);  // the countdown was stopped
    EXPECT_FALSE(TapApply());

    EXPECT_EQ(me->GetChosenClothGoodnessList().size(), 1u);
    EXPECT_EQ(rival->GetChosenClothGoodnessList().size(), 1u);
    EXPECT_EQ(Choices().size(), 1u);
    // Adding both kinds covers a second commit by either apply or timeout.
    EXPECT_EQ(Haptic(HapticKind::SoftImpact) + Haptic(HapticKind::RigidImpact), 1);
}

TEST_F(SelectCombinUITest, InputWaitsForTheOpeningFadeThenKeysPickAndApply) {
    Open();
    // One frame into the opening fade, so both the tap and the key below must be ignored.
    driver.Frame();
    EXPECT_FALSE(TapSlot(0));
    Press(Engine::KeyCode::Alpha2);
    EXPECT_EQ(panel->selectedSprite, nullptr);
    EXPECT_EQ(Played(Core::Audio::AudioManager::ClothingSelectionKey), 0);

    driver.Advance(0.2f);
    Press(Engine::KeyCode::Return);  // nothing picked yet: the apply button is not live
    EXPECT_TRUE(me->GetChosenClothGoodnessList().empty());

    // Keys count from 1 and slots from 0, so Alpha3 picks slot 2. As the first pick it makes the
    // button jump; the next key makes it slide.
    Press(Engine::KeyCode::Alpha3);
    EXPECT_FLOAT_EQ(ApplyX(), TargetX(2));
    Press(Engine::KeyCode::Alpha2);
    EXPECT_EQ(panel->selectedSprite, Option(1).image->sprite);
    EXPECT_EQ(Option(1).bgImage->sprite, panel->selectedBackground);
    driver.Advance(0.15f);
    EXPECT_FLOAT_EQ(ApplyX(), TargetX(1));

    Press(Engine::KeyCode::Return);
    ASSERT_EQ(me->GetChosenClothGoodnessList().size(), 1u);
    EXPECT_EQ(me->currentChosenVariationName, Shown(1));
    EXPECT_EQ(Played(Core::Audio::AudioManager::ChangeKey), 1);
}

TEST_F(SelectCombinUITest, AVariationWithoutAPictureShowsAnEmptyCardAndCountsAsNoChoice) {
    // Removes the picture but leaves the mesh and the variation on the model, so one card has
    // nothing to show.
    std::erase_if(data->clothingSprites, [](const Engine::SpritePtr& s) { return s->name == "Top_C"; });
    OpenAndSettle();
    int blank = -1;
    // The rotation decides which slot is blank, so it is searched for; -1 would mean that each
    // card still had a picture.
    for (int slot = 0; slot < 3; ++slot)
        if (!Option(slot).image->sprite) blank = slot;
    ASSERT_GE(blank, 0);
    EXPECT_FALSE(Option(blank).image->enabled());

    ASSERT_TRUE(TapSlot(blank));
    driver.Advance(0.2f);
    // The blank card can still be tapped and applied, so the panel closes as usual, but the
    // outcome is Empty instead of a score for the hidden variation.
    ASSERT_TRUE(TapApply());
    EXPECT_EQ(me->GetChosenClothGoodnessList(), std::vector{ChoiceCorrectness::Empty});
}

// The hint's frames cost nothing until it shows: then each is painted, a hand pressing further each frame,
// and painted again should its GPU copy have been let go.
TEST_F(SelectCombinUITest, TheFingerHintFramesArePaintedWhenFirstDrawn) {
    auto* tracer = panel->gameObject().GetComponentInChildren<OVRA::Utils::FingerTracerUi>(true);
    ASSERT_NE(tracer, nullptr);
    ASSERT_EQ(tracer->fingerSprites.size(), 11u);
    std::vector<std::vector<uint8_t>> painted;
    for (const Engine::SpritePtr& sprite : tracer->fingerSprites) {
        Engine::Texture& texture = *sprite->texture;
        EXPECT_FALSE(texture.hasPixels()) << sprite->name;
        EXPECT_FALSE(texture.readable) << sprite->name;
        ASSERT_TRUE(texture.LoadPixels()) << sprite->name;
        // Four bytes for each of 192 by 192 pixels, 147456 bytes a frame.
        EXPECT_EQ(texture.rgba.size(), 192u * 192u * 4u);
        EXPECT_TRUE(std::any_of(texture.rgba.begin(), texture.rgba.end(), [](uint8_t v) { return v != 0; }));
        // Copied before DropPixels, because the comparisons below need the bytes after the texture
        // has let them go.
        painted.push_back(texture.rgba);
        texture.DropPixels();
    }
    // Compares each frame with the one before, so two equal neighbours, which would make the hand
    // stand still, are caught.
    for (size_t i = 1; i < painted.size(); ++i) EXPECT_NE(painted[i], painted[i - 1]) << "frame " << i;
    Engine::Texture& first = *tracer->fingerSprites.front()->texture;
    // The first frame was dropped in the loop, so this paints it again; equal bytes show that the
    // painting does not depend on when or how often it runs.
    ASSERT_TRUE(first.LoadPixels());
    EXPECT_EQ(first.rgba, painted.front());
}

}  // namespace
