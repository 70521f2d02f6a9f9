#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace Engine
