/*
 * Maps an ever-growing level id onto a repeating list of chapters. GetChapter wraps the id into
 * one pass of the list, GetChapterId walks the chapter lengths to find chapter and node, and
 * CityOfChapter supplies this city and the next. Awake keeps one instance alive across scene
 * loads.
 */
#include "game/chapters/ChapterManager.h"

#include <numeric>

#include "game/presentation/Printer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Core::Managers {

void ChapterManager::Awake() {
    if (ChapterManager* existing = instance_.Get(); existing && existing != this) {
        // A second manager destroys its own object and returns before touching instance_, so the
        // first stays registered.
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    Engine::DontDestroyOnLoad(&gameObject());
    if (cities.size() < chapterDurations.size())
        Engine::Log::Error(
            "ChapterManager '{}': {} chapterDurations but only {} cities; every chapter needs a city",
            gameObject().name, chapterDurations.size(), cities.size());
}

int ChapterManager::TotalLevelsForAllChapters() const {
    return std::accumulate(chapterDurations.begin(), chapterDurations.end(), 0);
}

void ChapterManager::Initialize(Interfaces::IChapterUi* api) {
    // A null api clears the stored map without an error.
    chapterUiApi = dynamic_cast<Engine::Object*>(api);
    if (api && !chapterUiApi) Engine::Log::Error("ChapterManager: the chapter map must be a scene component");
}

Interfaces::IChapterUi* ChapterManager::ChapterUiApi() const {
    return dynamic_cast<Interfaces::IChapterUi*>(chapterUiApi.Get());
}

Models::Chapter ChapterManager::GetChapterId(int levelId, const std::vector<int>& durations) {
    int before = 0;
    for (size_t i = 0; i < durations.size(); ++i) {
        // With the default lengths, level 12 fails against 5 and 11, then passes against 18 with
        // before at 11: chapter 3, node 1 of 7.
        if (before + durations[i] >= levelId)
            return Models::Chapter(static_cast<int>(i) + 1, levelId - before, durations[i]);
        before += durations[i];
    }
    OVRA::Utils::Printer::Print("Something wrong with chapter id", OVRA::Utils::PrintColor::Red);
    return Models::Chapter(1, 1, 1);
}

Models::Chapter ChapterManager::GetChapter(int levelId) const {
    const int total = TotalLevelsForAllChapters();
    // Ids count from 1, hence the shift around the modulo: with 62 levels, 62 stays 62 and 63
    // becomes 1. An empty list must skip the modulo by zero.
    const int wrapped = total == 0 ? levelId : ((levelId - 1) % total) + 1;
    Models::Chapter chapter = GetChapterId(wrapped, chapterDurations);
    // Callers get the real id back, not the wrapped one.
    chapter.levelId = levelId;
    chapter.currentCity = CityOfChapter(chapter.chapterId);
    const bool last = chapter.chapterId == static_cast<int>(cities.size());
    chapter.nextCity = CityOfChapter(last ? 1 : chapter.chapterId + 1);
    return chapter;
}

Enums::City ChapterManager::CityOfChapter(int chapterId) const {
    if (chapterId >= 1 && chapterId <= static_cast<int>(cities.size()))
        return cities[static_cast<size_t>(chapterId - 1)];
    // Scene data without a city for this chapter; already reported on wake.
    Engine::Log::Error("ChapterManager: no city for chapter {}", chapterId);
    return cities.empty() ? Enums::City::NewYork : cities.front();
}

}  // namespace Core::Managers
