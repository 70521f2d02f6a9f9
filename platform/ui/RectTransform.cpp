/*
 * Works out where a rect transform lies on its canvas from anchors, pivot, offsets and scale.
 * Nothing is cached: geometry() climbs to the topmost canvas and applies ChildGeometry back down
 * on each call. Rects, corners and hit tests derive from that result in canvas units, and the
 * screen versions multiply it by the root canvas's scale factor.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace Engine {

glm::vec2 RectGeometry::ToLocal(glm::vec2 canvasPoint) const {
    glm::vec2 d = canvasPoint - origin;
    // An axis scaled to 0 has no inverse, so its coordinate is given as 0.
    return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

UiRect RectGeometry::CanvasRect() const {
    glm::vec2 a = ToCanvas(rect.min());
    glm::vec2 b = ToCanvas(rect.max());
    // A negative scale swaps the corners, so they are sorted again.
    return UiRect::MinMax(glm::min(a, b), glm::max(a, b));
}

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = World::Current().CreateGameObject(std::move(name), parent);
    return *object->AddComponent<RectTransform>();
}

const RectTransform* RectTransform::parentRectTransform() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (auto* rt = p->gameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

RectGeometry RectTransform::ChildGeometry(const RectGeometry& parent) const {
    const UiRect& pr = parent.rect;
    // The rect is relative to the pivot, which sits at its origin. In a parent 800 wide, anchors 0
    // to 1 and sizeDelta -20 give width 780; a pivot of 0.5 puts x at -390.
    glm::vec2 size = pr.size() * (anchorMax - anchorMin) + sizeDelta;
    RectGeometry g;
    g.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    glm::vec2 anchorRef = pr.PointAt(anchorMin + (anchorMax - anchorMin) * pivot);
    glm::vec2 local = anchorRef + anchoredPosition + glm::vec2(transform().localPosition);
    g.origin = parent.ToCanvas(local);
    g.scale = parent.scale * glm::vec2(transform().localScale);
    return g;
}

RectGeometry RectTransform::geometry() const {
    // One walk up: the rect transforms from this one to the top, and the topmost canvas (the root one; a
    // canvas with another above it places like any element). The placing then runs top-down, the same steps
    // in the same order as asking each parent for its geometry, without asking every level again who is root.
    constexpr size_t Inline = 32;
    std::array<const RectTransform*, Inline> inlineChain;
    std::vector<const RectTransform*> deepChain;
    size_t count = 0;
    size_t rootIndex = SIZE_MAX;  // index in the chain of the rect transform holding the root canvas
    const Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        const RectTransform* rt = t == &transform() ? this : object.GetComponent<RectTransform>();
        // Overwritten at each canvas met, so the topmost one wins. If its object has no rect
        // transform, rootIndex goes back to SIZE_MAX and placing starts from a default geometry.
        if (const Canvas* c = object.GetComponent<Canvas>()) root = c, rootIndex = rt ? count : SIZE_MAX;
        if (!rt) continue;
        if (count < Inline) {
            inlineChain[count] = rt;
        } else {
            // The 33rd entry moves the chain to the vector, first copying the 32 inline ones so it
            // stays contiguous.
            if (deepChain.empty()) deepChain.assign(inlineChain.begin(), inlineChain.end());
            deepChain.push_back(rt);
        }
        ++count;
    }
    const RectTransform* const* chain = deepChain.empty() ? inlineChain.data() : deepChain.data();
    // This is the root canvas itself; elements below it start from ContentGeometry instead.
    if (rootIndex == 0) return root->RootGeometry();
    size_t top = count;  // the chain above this index is not placed by it
    RectGeometry g{};
    if (rootIndex != SIZE_MAX) {
        g = root->ContentGeometry();
        top = rootIndex;
    }
    // With the root canvas at index 2 this places 1, then 0, since a step needs its parent's
    // result.
    for (size_t i = top; i-- > 0;) g = chain[i]->ChildGeometry(g);
    return g;
}

UiRect RectTransform::rect() const {
    return geometry().rect;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    // Corners start at the lower left and run clockwise while the scales are positive.
    RectGeometry g = geometry();
    const UiRect& r = g.rect;
    return {g.ToCanvas({r.xMin(), r.yMin()}), g.ToCanvas({r.xMin(), r.yMax()}),
            g.ToCanvas({r.xMax(), r.yMax()}), g.ToCanvas({r.xMax(), r.yMin()})};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    auto corners = GetWorldCorners();
    const float s = canvasScaleFactor();
    for (auto& c : corners) c *= s;
    return corners;
}

UiRect RectTransform::canvasRect() const {
    return geometry().CanvasRect();
}

UiRect RectTransform::screenRect() const {
    UiRect r = canvasRect();
    const float s = canvasScaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

glm::vec2 RectTransform::ScreenCenter() const {
    return screenRect().center();
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return screenRect().Contains(screenPoint);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRectTransform();
    glm::vec2 parentSize = parent ? parent->rect().size() : glm::vec2(0.0f);
    if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return;  // the screen sizes a root canvas
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // The anchors already give part of the size: in a parent 800 wide, 0.25 to 0.75 spans 400, so
    // a size of 500 needs sizeDelta 100. Without a parent rect the whole size goes there.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

// Pivot, local position and scale keep their values, so the rect covers the parent exactly only
// with no local offset and a scale of 1.
void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

Canvas* RectTransform::canvas() const {
    // Climbs past nested canvases to end at the same root geometry() uses, so positions and scale
    // factor belong together.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::canvasScaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

}  // namespace Engine
