/*
 * Turns the root canvases into one list of triangles in window pixels. Each rebuild lays the
 * canvases out first, then asks every visible graphic for its mesh, converts and tints the
 * vertices, and appends them to batches. The list, the item buffer and the mesh are members reused
 * between graphics and frames, so a reference to the list shows the newest build.
 */
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <tuple>

#include "platform/app/Application.h"
#include "platform/app/MainLoop.h"
#include "platform/app/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine {

UiSystem* UiSystem::current() {
    return World::HasCurrent() ? World::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Render() {
    if (Application::isHeadless())
        Canvas::ForceUpdateCanvases();
    else
        Rebuild();
}

const UiDrawList& UiSystem::DrawList() {
    // Render() builds no list when headless, so the first request in a frame does it here; later
    // ones reuse it.
    if (builtFrame_ != Time::frameCount()) Rebuild();
    return list_;
}

void UiSystem::Rebuild() {
    builtFrame_ = Time::frameCount();
    list_.Clear();
    Canvas::ForceUpdateCanvases();
    const float screenHeight = static_cast<float>(Screen::height());
    for (Canvas* canvas : Canvas::RootCanvases()) {
        const float scale = canvas->scaleFactor();
        items_.clear();
        canvas->CollectGraphics(items_);
        for (const Canvas::Item& item : items_) {
            Graphic& graphic = *item.graphic;
            const Color tint = graphic.stateTint();
            const float alpha = tint.a * item.group.alpha;
            // Fully transparent graphics are dropped before their mesh is built.
            if (graphic.color.a * alpha <= 0.0f) continue;
            if (item.geometry.scale.x == 0.0f || item.geometry.scale.y == 0.0f) continue;
            mesh_.Clear();
            graphic.PopulateMesh(mesh_, item.geometry.rect, UiMeshContext{scale});
            if (mesh_.vertices.empty()) continue;
            auto toWindow = [&](glm::vec2 local) {
                const glm::vec2 pixels = item.geometry.ToCanvas(local) * scale;
                // Canvas y runs up and window y down: with a height of 1080, y = 1000 becomes 80.
                return glm::vec2(pixels.x, screenHeight - pixels.y);
            };
            glm::vec2 snap(0.0f);
            if (mesh_.pixelSnap) {
                const glm::vec2 first = toWindow(mesh_.vertices.front().position);
                // One shift for the whole mesh keeps its shape: a first vertex at x = 10.3 moves
                // everything by -0.3.
                snap = glm::round(first) - first;
            }
            const glm::vec4 multiply(tint.r, tint.g, tint.b, alpha);
            // The plain part (in front) and the rest, each into a batch of its texture.
            const size_t plain = mesh_.texture ? std::min(mesh_.plainCount, mesh_.vertices.size()) : 0;
            // With a texture, 54 vertices and a plainCount of 6, vertices 0 to 5 go out untextured
            // and 6 to 53 textured. Without a texture the first range is empty.
            for (const auto& [texture, begin, end] :
                 {std::tuple{TexturePtr(), size_t{0}, plain}, std::tuple{mesh_.texture, plain, mesh_.vertices.size()}}) {
                if (begin == end) continue;
                const UiTextureUse use = texture ? mesh_.use : UiTextureUse::Colour;
                // Only the last batch may be extended; joining an earlier one would change the
                // drawing order.
                if (list_.batches.empty() || list_.batches.back().texture != texture ||
                    list_.batches.back().use != use)
                    list_.batches.push_back(UiBatch{texture, {}, use});
                auto& out = list_.batches.back().vertices;
                for (size_t i = begin; i < end; ++i) {
                    const UiVertex& v = mesh_.vertices[i];
                    out.push_back({toWindow(v.position) + snap, v.uv, v.color * multiply, v.outline * multiply});
                }
            }
        }
    }
}

void InstallUi(World& world) {
    InstallInputSystem(world);
    // Existing systems are kept, so a second call adds neither of these again.
    if (!world.GetSystem<EventSystem>()) world.AddSystem(std::make_unique<EventSystem>());
    if (!world.GetSystem<UiSystem>()) world.AddSystem(std::make_unique<UiSystem>());
}

}  // namespace Engine
