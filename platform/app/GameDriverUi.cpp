/*
 * Finds where a UI element lies on screen and tells whether a press there reaches it. LocatePress
 * checks the object and gives its centre. The tap and drag hooks press at a point, run frames and
 * read the event system's record, while ProbePress builds a like record from a raycast without
 * injecting input. Judge decides for both: an empty text means success, anything else says what
 * got in the way.
 */
#include "platform/app/GameDriverUi.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Engine {

namespace {

std::string PathOf(const GameObject* object) {
    std::string path;
    // Climbs to the root, putting each name in front: Label, then Button/Label, then
    // Canvas/Button/Label. A null object gives an empty path.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    return path;
}

bool InSubtree(const GameObject* object, const GameObject& root) {
    return object && object->transform().IsChildOf(root.transform());
}

// Where the press would be taken if it landed on the target itself.
GameObject* HandlerFor(GameObject& target) {
    // The nearest object wins, so a label without a handler of its own inside a button yields the
    // button. Disabled components are passed over.
    for (Transform* t = &target.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() &&
                (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IPointerClickHandler*>(c.get())))
                return &t->gameObject();
    return nullptr;
}

// Judges a press against the target: "" when it arrived, else what took it.
std::string Judge(const PressRecord& press, GameObject& target) {
    const GameObject* hit = press.hit.gameObject.Get();
    if (!hit) return fmt::format("nothing at ({:.0f}, {:.0f})", press.position.x, press.position.y);
    GameObject* ownHandler = HandlerFor(target);
    // A press arrives if it hits something in the target's subtree, or if the handler that took it
    // is the one the target would use, as when a button's icon covers the label being tapped. The
    // null check keeps two missing handlers from counting as a match.
    const bool reachedTarget = InSubtree(hit, target) || (ownHandler && press.handler == ownHandler);
    if (reachedTarget) return press.swallowed ? "not interactable" : "";
    return PathOf(hit);
}

TapResult Finish(const std::string& verdict) {
    return {verdict.empty(), verdict};
}

}  // namespace

UiPressPoint LocatePress(World& world, const std::string& path) {
    UiPressPoint t;
    GameObject* object = world.FindGameObject(path);
    t.object = object;
    if (!object) {
        t.problem = "not found";
        return t;
    }
    if (!object->activeInHierarchy()) {
        t.problem = "inactive";
        return t;
    }
    if (!EventSystem::current()) {
        t.problem = "no event system";
        return t;
    }
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt || !rt->canvas()) {
        t.problem = "not on a canvas";
        return t;
    }
    // Brings the layout up to date before the centre and scale are read, so changes made since the
    // last frame count.
    Canvas::ForceUpdateCanvases();
    t.centre = rt->ScreenCenter();
    t.canvasScale = rt->canvasScaleFactor();
    // No finger can press there, and the event system ignores such points anyway.
    if (t.centre.x < 0 || t.centre.y < 0 || t.centre.x > static_cast<float>(Screen::width()) ||
        t.centre.y > static_cast<float>(Screen::height()))
        t.problem = fmt::format("off screen at ({:.0f}, {:.0f})", t.centre.x, t.centre.y);
    return t;
}

UiPressPoint ProbePress(World& world, const std::string& path) {
    UiPressPoint t = LocatePress(world, path);
    if (!t.problem.empty()) return t;
    // The press the event system would record, worked out without pressing.
    PressRecord press;
    press.position = t.centre;
    // The judgement reads what was hit, never its place in the draw order.
    if (RaycastResult top = EventSystem::RaycastTop(t.centre, false); top.isValid()) {
        press.hit = top;
        GameObject* hitObject = press.hit.gameObject.Get();
        GameObject* handler = hitObject ? HandlerFor(*hitObject) : nullptr;
        press.handler = handler;
        const Selectable* selectable = handler ? handler->GetComponent<Selectable>() : nullptr;
        // A disabled Selectable is treated as absent, which leaves the decision to the raycast's
        // own flag.
        if (selectable && !selectable->isActiveAndEnabled()) selectable = nullptr;
        press.swallowed = !press.hit.interactable || (selectable && !selectable->IsInteractable());
    }
    t.problem = Judge(press, *t.object.Get());
    return t;
}

void InstallUiDriverHooks() {
    GameDriver::SetTapHook([](GameDriver& driver, const std::string& path) -> TapResult {
        UiPressPoint t = LocatePress(driver.world(), path);
        if (!t.problem.empty()) return {false, t.problem};
        // The press may destroy its own target, for example by closing a panel. The Ref then tests
        // false, and the tap is reported as destroyed instead of touching a dead object.
        Ref<GameObject> target = t.object;
        Input::InjectPointer(t.centre, true);
        driver.Frame();
        // Copied between the press and release frames, so the verdict rests on the press alone.
        const PressRecord press = EventSystem::current()->lastPress();
        Input::InjectPointer(t.centre, false);
        driver.Frame();
        if (!target) return {false, "destroyed"};
        return Finish(Judge(press, *target));
    });
    GameDriver::SetDragHook([](GameDriver& driver, const std::string& path, glm::vec2 from, glm::vec2 to,
                               float seconds) -> TapResult {
        UiPressPoint t = LocatePress(driver.world(), path);
        if (!t.problem.empty()) return {false, t.problem};
        Ref<GameObject> target = t.object;
        // Offsets count from the element's centre in canvas units and are scaled to screen units:
        // at a scale of 2, an offset of 30 moves the point by 60.
        const glm::vec2 start = t.centre + from * t.canvasScale;
        const glm::vec2 end = t.centre + to * t.canvasScale;
        // At 60 frames a second, 0.25 seconds makes 15 moves. Zero seconds still makes one, which
        // also keeps the division below from dividing by zero.
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0f)));
        Input::InjectPointer(start, true);
        driver.Frame();
        const PressRecord press = EventSystem::current()->lastPress();
        for (int i = 1; i <= frames; ++i) {
            // Counting starts at 1 because the pointer is already down at the start; the last step
            // has f = 1, so the pointer reaches the end before the release.
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            Input::InjectPointerMove(start + (end - start) * f);
            driver.Frame();
        }
        Input::InjectPointer(end, false);
        driver.Frame();
        if (!target) return {false, "destroyed"};
        // The result tells whether the press at the start point arrived; where the drag ended
        // plays no part.
        return Finish(Judge(press, *target));
    });
}

}  // namespace Engine
