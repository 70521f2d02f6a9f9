/*
 * Fills the chapter strip from a Chapter and fades it in and out. Initialize writes the title, the
 * next city and the state of each node, then starts the fade-in. Enable and Disable both go
 * through FadeTo, which owns the single fadeTween, so a new fade replaces the running one. Fading
 * out ends in Reset, which also resets the node widgets.
 */
#include "game/chapters/ChapterUi.h"

#include "game/chapters/ChapterItemUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

using Enums::ChapterItemType;
using Enums::City;

void ChapterUi::Awake() {
    // Hidden before the first frame; the first level load fades it in.
    Disable(false);
}

void ChapterUi::OnDisable() {
    Reset();
}

std::string ChapterUi::CityDisplayName(City city) {
    switch (city) {
        case City::NewYork:
            return Engine::StringTable::Get("city.NewYork");
        case City::Milan:
            return Engine::StringTable::Get("city.Milan");
        case City::Paris:
            return Engine::StringTable::Get("city.Paris");
        case City::London:
            return Engine::StringTable::Get("city.London");
        case City::Rome:
            return Engine::StringTable::Get("city.Rome");
        case City::Tokyo:
            return Engine::StringTable::Get("city.Tokyo");
        case City::Moscow:
            return Engine::StringTable::Get("city.Moscow");
        case City::Barcelona:
            return Engine::StringTable::Get("city.Barcelona");
    }
    // Reached only by a value outside the enumeration, which gives an empty name.
    return {};
}

// With currentNode 4, nodes 1 and 2 are Passed, 3 is RecentlyCompleted, 4 is Current and 5 onwards
// are Next. With currentNode 1 no node counts as completed.
ChapterItemType ChapterUi::NodeType(int node, int currentNode) {
    if (node < currentNode)
        return node == currentNode - 1 ? ChapterItemType::RecentlyCompleted : ChapterItemType::Passed;
    return node == currentNode ? ChapterItemType::Current : ChapterItemType::Next;
}

void ChapterUi::SetNextChapterSprite(City city) {
    if (nextChapterText) nextChapterText->text = CityDisplayName(city);
    // A city without a set leaves the previous picture in place.
    if (!nextChapterImage) return;
    // With several sets for a city, the last one wins.
    for (const Models::CitySpriteSet& set : citySpriteSets)
        if (set.city == city) nextChapterImage->sprite = set.sprite;
}

void ChapterUi::Initialize(Models::Chapter chapter) {
    if (titleText)
        titleText->text = Engine::StringTable::Format(
            "chapter.title", {std::to_string(chapter.chapterId), CityDisplayName(chapter.currentCity)});
    SetNextChapterSprite(chapter.nextCity);
    for (size_t i = 0; i < chapterItems.size(); ++i) {
        ChapterItemUi* item = chapterItems[i].Get();
        // An empty slot is skipped but still uses up its node number, since numbers come from the
        // position in the list.
        if (!item) continue;
        const int node = static_cast<int>(i) + 1;
        // Widgets beyond the chapter's length are switched off: for a chapter of 5 with node 2
        // current, widgets 6 and up are hidden.
        const bool shown = node <= chapter.currentNode || node <= chapter.maxNode;
        item->gameObject().SetActive(shown);
        if (shown) item->SetUi(NodeType(node, chapter.currentNode), chapter.GetStartLevelIdByNode(node));
    }
    Enable(true);
}

void ChapterUi::FadeTo(float alpha, float duration, Engine::Ease ease, bool resetAtEnd) {
    fadeTween.Kill();
    Engine::Ref<Engine::CanvasGroup> group = containerCanvasGroup;
    if (!group) return;
    // Not animated: at once, not a frame later.
    if (duration <= 0.0f) {
        group->alpha = alpha;
        if (resetAtEnd) Reset();
        return;
    }
    // The tween can outlive this component, so the callback holds a Ref and tests it before
    // calling Reset.
    Engine::Ref<ChapterUi> self = this;
    fadeTween =
        Engine::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration)
            .SetEase(ease)
            .OnComplete([self, resetAtEnd] {
                if (self && resetAtEnd) self->Reset();
            });
}

void ChapterUi::Enable(bool animated) {
    FadeTo(1.0f, animated ? FadeDuration : 0.0f, Engine::Ease::OutSine, false);
}

// The nodes are reset only once the strip has reached alpha 0, so they do not change while still
// visible.
void ChapterUi::Disable(bool animated) {
    FadeTo(0.0f, animated ? FadeDuration : 0.0f, Engine::Ease::InSine, true);
}

void ChapterUi::Reset() {
    fadeTween.Kill();
    for (const Engine::Ref<ChapterItemUi>& item : chapterItems)
        if (item) item->Reset();
}

}  // namespace Core::Ui
