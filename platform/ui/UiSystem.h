#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiMesh.h"

namespace Engine {

// Lays out the canvases and turns them into the frame's UiDrawList at the render step. Headless runs only
// lay out; the list is then built the first time someone asks for it in a frame.
class UiSystem : public EngineSystem {
public:
    void Render() override;

    // The UI system of the current world; null before InstallUi.
    static UiSystem* current();
    // This frame's triangles, back to front; built at most once per frame.
    const UiDrawList& DrawList();
    // Builds the list now from the current state (tests change the UI and look again mid-frame).
    void Rebuild();

private:
    UiDrawList list_;
    int64_t builtFrame_ = -1;
    std::vector<Canvas::Item> items_;
    UiMesh mesh_;
};

// Adds the input step (if missing), the event system and the UI system to the world, in that order.
void InstallUi(World& world);

}  // namespace Engine
