#pragma once

#include <string>

#include "game/core/ConceptType.h"

namespace Core::Interfaces {

// The concept title card as the game manager and the runway see it.
class IConceptUi {
public:
    virtual ~IConceptUi() = default;

    virtual void Initialize(std::string type, ConceptType conceptType) = 0;
    virtual void MoveToCenter(bool animated) = 0;
    virtual void MoveToTop(bool animated, bool delay) = 0;
    virtual void FadeIn(bool animated) = 0;
    virtual void FadeOut(bool animated) = 0;
};

}  // namespace Core::Interfaces
