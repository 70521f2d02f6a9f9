#pragma once

#include "platform/core/Component.h"

namespace Engine {

// Overrides the sizes a layout group reads from a child; negative values mean "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;  // the group leaves this child alone and gives it no room
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;  // share of leftover room, relative to siblings
};

}  // namespace Engine
