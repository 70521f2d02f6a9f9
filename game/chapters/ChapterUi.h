#pragma once

#include <string>
#include <vector>

#include "game/chapters/CitySpriteSet.h"
#include "game/chapters/IChapterUi.h"
#include "game/core/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Core::Ui {

class ChapterItemUi;

// The chapter strip on the main menu: one node per level of the current chapter, numbered with the real
// level ids, crowns on the levels won in this chapter, the current node highlighted and the next chapter's
// city at the end. It fades in with each level load and out when the level starts.
class ChapterUi : public Engine::Component, public Interfaces::IChapterUi {
public:
    static constexpr float FadeDuration = 0.25f;

    // Scene data.
    // Node widgets in order, node 1 first; at least as many as the longest chapter.
    std::vector<Engine::Ref<ChapterItemUi>> chapterItems;
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::CanvasGroup> containerCanvasGroup;
    Engine::Ref<Engine::Image> nextChapterImage;
    std::vector<Models::CitySpriteSet> citySpriteSets;
    // The chapter's number and city over the nodes, and the next city's name under its picture; optional.
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> nextChapterText;

    void Awake() override;
    void OnDisable() override;

    void Initialize(Models::Chapter chapter) override;
    void Enable(bool animated) override;
    void Disable(bool animated) override;
    void Reset();
    void SetNextChapterSprite(Enums::City city);

    static std::string CityDisplayName(Enums::City city);
    // The state node `node` shows while `currentNode` is the level to play.
    static Enums::ChapterItemType NodeType(int node, int currentNode);

private:
    void FadeTo(float alpha, float duration, Engine::Ease ease, bool resetAtEnd);

    Engine::Tween fadeTween;
};

}  // namespace Core::Ui
