/*
 * Lays children out in equal cells inside the padded rect. The constraint first gives a column and
 * row count, which is then cut down to the cells the children really fill; that smaller block is
 * aligned as a whole, and each child's index is turned into a cell and handed to Place.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Engine {

void GridLayoutGroup::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    // Kept from layout to layout (layouts run every frame); Place never runs another layout.
    static std::vector<RectTransform*> children;
    LayoutChildren(children);
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const UiRect rect = self->rect();
    const glm::vec2 inner(rect.width - padding.horizontal(), rect.height - padding.vertical());
    const glm::vec2 step = cellSize + spacing;
    // The last cell needs no gap after it, so one gap is added to the room: 320 wide with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from dropping a cell
    // that fits exactly.
    auto fitting = [](float room, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };

    int columns = 1, rows = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            // Division rounded up: 7 children in 3 columns need 3 rows. The floor of 1 on columns
            // keeps a zero count from dividing by zero.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                columns = fitting(inner.x, cellSize.x, spacing.x);
                rows = (n + columns - 1) / columns;
            } else {
                rows = fitting(inner.y, cellSize.y, spacing.y);
                columns = (n + rows - 1) / rows;
            }
            break;
    }
    // A part-filled grid is as big as the cells it uses, so alignment centres what is there.
    int usedColumns, usedRows;
    if (startAxis == Axis::Horizontal) {
        // With 3 children and 4 fixed columns this gives 3 columns and 1 row. The clamps need n to
        // be at least 1, which the early return ensures.
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, (n + usedColumns - 1) / usedColumns);
    } else {
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, (n + usedRows - 1) / usedRows);
    }
    const glm::vec2 required(static_cast<float>(usedColumns) * step.x - spacing.x,
                             static_cast<float>(usedRows) * step.y - spacing.y);
    const glm::vec2 origin(padding.left + (inner.x - required.x) * AlignmentFraction(childAlignment, 0),
                           padding.top + (inner.y - required.y) * AlignmentFraction(childAlignment, 1));
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    // Corners mirror within the used cells: in 3 columns filled by rows, child 5 is at x 2, y 1,
    // and starting from the right moves it to x 0.
    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % usedColumns : i / usedRows;
        int y = startAxis == Axis::Horizontal ? i / usedColumns : i % usedRows;
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        Place(*children[static_cast<size_t>(i)],
              origin + glm::vec2(static_cast<float>(x) * step.x, static_cast<float>(y) * step.y), cellSize);
    }
}

}  // namespace Engine
