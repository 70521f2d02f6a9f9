#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned rectangle, y up: (x, y) is the lower-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect MinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside, so a press on a shared border hits the upper element.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Point at normalized (0..1) coordinates inside the rect.
    glm::vec2 PointAt(glm::vec2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
    bool operator==(const UiRect&) const = default;
};

// Padding inside a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace Engine
