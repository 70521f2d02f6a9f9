#pragma once

#include <string>
#include <vector>

#include "game/chapters/IChapterUi.h"
#include "game/flow/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Core::Ui {

// The chapter strip on the main menu: the chapter's number and city, and one node per level of the chapter
// numbered with the real level ids (won levels filled, the current one highlighted). It fades in with each
// level load and out when the level starts. Crowns, the crown animation and the next city's picture come
// with the chapter map work.
class ChapterUi : public Engine::Component, public Interfaces::IChapterUi {
public:
    static constexpr float FadeDuration = 0.25f;
    static constexpr Engine::Color PassedColor{250 / 255.0f, 185 / 255.0f, 35 / 255.0f, 1.0f};
    static constexpr Engine::Color CurrentColor{1.0f, 0.31f, 0.60f, 1.0f};
    static constexpr Engine::Color NextColor{0.85f, 0.80f, 1.0f, 1.0f};  // soft lilac: still to play

    // Scene data.
    Engine::Ref<Engine::CanvasGroup> containerCanvasGroup;
    Engine::Ref<Engine::Text> titleText;
    // Node widgets in order, node 1 first; at least as many as the longest chapter. Each has its level
    // number as a text child.
    std::vector<Engine::Ref<Engine::Image>> chapterItems;

    void Awake() override;

    void Initialize(Models::Chapter chapter) override;
    void Enable(bool animated) override;
    void Disable(bool animated) override;
    void Reset();

    static std::string CityDisplayName(Enums::City city);
    // The state a node shows for the chapter: passed, current or next (RecentlyCompleted is for the
    // crown animation, which this strip does not play yet).
    static Enums::ChapterItemType NodeType(int node, int currentNode);

private:
    Engine::Tween fadeTween;
};

}  // namespace Core::Ui
