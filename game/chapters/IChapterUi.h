#pragma once

#include "game/chapters/Chapter.h"

namespace Core::Interfaces {

// The chapter map as the game manager and the chapter manager see it.
class IChapterUi {
public:
    virtual ~IChapterUi() = default;

    virtual void Initialize(Models::Chapter chapter) = 0;
    virtual void Enable(bool animated) = 0;
    virtual void Disable(bool animated) = 0;
};

}  // namespace Core::Interfaces
