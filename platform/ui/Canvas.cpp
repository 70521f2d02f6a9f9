#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutController.h"

namespace Engine {

namespace {

void Collect(const GameObject& object, const RectGeometry& parentGeometry,
             const CanvasGroupState& parentGroup, std::vector<Canvas::Item>& out, bool isRoot) {
    if (!object.activeSelf()) return;
    RectGeometry geometry = parentGeometry;
    if (!isRoot)
        if (const auto* rt = object.GetComponent<RectTransform>())
            geometry = rt->ChildGeometry(parentGeometry);
    CanvasGroupState group = CanvasGroup::Apply(parentGroup, object);
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, geometry, group});
    for (const Transform* child : object.transform().children())
        Collect(child->gameObject(), geometry, group, out, false);
}

void RunLayouts(GameObject& object) {
    if (!object.activeSelf()) return;
    // Index loop: a controller may add components while we walk.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) controller->ApplyLayout();
    }
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) RunLayouts(children[i]->gameObject());
}

}  // namespace

void Canvas::Awake() {
    RectTransform::Require(gameObject());
}

float Canvas::scaleFactor() const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : sw;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : sh;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sw / rw, sh / rh);
        case ScreenMatchMode::Shrink:
            return std::max(sw / rw, sh / rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps 2x-wide and 2x-tall screens symmetric around match 0.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(sw / rw);
    const float logHeight = std::log2(sh / rh);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    return screenPoint / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

UiRect Canvas::SafeAreaRect() const {
    const glm::vec4 area = Screen::safeArea();
    const float s = scaleFactor();
    return {area.x / s, area.y / s, area.z / s, area.w / s};
}

RectGeometry Canvas::RootGeometry() const {
    const auto* rt = GetComponent<RectTransform>();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 sz = size();
    RectGeometry g;
    g.rect = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
    g.origin = pivot * sz;
    return g;
}

void Canvas::CollectGraphics(std::vector<Item>& out) const {
    Collect(gameObject(), RootGeometry(), {}, out, true);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    if (!World::HasCurrent()) return out;
    for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) RunLayouts(c->gameObject());
}

}  // namespace Engine
