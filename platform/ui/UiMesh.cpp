/*
 * Collects a graphic's geometry as a flat vertex list, three per triangle, and can sum the area it
 * covers.
 */
#include "platform/ui/UiMesh.h"

#include <cmath>

namespace Engine {

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void UiMesh::AddQuad(const UiRect& r, const glm::vec4& uv, const Color& color, const Color& outline) {
    // An empty rectangle adds no vertices, so a mesh can stay empty.
    if (r.width == 0.0f || r.height == 0.0f) return;
    const glm::vec4 c = color.ToVec4(), o = outline.ToVec4();
    const UiVertex bl{{r.xMin(), r.yMin()}, {uv.x, uv.w}, c, o};
    const UiVertex tl{{r.xMin(), r.yMax()}, {uv.x, uv.y}, c, o};
    const UiVertex tr{{r.xMax(), r.yMax()}, {uv.z, uv.y}, c, o};
    const UiVertex br{{r.xMax(), r.yMin()}, {uv.z, uv.w}, c, o};
    AddTriangle(bl, tl, tr);
    AddTriangle(tr, br, bl);
}

float UiMesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
        // Half the cross product of two edges; the absolute value makes winding irrelevant. A 4x2
        // quad gives 4 + 4 = 8.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace Engine
