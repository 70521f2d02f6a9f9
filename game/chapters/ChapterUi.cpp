#include "game/chapters/ChapterUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

using Enums::ChapterItemType;
using Enums::City;

void ChapterUi::Awake() {
    // Hidden before the first frame; the first level load fades it in.
    if (containerCanvasGroup) containerCanvasGroup->alpha = 0.0f;
}

std::string ChapterUi::CityDisplayName(City city) {
    switch (city) {
        case City::NewYork:
            return "NEW YORK";
        case City::Milan:
            return "MILAN";
        case City::Paris:
            return "PARIS";
        case City::London:
            return "LONDON";
        case City::Rome:
            return "ROME";
        case City::Tokyo:
            return "TOKYO";
        case City::Moscow:
            return "MOSCOW";
        case City::Barcelona:
            return "BARCELONA";
    }
    return {};
}

ChapterItemType ChapterUi::NodeType(int node, int currentNode) {
    if (node < currentNode) return ChapterItemType::Passed;
    return node == currentNode ? ChapterItemType::Current : ChapterItemType::Next;
}

void ChapterUi::Initialize(Models::Chapter chapter) {
    if (titleText)
        titleText->text =
            "CHAPTER " + std::to_string(chapter.chapterId) + " · " + CityDisplayName(chapter.currentCity);
    for (size_t i = 0; i < chapterItems.size(); ++i) {
        Engine::Image* item = chapterItems[i].Get();
        if (!item) continue;
        const int node = static_cast<int>(i) + 1;
        const bool shown = node <= chapter.maxNode;
        item->gameObject().SetActive(shown);
        if (!shown) continue;
        const ChapterItemType type = NodeType(node, chapter.currentNode);
        item->color = type == ChapterItemType::Passed    ? PassedColor
                      : type == ChapterItemType::Current ? CurrentColor
                                                         : NextColor;
        item->transform().localScale = glm::vec3(type == ChapterItemType::Current ? 1.25f : 1.0f);
        if (auto* idText = item->gameObject().GetComponentInChildren<Engine::Text>(true))
            idText->text = std::to_string(chapter.GetStartLevelIdByNode(node));
    }
    Enable(true);
}

void ChapterUi::Enable(bool animated) {
    fadeTween.Kill();
    Engine::Ref<Engine::CanvasGroup> group = containerCanvasGroup;
    if (!group) return;
    fadeTween = Engine::Tweens::To(
                    group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                    animated ? FadeDuration : 0.0f)
                    .SetEase(Engine::Ease::OutSine);
}

void ChapterUi::Disable(bool animated) {
    fadeTween.Kill();
    Engine::Ref<Engine::CanvasGroup> group = containerCanvasGroup;
    if (!group) return;
    Engine::Ref<ChapterUi> self = this;
    fadeTween = Engine::Tweens::To(
                    group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
                    animated ? FadeDuration : 0.0f)
                    .SetEase(Engine::Ease::InSine)
                    .OnComplete([self] {
                        if (self) self->Reset();
                    });
}

void ChapterUi::Reset() {
    fadeTween.Kill();
}

}  // namespace Core::Ui
