#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {

// What the latest press did; drivers and tests read it to explain a tap that went astray.
struct PressRecord {
    bool happened = false;
    int64_t frame = -1;
    glm::vec2 position{0.0f};
    RaycastResult hit;        // topmost raycast target under the press; invalid when nothing was hit
    Ref<GameObject> handler;  // the object whose handlers took (or would have taken) the press
    bool swallowed = false;   // hit something that refused it: groups or its selectable not interactable
};

// Routes the pointer to interface handlers during the input step. Presses go to the topmost raycast
// target: canvases from the highest sortingOrder down, and within one canvas the last drawn first.
// Groups with blocksRaycasts off are transparent to presses; a hit under a non-interactable group, or
// whose selectable is not interactable, swallows the press. Alpha does not matter.
class EventSystem : public EngineSystem {
public:
    int pixelDragThreshold = 10;

    void Input() override;

    // The event system of the current world; null before InstallUi.
    static EventSystem* current();
    // Every raycast target under the point, topmost first. Screen pixels, origin bottom-left.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    // The first of RaycastAll, found without looking under it; invalid when nothing is there. Without
    // `withDepth` the result's depth is left 0, which saves a second walk of the canvas.
    static RaycastResult RaycastTop(glm::vec2 screenPoint, bool withDepth = true);
    // True while the pointer is over a raycast target (so the game can ignore that press in 3D).
    static bool IsPointerOverGameObject();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    const PressRecord& lastPress() const { return lastPress_; }
    const PointerEventData& pointer() const { return pointer_; }
    bool isPressing() const { return pressing_; }

private:
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);

    PointerEventData pointer_;
    bool pressing_ = false;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    PressRecord lastPress_;
    int64_t overFrame_ = -1;
    glm::vec2 overPosition_{0.0f};
    bool over_ = false;
};

}  // namespace Engine
