/*
 * Turns the mouse state into press, drag, click and selection calls on interface components. Input
 * dispatches to Press, Move and Release, which share pointer_ as the record of the gesture in
 * progress. Press raycasts, walks up from the hit object to choose the objects that take the press
 * and the drag, and moves the selection; Move starts and feeds the drag; Release delivers the up,
 * click and end-of-drag calls and then clears the gesture.
 */
#include "platform/ui/EventSystem.h"

#include "platform/app/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Engine {

namespace {

// Accepts null, so the result of a lookup can be passed straight in. A component whose destruction
// has been requested counts as gone even while it is still in its object's list.
bool IsLive(const Component* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroyRequested();
}

// The nearest object from `start` up with a live component implementing I.
template <typename I>
GameObject* FindHandler(GameObject* start) {
    // The start object itself is examined first, and a null start gives null. The result is the
    // object rather than the component, because Execute calls every matching component on it.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (IsLive(c.get()) && dynamic_cast<I*>(c.get())) return &t->gameObject();
    }
    return nullptr;
}

// Calls every live I on the object; handlers may destroy things, so the list is taken first.
template <typename I, typename F>
void Execute(const Ref<GameObject>& target, F&& call) {
    GameObject* object = target.Get();
    if (!object) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (IsLive(c.get()) && dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    // Each reference is resolved again just before its call, since an earlier handler may have
    // destroyed or disabled this one. The cast needs no check because it succeeded when the list
    // was built.
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); IsLive(c)) call(*dynamic_cast<I*>(c));
}

Selectable* SelectableOn(GameObject* object) {
    if (!object) return nullptr;
    auto* s = object->GetComponent<Selectable>();
    return IsLive(s) ? s : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    return World::HasCurrent() ? World::Current().GetSystem<EventSystem>() : nullptr;
}

namespace {

// Overlay canvases cover the screen exactly; nothing outside it can be pressed.
bool OnScreen(glm::vec2 screenPoint) {
    // The edges count as inside: a point with x equal to the screen width passes.
    return !(screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > static_cast<float>(Screen::width()) ||
             screenPoint.y > static_cast<float>(Screen::height()));
}

bool Hits(const Canvas::Item& item, glm::vec2 canvasPoint) {
    if (!item.graphic->raycastTarget || !item.group.blocksRaycasts) return false;
    // An element scaled to zero on either axis covers no area, so it cannot be hit.
    if (item.geometry.scale.x == 0.0f || item.geometry.scale.y == 0.0f) return false;
    return item.geometry.CanvasRect().Contains(canvasPoint);
}

RaycastResult ResultOf(const Canvas::Item& item, const Canvas& canvas, int depth, glm::vec2 screenPoint) {
    RaycastResult r;
    r.gameObject = &item.graphic->gameObject();
    r.graphic = item.graphic;
    r.sortingOrder = canvas.sortingOrder;
    r.depth = depth;
    r.interactable = item.group.interactable;
    r.screenPosition = screenPoint;
    return r;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<RaycastResult> results;
    if (!OnScreen(screenPoint)) return results;
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    static std::vector<Canvas::Item> items;  // reused: nothing below calls back into a raycast
    // Canvases come back to front and items in draw order, so both loops run backwards to put the
    // topmost result first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        items.clear();
        canvas.CollectGraphics(items);
        const glm::vec2 canvasPoint = canvas.ScreenToCanvas(screenPoint);
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
            if (const Canvas::Item& item = items[static_cast<size_t>(i)]; Hits(item, canvasPoint))
                results.push_back(ResultOf(item, canvas, i, screenPoint));
    }
    return results;
}

RaycastResult EventSystem::RaycastTop(glm::vec2 screenPoint, bool withDepth) {
    if (!OnScreen(screenPoint)) return {};
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        const glm::vec2 canvasPoint = canvas.ScreenToCanvas(screenPoint);
        Canvas::Item found;
        int depth = 0;
        if (canvas.FindTopmostGraphic([&](const Canvas::Item& item) { return Hits(item, canvasPoint); },
                                      found, withDepth ? &depth : nullptr))
            return ResultOf(found, canvas, depth, screenPoint);
    }
    return {};
}

bool EventSystem::IsPointerOverGameObject() {
    EventSystem* es = current();
    const glm::vec2 position = Input::mousePosition();
    // Without an event system there is nowhere to keep the answer, so this path raycasts on each
    // call.
    if (!es) return RaycastTop(position).isValid();
    // Game code may ask every frame from many places; one raycast per frame and position is enough.
    const int64_t frame = Time::frameCount();
    // A change to the interface after the first question of a frame shows up at the next frame or
    // pointer move.
    if (es->overFrame_ != frame || es->overPosition_ != position) {
        es->overFrame_ = frame;
        es->overPosition_ = position;
        es->over_ = RaycastTop(position).isValid();
    }
    return es->over_;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // OnDeselect and OnSelect may call back into this method; selecting_ makes such nested calls
    // do nothing, so the selection cannot change halfway through.
    if (selecting_ || selected_ == object) return;
    selecting_ = true;
    Ref<GameObject> previous = selected_;
    // Set before the callbacks run, so both of them already see the new selection.
    selected_ = object;
    if (Selectable* s = SelectableOn(previous.Get())) s->OnDeselect();
    if (Selectable* s = SelectableOn(selected_.Get())) s->OnSelect();
    selecting_ = false;
}

void EventSystem::Input() {
    const glm::vec2 position = Input::mousePosition();
    // Down is handled before up, so a tap that begins and ends within one frame still runs Press
    // and then Release.
    if (Input::GetMouseButtonDown(0)) {
        if (pressing_) Release(pointer_.position);  // the release never reached us (focus loss)
        Press(position);
    } else if (pressing_ && position != pointer_.position) {
        Move(position);
    }
    if (Input::GetMouseButtonUp(0) && pressing_) Release(position);
}

void EventSystem::Press(glm::vec2 position) {
    // Layouts are brought up to date first, because the raycast below tests the rects they
    // produce.
    Canvas::ForceUpdateCanvases();
    pointer_ = PointerEventData{};
    pointer_.position = pointer_.pressPosition = position;
    pointer_.eligibleForClick = true;
    pressing_ = true;

    lastPress_ = PressRecord{};
    lastPress_.happened = true;
    lastPress_.frame = Time::frameCount();
    lastPress_.position = position;

    const RaycastResult top = RaycastTop(position);
    GameObject* handler = nullptr;
    GameObject* dragHandler = nullptr;
    if (top.isValid()) {
        lastPress_.hit = top;
        pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast = top;
        // The whole parent chain is searched for a down handler before a click handler is
        // considered, so a down handler further up wins over a nearer object that only takes
        // clicks.
        handler = FindHandler<IPointerDownHandler>(top.gameObject.Get());
        if (!handler) handler = FindHandler<IPointerClickHandler>(top.gameObject.Get());
        lastPress_.handler = handler;
        const Selectable* selectable = SelectableOn(handler);
        // The handler was recorded just above, so lastPress still names the object when the press
        // is refused. A refused press starts no drag either.
        lastPress_.swallowed = !top.interactable || (selectable && !selectable->IsInteractable());
        if (lastPress_.swallowed)
            handler = nullptr;
        else
            dragHandler = FindHandler<IDragHandler>(top.gameObject.Get());
    }
    // Selection moves before the press is delivered, so a field being edited commits first.
    Selectable* selectable = SelectableOn(handler);
    // A press on empty space, on something that is not selectable, or one that was swallowed
    // clears the selection.
    SetSelectedGameObject(selectable ? handler : nullptr);

    pointer_.pointerPress = handler;
    pointer_.pointerDrag = dragHandler;
    Execute<IPointerDownHandler>(pointer_.pointerPress,
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move(glm::vec2 position) {
    // Measured from the last handled position, so it has to be taken before that position is
    // overwritten.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    // Drag handlers read what is under the pointer now (drop targets).
    pointer_.pointerCurrentRaycast = RaycastTop(position);
    // Distance is taken from where the press began, so slow movement adds up. With a threshold of
    // 10 and a press at (100, 100), moving to (100, 106) does nothing and going on to (100, 110)
    // starts the drag.
    if (!pointer_.dragging && pointer_.pointerDrag &&
        glm::length(position - pointer_.pressPosition) >= static_cast<float>(pixelDragThreshold)) {
        pointer_.dragging = true;
        // A drag taken by another object (a list behind a button) cancels the press.
        if (pointer_.pointerPress && !(pointer_.pointerPress == pointer_.pointerDrag)) {
            Execute<IPointerUpHandler>(pointer_.pointerPress,
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            // The pressed object has just had its OnPointerUp; clearing pointerPress keeps Release
            // from sending a second one. When the pressed object is itself the drag handler this
            // branch is skipped and a click remains possible.
            pointer_.eligibleForClick = false;
            pointer_.pointerPress = nullptr;
        }
        Execute<IDragHandler>(pointer_.pointerDrag, [&](IDragHandler& h) { h.OnBeginDrag(pointer_); });
    }
    // The move that begins a drag goes on to deliver its first OnDrag in the same call.
    if (pointer_.dragging && pointer_.delta != glm::vec2(0.0f))
        Execute<IDragHandler>(pointer_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(glm::vec2 position) {
    // The last stretch of movement goes through Move first, so a jump past the threshold that
    // arrives together with the release still counts as a drag.
    if (position != pointer_.position) Move(position);
    Canvas::ForceUpdateCanvases();
    const RaycastResult top = RaycastTop(position);
    pointer_.pointerCurrentRaycast = top;
    Execute<IPointerUpHandler>(pointer_.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    if (pointer_.eligibleForClick && pointer_.pointerPress && top.isValid() && top.interactable) {
        // The press and the release may hit different children of one button: both walks end at
        // the same object and the click counts. Releasing elsewhere gives OnPointerUp without a
        // click.
        GameObject* clickHandler = FindHandler<IPointerClickHandler>(top.gameObject.Get());
        if (clickHandler && pointer_.pointerPress == clickHandler)
            Execute<IPointerClickHandler>(pointer_.pointerPress,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging)
        Execute<IDragHandler>(pointer_.pointerDrag, [&](IDragHandler& h) { h.OnEndDrag(pointer_); });
    // Cleared after the last handler has run, so OnEndDrag still sees dragging and pointerDrag as
    // they were.
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pressing_ = false;
}

}  // namespace Engine
