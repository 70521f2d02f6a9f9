#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    object.ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->isActiveAndEnabled()) out.push_back({g, geometry, group});
    });
    for (const Transform* child : object.transform().children())
        Collect(child->gameObject(), geometry, group, out, false);
}

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> registry;
    return registry;
}

// Collect's order backwards: the children last to first, then the object's own graphics last to first.
struct TopmostSearch {
    bool (*accepts)(const void*, const Canvas::Item&);
    const void* context;
    Canvas::Item& found;
    std::vector<Graphic*>& scratch;  // the own graphics of the object being looked at, kept across calls
};

bool FindOwnTopmost(const GameObject& object, const RectGeometry& geometry, const CanvasGroupState& group,
                    TopmostSearch& search) {
    const size_t base = search.scratch.size();
    object.ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->isActiveAndEnabled()) search.scratch.push_back(g);
    });
    bool taken = false;
    for (size_t i = search.scratch.size(); i-- > base;) {
        const Canvas::Item item{search.scratch[i], geometry, group};
        if (search.accepts(search.context, item)) {
            search.found = item;
            taken = true;
            break;
        }
    }
    search.scratch.resize(base);
    return taken;
}

// Whether a group below `object` (active, enabled) starts afresh, ignoring the groups above it.
bool IgnoresParentGroupsBelow(const GameObject& object) {
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        bool fresh = false;
        o.ForEachComponent<CanvasGroup>(
            [&](const CanvasGroup* g) { fresh = fresh || (g->enabled() && g->ignoreParentGroups); });
        if (fresh || IgnoresParentGroupsBelow(o)) return true;
    }
    return false;
}

bool FindTopmost(const GameObject& object, const RectGeometry& parentGeometry,
                 const CanvasGroupState& parentGroup, TopmostSearch& search) {
    if (!object.activeSelf()) return false;
    const CanvasGroupState group = CanvasGroup::Apply(parentGroup, object);
    // Nothing under a group that lets presses through is hit, unless a group further down starts afresh.
    if (!group.blocksRaycasts && !IgnoresParentGroupsBelow(object)) return false;
    RectGeometry geometry = parentGeometry;
    if (const auto* rt = object.GetComponent<RectTransform>()) geometry = rt->ChildGeometry(parentGeometry);
    const auto& children = object.transform().children();
    for (size_t i = children.size(); i-- > 0;)
        if (FindTopmost(children[i]->gameObject(), geometry, group, search)) return true;
    return FindOwnTopmost(object, geometry, group, search);
}

// Counts the graphics Collect lists before `target`; true once it is met.
bool CountBefore(const GameObject& object, const Graphic* target, int& count) {
    if (!object.activeSelf()) return false;
    bool met = false;
    object.ForEachComponent<Graphic>([&](Graphic* g) {
        if (met) return;
        if (g == target)
            met = true;
        else if (g->isActiveAndEnabled())
            ++count;
    });
    if (met) return true;
    for (const Transform* child : object.transform().children())
        if (CountBefore(child->gameObject(), target, count)) return true;
    return false;
}

// The layout controllers, and every object on the way from one of them up to its root: the walk below
// only goes down branches that hold a controller. A handful of each, kept sorted for lookups and reused
// from call to call.
struct LayoutWork {
    struct Entry {
        const Component* component;
        ILayoutController* controller;
        bool enabled;  // live when the pass began
        bool operator<(const Entry& other) const { return component < other.component; }
    };
    std::vector<Entry> controllers;
    std::vector<const GameObject*> branches;

    void Clear() { controllers.clear(), branches.clear(); }
    void Sort() {
        std::sort(controllers.begin(), controllers.end());
        std::sort(branches.begin(), branches.end());
        branches.erase(std::unique(branches.begin(), branches.end()), branches.end());
    }
    bool OnBranch(const GameObject* object) const {
        return std::binary_search(branches.begin(), branches.end(), object);
    }
    const Entry* EntryOf(const Component* c) const {
        auto it =
            std::lower_bound(controllers.begin(), controllers.end(), c,
                             [](const Entry& entry, const Component* key) { return entry.component < key; });
        return it != controllers.end() && it->component == c ? &*it : nullptr;
    }
};

// Runs the controllers that are live now and were when the pass began, parents first; with `order`, also
// lists every controller met (live or not) in the order the walk met it.
void RunLayouts(GameObject& object, const LayoutWork& work, std::vector<LayoutWork::Entry>* order) {
    if (!object.activeSelf() || !work.OnBranch(&object)) return;
    // Index loop: a controller may add components while we walk.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        const LayoutWork::Entry* entry = work.EntryOf(c);
        if (!entry) continue;
        if (order) order->push_back(*entry);
        if (entry->enabled && c->isActiveAndEnabled()) entry->controller->ApplyLayout();
    }
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) RunLayouts(children[i]->gameObject(), work, order);
}

// What the walk's order depends on besides the tree's shape (GameObject::StructureVersion): which canvases
// are root canvases and in what order they come.
struct CanvasState {
    const Canvas* canvas;
    bool live, destroyRequested;
    int sortingOrder;
    bool operator==(const CanvasState&) const = default;
};

// The order of the last full walk, replayed while the tree keeps its shape: layouts run every frame and
// before every press, and the walk over the canvases cost more than the layouts themselves. Layout
// controllers only move and size rects, so running them never changes the order.
struct LayoutOrder {
    bool valid = false;
    uint64_t structureVersion = 0;
    size_t controllerCount = 0;
    std::vector<CanvasState> canvases;
    std::vector<LayoutWork::Entry> entries;
};

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& registry = Registry();
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::Awake() {
    RectTransform::Require(gameObject());
}

float Canvas::scaleFactor() const {
    const ScaleInputs inputs{uiScaleMode,         screenMatchMode, referenceResolution, matchWidthOrHeight,
                             constantScaleFactor, Screen::width(), Screen::height()};
    if (scaleFactor_ > 0.0f && inputs == scaleInputs_) return scaleFactor_;
    scaleInputs_ = inputs;
    scaleFactor_ = ComputeScaleFactor();
    return scaleFactor_;
}

float Canvas::ComputeScaleFactor() const {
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

RectGeometry Canvas::ContentGeometry() const {
    RectGeometry g = RootGeometry();
    if (contentAnchorMin == glm::vec2(0.0f) && contentAnchorMax == glm::vec2(1.0f)) return g;
    const auto* rt = GetComponent<RectTransform>();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 sz = size(), content = sz * (contentAnchorMax - contentAnchorMin);
    g.rect = {-pivot.x * content.x, -pivot.y * content.y, content.x, content.y};
    g.origin = contentAnchorMin * sz + pivot * content;
    return g;
}

void Canvas::CollectGraphics(std::vector<Item>& out) const {
    const GameObject& root = gameObject();
    if (!root.activeSelf()) return;
    const CanvasGroupState group = CanvasGroup::Apply({}, root);
    const RectGeometry rootGeometry = RootGeometry();
    root.ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->isActiveAndEnabled()) out.push_back({g, rootGeometry, group});
    });
    const RectGeometry content = ContentGeometry();
    for (const Transform* child : root.transform().children())
        Collect(child->gameObject(), content, group, out, false);
}

bool Canvas::FindTopmostGraphic(bool (*accepts)(const void*, const Item&), const void* context, Item& found,
                                int* depth) const {
    const GameObject& root = gameObject();
    if (!root.activeSelf()) return false;
    static std::vector<Graphic*> scratch;  // nothing below calls back into a search
    scratch.clear();
    TopmostSearch search{accepts, context, found, scratch};
    const CanvasGroupState group = CanvasGroup::Apply({}, root);
    const RectGeometry content = ContentGeometry();
    const auto& children = root.transform().children();
    bool taken = false;
    for (size_t i = children.size(); i-- > 0 && !taken;)
        taken = FindTopmost(children[i]->gameObject(), content, group, search);
    if (!taken) taken = FindOwnTopmost(root, RootGeometry(), group, search);
    if (!taken) return false;
    if (depth) {
        *depth = 0;
        CountBefore(root, found.graphic, *depth);
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    if (!World::HasCurrent()) return out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy() &&
            c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    static LayoutWork reused;
    static LayoutOrder order;
    static std::vector<CanvasState> canvasesNow;
    static bool running = false;
    if (running) {
        // A layout that asks for layouts gets its own lists and a plain walk.
        LayoutWork fresh;
        for (ILayoutController* controller : ILayoutController::All()) {
            Component* c = controller->AsComponent();
            if (!c || !c->isActiveAndEnabled()) continue;
            fresh.controllers.push_back({c, controller, true});
            for (const Transform* t = &c->transform(); t; t = t->parent())
                fresh.branches.push_back(&t->gameObject());
        }
        if (fresh.controllers.empty()) return;
        fresh.Sort();
        for (Canvas* c : RootCanvases()) RunLayouts(c->gameObject(), fresh, nullptr);
        return;
    }

    const auto& controllers = ILayoutController::All();
    canvasesNow.clear();
    for (const Canvas* c : Registry())
        canvasesNow.push_back({c, c->isActiveAndEnabled(), c->IsDestroyRequested(), c->sortingOrder});
    const uint64_t version = GameObject::StructureVersion();
    running = true;
    if (order.valid && order.structureVersion == version && order.controllerCount == controllers.size() &&
        order.canvases == canvasesNow) {
        for (const LayoutWork::Entry& entry : order.entries)
            if (entry.component->isActiveAndEnabled()) entry.controller->ApplyLayout();
        running = false;
        return;
    }

    // The full walk, over every branch holding a controller, so that one switched on later is in the order.
    LayoutWork& work = reused;
    work.Clear();
    for (ILayoutController* controller : controllers) {
        Component* c = controller->AsComponent();
        if (!c) continue;
        work.controllers.push_back({c, controller, c->isActiveAndEnabled()});
        for (const Transform* t = &c->transform(); t; t = t->parent())
            work.branches.push_back(&t->gameObject());
    }
    work.Sort();
    order.entries.clear();
    if (!work.controllers.empty())
        for (Canvas* c : RootCanvases()) RunLayouts(c->gameObject(), work, &order.entries);
    // A pass that changed the tree (a controller adding its rect transform) is not replayed.
    order.valid = GameObject::StructureVersion() == version;
    order.structureVersion = version;
    order.controllerCount = controllers.size();
    order.canvases = canvasesNow;
    running = false;
}

}  // namespace Engine
