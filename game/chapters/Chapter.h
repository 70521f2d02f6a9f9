#pragma once

#include <cstdint>

#include "game/core/Enums.h"

namespace Core::Models {

// Where a level sits in the chapter list; made fresh by ChapterManager::GetChapter for every level.
struct Chapter {
    int32_t chapterId = 1;    // 1-based position in the chapter list
    int32_t currentNode = 1;  // 1-based position of the level in its chapter
    int32_t maxNode = 1;      // levels in the chapter
    Enums::City currentCity = Enums::City::NewYork;
    Enums::City nextCity = Enums::City::NewYork;
    int32_t levelId = 0;  // the level it was made for, not wrapped

    Chapter() = default;
    Chapter(int32_t chapterId, int32_t currentNode, int32_t maxNode)
        : chapterId(chapterId), currentNode(currentNode), maxNode(maxNode) {}

    // The level id of another node of the same chapter, in the same pass of the chapter list.
    int32_t GetStartLevelIdByNode(int32_t node) const { return node + levelId - currentNode; }

    bool operator==(const Chapter&) const = default;
};

}  // namespace Core::Models
