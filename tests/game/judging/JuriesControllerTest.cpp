/*
 * Checks how the jury scores both sides and reacts to their clothes: when judges and cards appear,
 * what the totals and the verdict are, and how the emojis grow, pop and fade. The tests put point
 * lists or recorded choices on the fixture's objects, start a jury method or routine, then step
 * frames and compare the first moment each thing is seen with a schedule. Two of them also set up
 * a camera and project cards or sprites to viewport units, looking for overlaps and for items
 * outside the safe area.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/presentation/GameTrace.h"
#include "platform/app/Screen.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "tests/game/judging/JudgingFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using Core::Managers::JuriesController;
using Engine::Transform;
using G = ChoiceCorrectness;

constexpr float Tolerance = 0.05f;  // a few frames of simulated time

class JuriesControllerTest : public JudgingTesting::PodiumTest {
protected:
    Engine::GameObject& Judge(size_t i) const { return jury->juries[i]->gameObject(); }
    Engine::Animator& JudgeAnimator(size_t i) const { return *Judge(i).GetComponent<Engine::Animator>(); }
    static std::string Text(const Engine::Ref<Engine::TextMesh>& text) { return text->text; }
    // The face lies three levels down and the bubble one level down, each reached through child 0.
    // Putting another child first anywhere on that path would make Face and Bubble read the wrong
    // object.
    static Engine::SpriteRenderer* Face(Transform* emoji) {
        return emoji->GetChild(0)
            ->GetChild(0)
            ->GetChild(0)
            ->gameObject()
            .GetComponent<Engine::SpriteRenderer>();
    }
    static Engine::SpriteRenderer* Bubble(Transform* emoji) {
        return emoji->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
    }
    void HideEveryEmoji() const {
        for (Transform* emoji : jury->AllEmojis()) emoji->gameObject().SetActive(false);
    }
    // Goes by each emoji's own active flag, not by scale or parents, so an emoji that was just
    // turned on and is still at zero scale is included.
    std::vector<Transform*> ShownEmojis() const {
        std::vector<Transform*> shown;
        for (Transform* emoji : jury->AllEmojis())
            if (emoji->gameObject().activeSelf()) shown.push_back(emoji);
        return shown;
    }
    // Steps whole frames until the time is reached. The 0.0001 s of slack keeps rounding in the
    // summed frame times from costing an extra frame.
    void AdvanceFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end - 1e-4f) driver.Frame();
    }
};

TEST_F(JuriesControllerTest, EachSideIsScoredJudgeByJudgeEverySixTenthsThenTheJudgesLowerTheirCards) {
    jury->lastAIPoints = {7, 9, 5};
    jury->lastMyplayerPoints = {10, 8, 9};
    for (size_t i = 0; i < 3; ++i) ASSERT_FALSE(Judge(i).activeSelf()) << "judges wait off until they score";

    // 1.8 s shared by three judges gives the 0.6 s slots checked below. The slots start at 1.0 s
    // and end at 2.8 s; a further 2.5 - 1.8 = 0.7 s puts the first lowering at 3.5 s.
    jury->GivePointToAiPlayer(*ai, 1.8f, 2.5f);
    EXPECT_EQ(Text(jury->juries[0]->pointText), "7") << "every card is written before any judge shows";
    EXPECT_EQ(Text(jury->juries[1]->pointText), "9");
    EXPECT_EQ(Text(jury->juries[2]->pointText), "5");

    const float start = Now();
    // -1 means not seen yet, so each entry keeps the first moment only. An event that never
    // happens leaves -1 behind and fails the timing checks.
    std::array<float, 3> shown{-1, -1, -1}, landed{-1, -1, -1}, hidden{-1, -1, -1};
    size_t scores = 0;
    int total = 0;
    while (Now() - start < 4.5f) {
        driver.Frame();
        const float t = Now() - start;
        // A landed score is noticed by the running total changing, here to 7, 16 and 21, so every
        // score in the list must be nonzero. The `scores < 3` guard keeps the index inside the
        // array.
        if (displayer->aiTotalPoint != total && scores < 3) {
            landed[scores++] = t;
            total = displayer->aiTotalPoint;
        }
        for (size_t i = 0; i < 3; ++i) {
            if (shown[i] < 0 && Judge(i).activeSelf()) shown[i] = t;
            if (hidden[i] < 0 && JudgeAnimator(i).IsInState("HidePoint")) hidden[i] = t;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        // For judge 1 the slot is 0.6 s: the judge shows at 1.6 s, the score lands at 1.9 s and
        // the card is lowered from 3.7 s, as lowering follows its own 0.2 s step.
        const float slot = 0.6f * static_cast<float>(i);
        EXPECT_NEAR(shown[i], 1.0f + slot, Tolerance) << "judge " << i;
        EXPECT_NEAR(landed[i], 1.3f + slot, Tolerance) << "judge " << i;
        // After the last judge's turn (2.8 s) the cards stay up for hideAfter - totalDuration.
        EXPECT_NEAR(hidden[i], 3.5f + 0.2f * static_cast<float>(i), Tolerance) << "judge " << i;
        EXPECT_TRUE(Judge(i).activeSelf()) << "a judge that has scored stays on";
    }
    EXPECT_EQ(displayer->aiTotalPoint, 21);
    EXPECT_EQ(Text(displayer->aiPointText), "21");
    EXPECT_EQ(Text(displayer->myPointText), "-") << "no points for the player yet";

    // The same judges now score the other side, so their cards must be rewritten while the AI's
    // total of 21 stays as it is.
    jury->GivePointToMyPlayer(*mine, 1.8f, 2.5f);
    EXPECT_EQ(Text(jury->juries[0]->pointText), "10");
    AdvanceFor(4.5f);
    EXPECT_EQ(displayer->myTotalPoint, 27);
    EXPECT_EQ(Text(displayer->myPointText), "27");
    EXPECT_EQ(Text(displayer->aiPointText), "21");
    EXPECT_FLOAT_EQ(displayer->transform().localScale.x, 1.0f) << "the counters' holder opened";
    EXPECT_FLOAT_EQ(displayer->aiPointParent->localScale.x, Core::Managers::PointDisplayer::OpenScale);
}

// Seen from the camera the jury rides with, no two score cards ever cover each other: not while a card flies
// up with its overshoot, not while the cards are held, not while they are lowered one after the other.
TEST_F(JuriesControllerTest, TheScoreCardsNeverOverlapOnScreenWhileTheyRiseAndFall) {
    Engine::GameObject& eye = *Engine::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = *eye.AddComponent<Engine::Camera>();
    camera.fieldOfView = 58.0f;
    Transform& juryTransform = jury->transform();
    // Parenting comes first because the local position and angles set next are meant relative to
    // the camera.
    juryTransform.SetParent(&eye.transform());
    juryTransform.localPosition = Core::Content::PodiumLayout::JuryCameraOffset;
    juryTransform.SetLocalEulerAngles(Core::Content::PodiumLayout::JuryCameraEuler);
    jury->lastAIPoints = {10, 10, 10};
    jury->lastMyplayerPoints = {10, 9, 10};

    // A card's face on screen: the box round its four projected corners (viewport units).
    auto cardOnScreen = [&camera](Transform& card) {
        // The box starts inverted so that the first corner sets both limits. The card is a unit
        // quad centred on its origin, hence corners at half a unit. For a tilted card the box is
        // larger than the card itself, which makes the overlap check stricter, not looser.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                                       glm::vec2(-0.5f, 0.5f)}) {
            const glm::vec3 world = card.localToWorldMatrix() * glm::vec4(corner, 0.0f, 1.0f);
            const glm::vec2 p = glm::vec2(camera.WorldToViewportPoint(world));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return std::pair{lo, hi};
    };
    std::array<Transform*, 3> cards{};
    for (size_t i = 0; i < 3; ++i) {
        cards[i] = Judge(i).transform().Find("CardShoulder/Card/CardFrame");
        ASSERT_NE(cards[i], nullptr) << "judge " << i;
    }

    int samples = 0;
    std::string overlaps;
    for (bool mineToo : {false, true}) {
        if (mineToo)
            jury->GivePointToMyPlayer(*mine, 1.8f, 2.5f);
        else
            jury->GivePointToAiPlayer(*ai, 1.8f, 2.5f);
        const float start = Now();
        while (Now() - start < 4.2f) {
            driver.Frame();
            ++samples;
            for (size_t i = 0; i < 3; ++i)
                for (size_t j = i + 1; j < 3; ++j) {
                    // A judge that is still off shows no card, so a pair counts only once both are
                    // active.
                    if (!Judge(i).activeSelf() || !Judge(j).activeSelf()) continue;
                    const auto [loA, hiA] = cardOnScreen(*cards[i]);
                    const auto [loB, hiB] = cardOnScreen(*cards[j]);
                    // Two boxes are apart as soon as one lies wholly beside, above or below the
                    // other; edges that just touch count as apart.
                    const bool apart = hiA.x <= loB.x || hiB.x <= loA.x || hiA.y <= loB.y || hiB.y <= loA.y;
                    // The cap only bounds the length of the failure message. Once it is reached
                    // the string is already non-empty, so the test fails all the same.
                    if (!apart && overlaps.size() < 400)
                        overlaps += fmt::format(" judges {} and {} at {:.2f} s{};", i, j, Now() - start,
                                                mineToo ? " (player)" : "");
                }
        }
    }
    // Two runs of 4.2 s at 60 frames a second give about 504 samples. The floor catches a loop
    // that ends early and leaves the overlap check with little to look at.
    EXPECT_GT(samples, 400);
    EXPECT_TRUE(overlaps.empty()) << "cards overlapping:" << overlaps;
}

// The opponent's pose shot puts her near the screen's right edge and the player off its left one, and the
// camera turns after her while the jury scores; whatever the window's shape and insets, every emoji bubble
// and both counters' badges stay inside the safe part of the screen, and no emoji hides another of its side.
TEST_F(JuriesControllerTest, EmojisAndCountersStayInsideTheSafeScreenAtAnyWindowShape) {
    struct Window {
        int width, height;
        glm::ivec4 insets;  // left, top, right, bottom
    };
    const Window windows[] = {
        {540, 960, {}}, {720, 1280, {}}, {1280, 720, {}}, {400, 1000, {}}, {540, 960, {20, 90, 40, 60}}};
    Engine::GameObject& eye = *Engine::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = *eye.AddComponent<Engine::Camera>();
    camera.fieldOfView = 58.0f;
    // Where the podium sequence sends the camera for her shot, then the turn it makes after her.
    const glm::vec3 shot = podium->aiCharPoseCamTR->position() + glm::vec3(-1.0f, 0.0f, 1.0f);
    const glm::quat aim = podium->aiCharPoseCamTR->rotation();
    jury->lastAIPoints = {6, 7, 8};
    jury->lastMyplayerPoints = {9, 9, 9};
    ai->chosenClothesGoodnessList = {G::Bad, G::Good, G::Empty, G::Bad};
    mine->chosenClothesGoodnessList = {G::Good, G::Good, G::Bad, G::Good};

    // Rebuilt on every frame, since items appear while the loop runs. Emojis and counters at zero
    // scale are skipped: they cover no area, and an emoji is already active before it has grown.
    auto sprites = [this] {
        std::vector<Engine::SpriteRenderer*> shown;
        for (Transform* emoji : jury->AllEmojis())
            if (emoji->gameObject().activeSelf() && emoji->localScale.x > 0.0f)
                shown.push_back(Bubble(emoji));
        for (Transform* counter : {displayer->aiPointParent.Get(), displayer->myPointParent.Get()})
            if (counter->localScale.x > 0.0f)
                shown.push_back(counter->Find("Badge")->gameObject().GetComponent<Engine::SpriteRenderer>());
        return shown;
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(fmt::format("{}x{} insets {},{},{},{}", w.width, w.height, w.insets.x, w.insets.y,
                                 w.insets.z, w.insets.w));
        Engine::UiTesting::ScreenScope screen(w.width, w.height);
        Engine::Screen::SetSafeAreaInsets(w.insets.x, w.insets.y, w.insets.z, w.insets.w);
        const glm::vec4 safe = Engine::Screen::safeArea();
        // Converts the safe rectangle from pixels, stored as origin and size, to the 0 to 1 units
        // of the viewport. With 540 pixels of width and insets of 20 left and 40 right, the safe
        // span is 20 to 500 pixels, or about 0.037 to 0.926.
        const glm::vec2 low = glm::vec2(safe.x, safe.y) / glm::vec2(w.width, w.height);
        const glm::vec2 high = glm::vec2(safe.x + safe.z, safe.y + safe.w) / glm::vec2(w.width, w.height);
        // One jury serves all the windows, so emojis left on by the previous window have to be
        // turned off before this one is measured.
        HideEveryEmoji();
        eye.transform().SetPosition(shot);
        eye.transform().SetRotation(aim);
        // The player's emojis come up too, as they stay up while the camera is on her: they stand off the
        // shot's left edge.
        jury->GivePointToAiPlayer(*ai, 1.8f, 2.5f);
        jury->GivePointToMyPlayer(*mine, 1.8f, 2.5f);

        std::string outside, stacked;
        int checked = 0;
        const float start = Now();
        while (Now() - start < 2.5f) {
            // The camera turns 9 degrees round her over five seconds, as it does while she is scored.
            const float turn = -9.0f * (Now() - start) / 5.0f;
            // The offset from her to the shot position is rotated about the vertical axis and
            // added back to her position. Turning the view by the same angle keeps her at the same
            // place in the picture.
            eye.transform().SetPosition(ai->transform().position() + Engine::AngleAxis(turn, Engine::Vec3Up) *
                                                                         (shot - ai->transform().position()));
            eye.transform().SetRotation(Engine::AngleAxis(turn, Engine::Vec3Up) * aim);
            // The camera is moved before the frame runs and the sprites are measured after it, so
            // whatever the frame does to place them happens with the same camera that measures
            // them.
            driver.Frame();
            struct Shown {
                std::string name;
                glm::vec2 low, high;
            };
            std::vector<Shown> shown;
            for (Engine::SpriteRenderer* sprite : sprites()) {
                ++checked;
                const glm::mat4 toWorld = sprite->transform().localToWorldMatrix();
                // The parent of a bubble is its emoji and the parent of a badge is its counter, so
                // the name recorded is that of the whole item. The stacking check below relies on
                // this name.
                Shown& r = shown.emplace_back(Shown{sprite->transform().parent()->gameObject().name,
                                                    glm::vec2(1e9f), glm::vec2(-1e9f)});
                for (const glm::vec2 corner :
                     {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
                    // The pivot is a fraction of the sprite's size. With a pivot of (0.5, 0.5),
                    // corner (0, 0) lies half a width and half a height below and left of the
                    // origin.
                    const glm::vec2 local = (corner - sprite->pivot) * sprite->size();
                    const glm::vec2 p =
                        glm::vec2(camera.WorldToViewportPoint(toWorld * glm::vec4(local, 0.0f, 1.0f)));
                    r.low = glm::min(r.low, p);
                    r.high = glm::max(r.high, p);
                }
                // The tolerance of 0.0001 is about 0.05 pixels at a width of 540, enough for
                // rounding when an item has been pushed right up to the edge.
                const bool inside = r.low.x >= low.x - 1e-4f && r.high.x <= high.x + 1e-4f &&
                                    r.low.y >= low.y - 1e-4f && r.high.y <= high.y + 1e-4f;
                if (!inside && outside.size() < 300)
                    outside += fmt::format(" {} over ({:.3f}, {:.3f})-({:.3f}, {:.3f}) {:.2f} s;", r.name,
                                           r.low.x, r.low.y, r.high.x, r.high.y, Now() - start);
            }
            // Pushed in from the edge, one model's emojis still never hide one another (by more than half).
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const Shown &a = shown[i], &b = shown[j];
                    // The first three letters of the name tell the two sides apart, so emojis of
                    // different sides may overlap. Requiring "Emoji" in both names leaves the
                    // counters' badges out.
                    if (a.name.substr(0, 3) != b.name.substr(0, 3) ||
                        a.name.find("Emoji") == std::string::npos ||
                        b.name.find("Emoji") == std::string::npos)
                        continue;
                    // `apart` is the distance between the two box centres and `half` is half the
                    // size of the first box, so a hit means the second centre lies inside the
                    // first box. If that box is 0.10 wide, centres 0.04 apart count as too close
                    // in x and 0.06 do not; both axes must be too close.
                    const glm::vec2 apart = glm::abs((a.low + a.high) - (b.low + b.high)) * 0.5f;
                    const glm::vec2 half = (a.high - a.low) * 0.5f;
                    if (apart.x < half.x && apart.y < half.y && stacked.size() < 300)
                        stacked += fmt::format(" {} and {} at {:.2f} s;", a.name, b.name, Now() - start);
                }
        }
        // Without this floor the two checks below would pass even if no sprite had ever been
        // shown.
        EXPECT_GT(checked, 100);
        EXPECT_TRUE(outside.empty()) << "off the safe screen:" << outside;
        EXPECT_TRUE(stacked.empty()) << "emojis hiding one another:" << stacked;
        // Brings the time to 4.5 s after scoring began, past the last card's lowering at about 3.9
        // s, so the next window's scoring does not start in the middle of this one.
        AdvanceFor(2.0f);
    }
}

TEST_F(JuriesControllerTest, DrawingTheScoresHidesTheCountersReplacesTheListsAndTracesTheVerdict) {
    // A fixed seed makes the drawn scores the same from run to run.
    Engine::Random::Seed(77);
    Core::Utility::GameTrace::StartCapture();
    displayer->transform().localScale = glm::vec3(1.0f);
    // Four entries, one more than the three a draw produces, show that the list is replaced and
    // not appended to. In the same way the counters are set to full scale above, so the zero scale
    // found later must come from the draw.
    jury->lastAIPoints = {1, 2, 3, 4};
    jury->SetPointsOfPlayers();
    jury->SetPointsOfPlayers();
    const std::vector<nlohmann::json> events = Core::Utility::GameTrace::Captured();
    Core::Utility::GameTrace::StopCapture();

    EXPECT_EQ(displayer->transform().localScale, glm::vec3(0.0f));
    ASSERT_EQ(jury->lastMyplayerPoints.size(), 3u);
    ASSERT_EQ(jury->lastAIPoints.size(), 3u);
    // No data manager says otherwise: a due win with every choice right, by exactly 8.
    EXPECT_GE(jury->GetMyLastPoint(), 26);
    EXPECT_LE(jury->GetMyLastPoint(), 30);
    EXPECT_EQ(jury->GetAiLastPoint(), jury->GetMyLastPoint() - 8);

    // Each draw traces one event. Only the last can be compared with the lists, because the second
    // draw overwrote the scores of the first.
    ASSERT_EQ(events.size(), 2u);
    const nlohmann::json& last = events.back();
    EXPECT_EQ(last["event"], "jury");
    EXPECT_EQ(last["shouldWin"], true);
    EXPECT_EQ(last["wrong"], 0);
    EXPECT_EQ(last["empty"], 0);
    EXPECT_EQ(last["playerScores"].get<std::vector<int>>(), jury->lastMyplayerPoints);
    EXPECT_EQ(last["aiScores"].get<std::vector<int>>(), jury->lastAIPoints);
    EXPECT_EQ(last["playerTotal"], jury->GetMyLastPoint());
    EXPECT_EQ(last["aiTotal"], jury->GetAiLastPoint());
    EXPECT_EQ(last["won"], true);
}

TEST_F(JuriesControllerTest, TiesGoToThePlayer) {
    struct Case {
        std::vector<int> mine, ai;
        bool won;
    };
    // Totals decide, not the number of judges won. 15 against 15 is a win although the second
    // judge prefers the AI, and so is 27 against 26; 29 against 30 and 3 against 4 are lost by a
    // single point.
    for (const Case& c : {Case{{5, 5, 5}, {4, 6, 5}, true}, Case{{10, 10, 9}, {10, 10, 10}, false},
                          Case{{9, 9, 9}, {8, 9, 9}, true}, Case{{1, 1, 1}, {1, 1, 2}, false}}) {
        jury->lastMyplayerPoints = c.mine;
        jury->lastAIPoints = c.ai;
        EXPECT_EQ(jury->DidMyPlayerWin(), c.won)
            << jury->GetMyLastPoint() << " vs " << jury->GetAiLastPoint();
    }
}

TEST_F(JuriesControllerTest, EmojisComeUpTopDressBottomHairAccessoriesShoesEachWithTheNextRecordedChoice) {
    // Runway order differs from the emoji order; the k-th emoji still reads the k-th recorded choice.
    Dress(*mine, {ClothingType::Hair, ClothingType::Shoes, ClothingType::Accessories, ClothingType::Top});
    // In emoji order the wardrobe reads top, hair, accessories, shoes, so Good goes to the top,
    // Bad to the hair, Empty to the accessory and Good to the shoes. Matched in runway order the
    // hair would get Good instead, and the face check would fail.
    mine->chosenClothesGoodnessList = {G::Good, G::Bad, G::Empty, G::Good};
    // The mesh name selects the gloves emoji. The player's fallback is the necklace, so seeing
    // gloves proves that the name was read.
    Wear(*mine, "SatinGlovesIvory");

    Engine::RoutineHandle routine = jury->StartRoutine(jury->ShowEmojisOverTime(mine, true));
    const std::vector<Transform*> expected{jury->playerTopHalfEmoji.Get(), jury->playerHairEmoji.Get(),
                                           jury->playerGlovesEmoji.Get(), jury->playerShoesEmoji.Get()};
    const std::vector<G> faces{G::Good, G::Bad, G::Empty, G::Good};
    const float start = Now();
    std::vector<float> shownAt(expected.size(), -1.0f);
    float endedAt = -1.0f;
    while (Now() - start < 1.2f) {
        // Looking before the frame runs lets an emoji that StartRoutine turns on straight away be
        // recorded at 0 s.
        for (size_t k = 0; k < expected.size(); ++k)
            if (shownAt[k] < 0 && expected[k]->gameObject().activeSelf()) shownAt[k] = Now() - start;
        if (endedAt < 0 && !routine.IsRunning()) endedAt = Now() - start;
        driver.Frame();
    }
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(shownAt[k], 0.2f * static_cast<float>(k), Tolerance) << "emoji " << k;
        // Bad and Empty share the null face; Good alone gets the perfect one.
        EXPECT_EQ(Face(expected[k])->sprite, faces[k] == G::Good ? jury->perfectFace : jury->nullFace)
            << "emoji " << k;
    }
    EXPECT_NEAR(endedAt, 0.6f, Tolerance) << "the routine ends with the shoes, without a last wait";
    EXPECT_EQ(ShownEmojis().size(), expected.size()) << "no other emoji, and none on the AI's side";

    // Beside the head and over it, the first two down one side and the last two down the other.
    const glm::vec3 head = mine->headTransform->position();
    for (size_t k = 0; k < expected.size(); ++k) {
        const glm::vec3 at = expected[k]->position();
        EXPECT_GT(at.y, head.y) << "emoji " << k;
        EXPECT_LT(std::abs(at.x - head.x), 0.8f) << "emoji " << k;
        // Compares two booleans, so it works both ways: emojis 0 and 1 must be at a smaller x than
        // the head, and emojis 2 and 3 must not.
        EXPECT_EQ(at.x < head.x, k < 2) << "emoji " << k;
    }
    EXPECT_GT(expected[0]->position().y, expected[1]->position().y);
}

TEST_F(JuriesControllerTest, TheAccessoryEmojiFollowsTheWornAccessoryAndFallsBackPerSide) {
    struct Case {
        const char* worn;  // "" wears nothing
        bool mine;
        // A pointer to the jury's member, so the table can name the expected emoji without an
        // instance; it is applied to the live jury in the check below.
        Engine::Ref<Transform> JuriesController::*expected;
    };
    using J = JuriesController;
    // Wearing nothing and wearing something of no known kind, such as the scarf, end in the same
    // fallback: the necklace for the player and the gloves for the AI. The other rows name a kind
    // whose emoji differs from that side's fallback, so a fallback cannot pass for a match.
    const Case cases[] = {{"", true, &J::playerNecklaceEmoji},
                          {"", false, &J::botGlovesEmoji},
                          {"SilkScarf", true, &J::playerNecklaceEmoji},
                          {"SilkScarf", false, &J::botGlovesEmoji},
                          {"StrawHat", false, &J::botHatEmoji},
                          {"CatEyeGlasses", true, &J::playerGlassesEmoji},
                          {"PearlNecklace", false, &J::botNecklaceEmoji},
                          {"SatinGloves", true, &J::playerGlovesEmoji}};
    for (const Case& c : cases) {
        HideEveryEmoji();
        // Each case gets a new model, so a mesh worn in an earlier case cannot be found on this
        // one.
        Core::Models::Outfit& model = *Model("Model", glm::vec3(0.0f));
        Dress(model, {ClothingType::Accessories});
        model.chosenClothesGoodnessList = {G::Good};
        // `*c.worn` is the first character, which is zero for an empty string, so that case adds
        // no mesh.
        if (*c.worn) Wear(model, c.worn);
        jury->StartRoutine(jury->ShowEmojisOverTime(&model, c.mine));
        // One frame is enough because the first emoji of a routine comes up without a wait, and
        // this wardrobe has a single piece.
        driver.Frame();
        const std::vector<Transform*> shown = ShownEmojis();
        ASSERT_EQ(shown.size(), 1u) << c.worn;
        EXPECT_EQ(shown[0], (jury->*c.expected).Get())
            << "'" << c.worn << "' for " << (c.mine ? "player" : "AI") << ", got "
            << shown[0]->gameObject().name;
    }
}

TEST_F(JuriesControllerTest, AnEmojiGrowsThenItsBubblePopsWithAHapticAndSettles) {
    Transform* player = jury->playerHairEmoji.Get();
    Transform* bot = jury->botHairEmoji.Get();
    const float start = Now();
    // The flag picks the side: with false the second transform is turned on and the first must
    // stay off.
    jury->AnimateEmoji(false, player, bot, G::Bad);
    EXPECT_FALSE(player->gameObject().activeSelf());
    ASSERT_TRUE(bot->gameObject().activeSelf());
    EXPECT_EQ(Face(bot)->sprite, jury->nullFace);

    const Transform& bubble = *bot->GetChild(0);
    // Growth is sampled at 0.2 s, when the emoji is part way up, and again at 0.4 s, when it has
    // reached full scale.
    AdvanceFor(0.2f);
    EXPECT_GT(bot->localScale.x, 0.0f);
    EXPECT_LT(bot->localScale.x, JuriesController::EmojiScale);
    EXPECT_FLOAT_EQ(bubble.localScale.x, 0.0f) << "the bubble waits for the emoji";
    AdvanceFor(0.2f);
    EXPECT_FLOAT_EQ(bot->localScale.x, JuriesController::EmojiScale);
    // The bubble peaks at 1.2 when the emoji has grown 0.3 s before, with one haptic, then settles.
    float peak = 0.0f, peakAt = 0.0f, hapticAt = -1.0f;
    while (Now() - start < 1.2f) {
        driver.Frame();
        // The strict comparison keeps the first frame that reached the peak. The haptic on the
        // next line can only belong to this emoji, since SetUp cleared the record.
        if (bubble.localScale.x > peak) peak = bubble.localScale.x, peakAt = Now();
        if (hapticAt < 0 && !Engine::Haptics::Recorded().empty()) hapticAt = Now();
    }
    const float poppedAt = peakAt - start;
    EXPECT_NEAR(peak, JuriesController::BubblePopScale, 1e-3f);
    EXPECT_NEAR(poppedAt, 0.65f, Tolerance);
    EXPECT_NEAR(hapticAt - start, 0.65f, Tolerance);
    EXPECT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(bubble.localScale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(bot->localScale.x, JuriesController::EmojiScale);
}

TEST_F(JuriesControllerTest, HidingFadesEveryBubbleAndFace) {
    // One emoji is shown on each side and the rest stay off. The final loop visits all of them, so
    // hiding has to clear the sprites of emojis that were never shown as well.
    jury->AnimateEmoji(true, jury->playerShoesEmoji.Get(), jury->botShoesEmoji.Get(), G::Good);
    jury->AnimateEmoji(false, jury->playerTopHalfEmoji.Get(), jury->botTopHalfEmoji.Get(), G::Empty);
    AdvanceFor(1.0f);
    jury->HideAllEmojis();
    // At 0.1 s the fade must be under way but not finished; the following 0.15 s allow it 0.25 s
    // in total to reach zero.
    AdvanceFor(0.1f);
    const float halfway = Bubble(jury->playerShoesEmoji.Get())->color.a;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    AdvanceFor(0.15f);
    for (Transform* emoji : jury->AllEmojis()) {
        EXPECT_FLOAT_EQ(Bubble(emoji)->color.a, 0.0f) << emoji->gameObject().name;
        EXPECT_FLOAT_EQ(Face(emoji)->color.a, 0.0f) << emoji->gameObject().name;
    }
}

TEST_F(JuriesControllerTest, ConfettiWaitsOffUntilTheWinIsCelebrated) {
    ASSERT_EQ(podium->confetties.size(), 4u);
    for (const auto& confetti : podium->confetties) EXPECT_FALSE(confetti->activeSelf());
    podium->ActivateConfetties(true);
    // The particle count is read after a frame has run, which gives the systems time in which to
    // emit. Turning the confetti off below is checked without a frame, so it has to take effect at
    // once.
    driver.Frame();
    for (const auto& confetti : podium->confetties) {
        EXPECT_TRUE(confetti->activeInHierarchy());
        EXPECT_GT(confetti->GetComponent<Engine::ParticleSystem>()->particleCount(), 0);
    }
    podium->ActivateConfetties(false);
    for (const auto& confetti : podium->confetties) EXPECT_FALSE(confetti->activeSelf());
}

}  // namespace
