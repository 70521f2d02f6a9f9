#pragma once

#include <vector>

#include "game/chapters/Chapter.h"
#include "game/chapters/IChapterUi.h"
#include "game/core/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Core::Managers {

// Turns a level id into its chapter. Holds no progress: the chapter follows from the level id alone, and
// the chapter list repeats while level ids keep growing.
class ChapterManager : public Engine::Component {
public:
    // Scene data: one city and one length per chapter, in chapter order. The defaults are the game's
    // chapter list; a scene may set its own.
    std::vector<Enums::City> cities{Enums::City::NewYork, Enums::City::Milan,    Enums::City::Paris,
                                    Enums::City::London,  Enums::City::Rome,     Enums::City::Tokyo,
                                    Enums::City::Moscow,  Enums::City::Barcelona};
    std::vector<int> chapterDurations{5, 6, 7, 8, 8, 9, 9, 10};

    static ChapterManager* Instance() { return instance_.Get(); }

    void Awake() override;

    int TotalLevelsForAllChapters() const;
    // Stores the chapter map; it must be a scene component (it is held weakly, like every scene reference).
    void Initialize(Interfaces::IChapterUi* chapterUiApi);
    Interfaces::IChapterUi* ChapterUiApi() const;

    Models::Chapter GetChapter(int levelId) const;
    // Chapter, node and length of a level id within one pass of the list; (1, 1, 1) when no chapter
    // reaches it.
    static Models::Chapter GetChapterId(int levelId, const std::vector<int>& chapterDurations);

private:
    Enums::City CityOfChapter(int chapterId) const;

    static inline Engine::Ref<ChapterManager> instance_;
    Engine::Ref<Engine::Object> chapterUiApi;
};

}  // namespace Core::Managers
