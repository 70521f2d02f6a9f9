#pragma once

#include <glm/glm.hpp>

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Children in equal cells, filled row by row (or column by column) from startCorner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
};

}  // namespace Engine
