/*
 * Runs the podium judging. SetPointsOfPlayers draws both score lists and shrinks the point
 * displayer to nothing; GivePointToAiPlayer and GivePointToMyPlayer then write one side's scores
 * on the cards and start GivePoints, which raises the cards, feeds the scores to the displayer and
 * lowers the cards again. ShowEmojisOverTime runs beside it and pops up an emoji per worn piece.
 * LateUpdate uses the places recorded in emojiPlaces to hold shown emojis on screen and facing the
 * camera. The scores must be drawn before a side is presented, since cards, displayer and win test
 * read the same two lists.
 */
#include "game/judging/JuriesController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "game/data/DataManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/Jury.h"
#include "game/judging/JuryScoring.h"
#include "game/judging/PointDisplayer.h"
#include "game/judging/ScreenClamp.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/Outfit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Core::Managers {

namespace {

// GivePoints divides its time by a literal 3 and DrawJuryScores returns three scores a side, so
// another jury size has to be changed there too.
constexpr size_t JudgeCount = 3;

// An emoji is a bubble (its first child) with the face two levels below the bubble.
Engine::SpriteRenderer* BubbleOf(Engine::Transform& emoji) {
    return emoji.childCount() > 0 ? emoji.GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>()
                                  : nullptr;
}

// Walks emoji, bubble, holder, face by first children and returns null as soon as a level is
// missing, so callers must check the result.
Engine::SpriteRenderer* FaceOf(Engine::Transform& emoji) {
    if (emoji.childCount() == 0) return nullptr;
    Engine::Transform* bubble = emoji.GetChild(0);
    if (bubble->childCount() == 0) return nullptr;
    Engine::Transform* holder = bubble->GetChild(0);
    if (holder->childCount() == 0) return nullptr;
    return holder->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>();
}

// The getter and setter hold their own copy of the Ref because the tween runs them after this
// function has returned.
void FadeOut(Engine::SpriteRenderer* sprite, float duration) {
    if (!sprite) return;
    Engine::Ref<Engine::SpriteRenderer> ref = sprite;
    Engine::Tweens::To(
        ref, [ref] { return ref->color.a; }, [ref](float a) { ref->color.a = a; }, 0.0f, duration);
}

nlohmann::json ToJson(const std::vector<int>& scores) {
    return nlohmann::json(scores);
}

}  // namespace

// The judges stay inactive until GivePoints activates each one on its turn.
void JuriesController::Start() {
    for (const Engine::Ref<Jury>& jury : juries)
        if (jury) jury->gameObject().SetActive(false);
}

void JuriesController::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    KeepEmojisInView(*camera);
    const glm::quat facing = camera->transform().rotation();
    for (Engine::Transform* emoji : AllEmojis())
        if (emoji && emoji->gameObject().activeSelf()) emojiSpace.SetRotation(*emoji, facing);
}

// Works from the recorded place every frame, not from the emoji's current position, so an emoji
// pushed in by the edge returns to its own place once the camera allows it.
void JuriesController::KeepEmojisInView(const Engine::Camera& camera) {
    // Caps the search: after six rows the last position tried is used even if it still covers
    // another emoji.
    constexpr int MostRowsDown = 6;
    const glm::vec2 half(EmojiHalfSize);
    const bool anyShown = std::any_of(emojiPlaces.begin(), emojiPlaces.end(), [](const EmojiPlace& entry) {
        const Engine::Transform* emoji = entry.emoji.Get();
        return emoji && emoji->gameObject().activeSelf();
    });
    if (!anyShown) return;
    const ScreenClamp::View view(camera);  // the camera stays put while the emojis move
    // One pass per model, with the list emptied in between, so emojis are only kept apart from
    // those of the same model.
    for (bool mine : {false, true}) {
        std::vector<glm::vec2>& shown =
            shownScratch;  // this model's emojis' centres on screen (viewport units)
        shown.clear();
        for (const EmojiPlace& entry : emojiPlaces) {
            Engine::Transform* emoji = entry.emoji.Get();
            if (entry.mine != mine || !emoji || !emoji->gameObject().activeSelf()) continue;
            // A copy, so that the rows added below do not pile up in the stored place from frame
            // to frame.
            glm::vec3 place = entry.place;
            glm::vec3 kept = ScreenClamp::KeepInView(view, place, half);
            glm::vec2 centre = glm::vec2(view.WorldToViewportPoint(kept));
            // Two that the edge pushes onto one another would hide one: the later goes down a row.
            const glm::vec2 apart = ScreenClamp::ViewportHalfSize(view, kept, half);
            // Two emojis clash when their centres are closer than half a bubble on both axes; a
            // partial overlap is accepted. A row is 0.36 world units against a half size of 0.23,
            // so one step usually clears a single clash, but the bottom edge can push the emoji
            // back up, which is why the test is repeated after each step.
            for (int row = 0; row < MostRowsDown; ++row) {
                const bool covers = std::any_of(shown.begin(), shown.end(), [&](glm::vec2 other) {
                    const glm::vec2 d = glm::abs(other - centre);
                    return d.x < apart.x && d.y < apart.y;
                });
                if (!covers) break;
                place.y -= EmojiRowStep;
                kept = ScreenClamp::KeepInView(view, place, half);
                centre = glm::vec2(view.WorldToViewportPoint(kept));
            }
            // Earlier entries keep their spot and later ones give way, so the order of emojiPlaces
            // decides who moves.
            shown.push_back(centre);
            emojiSpace.SetPosition(*emoji, kept);
        }
    }
}

// Draws a new result for both sides and replaces the previous one. The displayer is scaled to zero
// here and grows back to 1 in GivePoints.
void JuriesController::SetPointsOfPlayers() {
    if (PointDisplayer* displayer = pointDisplayer.Get()) displayer->transform().localScale = glm::vec3(0.0f);
    lastAIPoints.clear();
    lastMyplayerPoints.clear();

    // Missing managers do not stop the draw: without a DataManager the player is due to win, and
    // without an outfit the wrong and unanswered counts are 0.
    const DataManager* data = DataManager::Instance();
    const bool myPlayerShouldWin = !data || data->MyPlayerShouldWin();
    const LevelManager* levels = LevelManager::Instance();
    const Models::Outfit* mine = levels ? levels->GetLastCreatedOutfit() : nullptr;
    const int wrong = mine ? mine->GetWrongSelectedClothingCount() : 0;
    const int empty = mine ? mine->nonSelectedOutfitCount : 0;
    const JuryDraw draw = DrawJuryScores(myPlayerShouldWin, wrong, empty);
    lastMyplayerPoints = draw.myPlayerPoints;
    lastAIPoints = draw.aiPoints;

    if (Utility::GameTrace::Enabled())
        Utility::GameTrace::Write({{"event", "jury"},
                                   {"shouldWin", myPlayerShouldWin},
                                   {"wrong", wrong},
                                   {"empty", empty},
                                   {"playerScores", ToJson(lastMyplayerPoints)},
                                   {"aiScores", ToJson(lastAIPoints)},
                                   {"playerTotal", GetMyLastPoint()},
                                   {"aiTotal", GetAiLastPoint()},
                                   {"won", DidMyPlayerWin()}});
}

// Derived from the lists on each call, so it follows the latest draw; before any draw both sums
// are 0 and the result is true.
bool JuriesController::DidMyPlayerWin() const {
    return GetMyLastPoint() >= GetAiLastPoint();
}

int JuriesController::GetMyLastPoint() const {
    return std::accumulate(lastMyplayerPoints.begin(), lastMyplayerPoints.end(), 0);
}

int JuriesController::GetAiLastPoint() const {
    return std::accumulate(lastAIPoints.begin(), lastAIPoints.end(), 0);
}

// A count other than three is logged but not fatal: the loop stops at the shorter of the two
// lists, and judges beyond it keep their old text.
void JuriesController::ShowPointTexts(bool isMyChar) {
    const std::vector<int>& points = PointsOf(isMyChar);
    if (juries.size() != JudgeCount || points.size() != JudgeCount)
        Engine::Log::Error("JuriesController: {} judges for {} scores; the jury needs three of each",
                           juries.size(), points.size());
    for (size_t i = 0; i < juries.size() && i < points.size(); ++i)
        if (Jury* jury = juries[i].Get()) jury->UpdatePointText(points[i]);
}

// The numbers are written before the routine starts, so they are on the cards when these go up.
// Both sides use the same cards, so presenting the other side replaces the numbers at once.
void JuriesController::GivePointToAiPlayer(Models::Outfit& character, float totalDuration, float hideAfter) {
    ShowPointTexts(false);
    StartRoutine(GivePoints(&character, totalDuration, hideAfter, false));
}

void JuriesController::GivePointToMyPlayer(Models::Outfit& character, float totalDuration, float hideAfter) {
    ShowPointTexts(true);
    StartRoutine(GivePoints(&character, totalDuration, hideAfter, true));
}

// Timeline with totalDuration 3 and hideAfter 5: the first card goes up at 1 s, the others at 2 s
// and 3 s, each score counts 0.3 s after its card, and the cards start to go down at 6 s, 0.2 s
// apart.
Engine::Routine JuriesController::GivePoints(Engine::Ref<Models::Outfit> character, float totalDuration,
                                             float hideAfter, bool isThisForMyChar) {
    // Started as a routine of its own so the emojis overlap the wait below: five pieces come up at
    // 0, 0.2, 0.4, 0.6 and 0.8 s, before the first card.
    StartRoutine(ShowEmojisOverTime(character, isThisForMyChar));
    co_await Engine::WaitForSeconds(FirstPointDelay);

    if (PointDisplayer* displayer = pointDisplayer.Get()) {
        displayer->OpenDisplayers();
        Engine::Tweens::Scale(displayer->transform(), 1.0f, DisplayerOpenDuration);
    }
    // Each judge's share of the time, kept from going negative.
    const float perJudge = std::max(totalDuration / 3.0f, 0.0f);
    for (size_t i = 0; i < juries.size(); ++i) {
        if (Jury* jury = juries[i].Get()) {
            // Activated before the animation is asked for, because Start left the judge inactive.
            jury->gameObject().SetActive(true);
            jury->PlayAnimation(givePointAnimName);
        }
        co_await Engine::WaitForSeconds(PointLandDelay);
        // Fetched after the wait and checked against the index, since the list is a member that a
        // new draw can replace while this routine sleeps.
        const std::vector<int>& points = PointsOf(isThisForMyChar);
        if (PointDisplayer* displayer = pointDisplayer.Get(); displayer && i < points.size()) {
            if (isThisForMyChar)
                displayer->AddMyPoint(points[i]);
            else
                displayer->AddAiPoint(points[i]);
        }
        // The rest of this judge's share after the landing delay: a share of 1 s leaves 0.7 s.
        // With a share below 0.3 s the wait is 0 and a judge still takes the full landing delay.
        co_await Engine::WaitForSeconds(std::clamp(perJudge - PointLandDelay, 0.0f, 10.0f));
    }
    // hideAfter counts from the first card going up, and totalDuration of it has been spent in the
    // loop above.
    co_await Engine::WaitForSeconds(hideAfter - totalDuration);
    for (size_t i = 0; i < juries.size(); ++i) {
        if (Jury* jury = juries[i].Get()) jury->PlayAnimation(hidePointAnimName);
        co_await Engine::WaitForSeconds(JudgeHideInterval);
    }
}

// Walks EmojiOrder and shows the pieces the outfit wears. The recorded choices are matched by
// position, so chosenClothesGoodnessList has to follow the same order: with a dress, hair and
// shoes worn, entries 0, 1 and 2 belong to them in that order.
Engine::Routine JuriesController::ShowEmojisOverTime(Engine::Ref<Models::Outfit> character,
                                                     bool isThisForMyChar) {
    if (!character) co_return;
    // Taken as local copies up front, so the loop does not need the outfit after a wait, when it
    // may be gone.
    const std::vector<ClothingType> types = character->GetCurrentClothingTypes();
    const std::vector<ChoiceCorrectness> goodness = character->chosenClothesGoodnessList;
    const std::string wornAccessory = character->GetWornAccessoryType();
    // Counts the worn pieces that get an emoji; PlaceEmoji needs the total in advance to split
    // them into two columns.
    const int count =
        static_cast<int>(std::count_if(EmojiOrder.begin(), EmojiOrder.end(), [&types](ClothingType type) {
            return std::find(types.begin(), types.end(), type) != types.end();
        }));

    size_t k = 0;
    for (ClothingType type : EmojiOrder) {
        if (std::find(types.begin(), types.end(), type) == types.end()) continue;
        // Fewer choices than worn pieces ends the sequence; the emojis already shown stay.
        if (k >= goodness.size()) {
            Engine::Log::Error("JuriesController: no recorded choice for emoji {} of {}", k + 1, count);
            co_return;
        }
        const auto [playerEmoji, botEmoji] = EmojiPairFor(type, wornAccessory);
        // The outfit is tested again because it may have been destroyed during a wait; the emoji
        // then still animates, but is not placed anew.
        if (Engine::Transform* shown = isThisForMyChar ? playerEmoji : botEmoji; shown && character)
            PlaceEmoji(*shown, *character, static_cast<int>(k), count, isThisForMyChar);
        AnimateEmoji(isThisForMyChar, playerEmoji, botEmoji, goodness[k]);
        ++k;
        // Shoes come last in EmojiOrder, so the routine ends without a needless wait.
        if (type == ClothingType::Shoes) co_return;
        co_await Engine::WaitForSeconds(EmojiInterval);
    }
}

void JuriesController::PlaceEmoji(Engine::Transform& emoji, const Models::Outfit& character, int slot,
                                  int count, bool mine) {
    const Engine::Transform& head =
        character.headTransform ? *character.headTransform : character.transform();
    const Engine::Camera* camera = Engine::Camera::main();
    const glm::vec3 across = camera ? camera->transform().right() : Engine::Vec3Right;
    // An odd piece goes to the left column. With five pieces, slots 0 to 2 take left rows 0 to 2
    // and slots 3 and 4 take right rows 0 and 1; row 1 sits 0.55 - 0.36 = 0.19 above the head.
    const int leftCount = (count + 1) / 2;
    const bool left = slot < leftCount;
    const int row = left ? slot : slot - leftCount;
    const glm::vec3 place = head.position() + across * (left ? -EmojiSideOffset : EmojiSideOffset) +
                            glm::vec3(0.0f, EmojiTopHeight - EmojiRowStep * static_cast<float>(row), 0.0f);
    emoji.SetPosition(place);
    // Placed again (the same piece scored twice), it keeps its turn in the order.
    const auto known =
        std::find_if(emojiPlaces.begin(), emojiPlaces.end(),
                     [&emoji](const EmojiPlace& entry) { return entry.emoji.Get() == &emoji; });
    if (known != emojiPlaces.end())
        known->place = place;
    else
        emojiPlaces.push_back({&emoji, place, mine});
}

void JuriesController::AnimateEmoji(bool isMyChar, Engine::Transform* playerEmojiTransform,
                                    Engine::Transform* botEmojiTransform, ChoiceCorrectness looksGood) {
    Engine::Transform* emoji = isMyChar ? playerEmojiTransform : botEmojiTransform;
    if (!emoji) return;
    if (Engine::SpriteRenderer* face = FaceOf(*emoji))
        face->sprite = looksGood == ChoiceCorrectness::Good ? perfectFace : nullFace;
    // Held as a Ref because the completion callback uses it later and has to notice if the bubble
    // is gone by then.
    Engine::Ref<Engine::Transform> bubble = emoji->childCount() > 0 ? emoji->GetChild(0) : nullptr;
    if (bubble) bubble->localScale = glm::vec3(0.0f);
    emoji->localScale = glm::vec3(0.0f);
    emoji->gameObject().SetActive(true);
    Engine::Tweens::Scale(*emoji, EmojiScale, EmojiGrowDuration).OnComplete([bubble] {
        if (!bubble) return;
        Engine::Tweens::Scale(*bubble, BubblePopScale, BubblePopDuration).OnComplete([] {
            if (HapticManager* haptics = HapticManager::Instance()) haptics->OnEmojiAnimation();
        });
        // Delayed by the length of the pop, so that the two scale tweens on the bubble follow one
        // another.
        Engine::Tweens::Scale(*bubble, 1.0f, BubbleSettleDuration).SetDelay(BubblePopDuration);
    });
}

void JuriesController::HideAllEmojis() {
    for (Engine::Transform* emoji : AllEmojis()) HideEmoji(emoji);
}

// Fades the bubble and the face separately, as each sprite has its own colour; the object stays
// active.
void JuriesController::HideEmoji(Engine::Transform* emojiTransform) {
    if (!emojiTransform) return;
    FadeOut(BubbleOf(*emojiTransform), EmojiFadeDuration);
    FadeOut(FaceOf(*emojiTransform), EmojiFadeDuration);
}

std::pair<Engine::Transform*, Engine::Transform*> JuriesController::EmojiPairFor(
    ClothingType type, const std::string& wornAccessory) const {
    switch (type) {
        case ClothingType::Top:
            return {playerTopHalfEmoji.Get(), botTopHalfEmoji.Get()};
        case ClothingType::Dress:
            return {playerDressEmoji.Get(), botDressEmoji.Get()};
        case ClothingType::Bottom:
            return {playerBottomHalfEmoji.Get(), botBottomHalfEmoji.Get()};
        case ClothingType::Hair:
            return {playerHairEmoji.Get(), botHairEmoji.Get()};
        case ClothingType::Shoes:
            return {playerShoesEmoji.Get(), botShoesEmoji.Get()};
        case ClothingType::Accessories:
            if (wornAccessory == "Hat") return {playerHatEmoji.Get(), botHatEmoji.Get()};
            if (wornAccessory == "Glasses") return {playerGlassesEmoji.Get(), botGlassesEmoji.Get()};
            if (wornAccessory == "Necklace") return {playerNecklaceEmoji.Get(), botNecklaceEmoji.Get()};
            if (wornAccessory == "Gloves") return {playerGlovesEmoji.Get(), botGlovesEmoji.Get()};
            return {playerNecklaceEmoji.Get(), botGlovesEmoji.Get()};
    }
    // Reached by a type with no case above; AnimateEmoji returns at once on the null it gets.
    return {nullptr, nullptr};
}

// LateUpdate and HideAllEmojis work from this list, so a new emoji field must be added here to be
// turned and hidden. Unset entries come out as null and the callers skip them.
std::array<Engine::Transform*, 18> JuriesController::AllEmojis() const {
    return {playerHatEmoji.Get(),    playerGlassesEmoji.Get(),    playerNecklaceEmoji.Get(),
            playerGlovesEmoji.Get(), playerHairEmoji.Get(),       playerTopHalfEmoji.Get(),
            playerDressEmoji.Get(),  playerBottomHalfEmoji.Get(), playerShoesEmoji.Get(),
            botHatEmoji.Get(),       botGlassesEmoji.Get(),       botNecklaceEmoji.Get(),
            botGlovesEmoji.Get(),    botHairEmoji.Get(),          botTopHalfEmoji.Get(),
            botDressEmoji.Get(),     botBottomHalfEmoji.Get(),    botShoesEmoji.Get()};
}

}  // namespace Core::Managers
