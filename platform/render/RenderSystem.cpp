/*
 * Drives a frame from scene state to backend calls, and takes pictures of single object trees the
 * same way. DrawFrame reads the lighting once, fills and sorts a RenderQueue per camera, hands
 * each to the backend, then lays the interface and any haptic glow on top. Render presents that
 * result, while CaptureFrame reads it back instead. RenderObjectToTexture skips the cameras and
 * draws one hierarchy into its own target through the current world's backend. The backend calls
 * depend on order: BeginFrame, then the veil, then clears and views, then the interface.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"

namespace Engine {

// Copies the settings by value, so a caller can change its copy without touching the scene.
// Without a main light the defaults stand: black light travelling straight down.
SceneLighting SceneLighting::FromScene() {
    SceneLighting s;
    if (Light* light = Light::Main()) {
        s.lightDirection = glm::normalize(light->transform().forward());
        // Intensity is multiplied in without a clamp, so channels may exceed 1.
        s.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1.0f};
    }
    s.ambient = RenderSettings::ambientLight;
    s.fog = RenderSettings::fog;
    s.fogMode = RenderSettings::fogMode;
    s.fogColor = RenderSettings::fogColor;
    s.fogDensity = RenderSettings::fogDensity;
    s.fogStart = RenderSettings::fogStartDistance;
    s.fogEnd = RenderSettings::fogEndDistance;
    s.skybox = RenderSettings::skybox;
    return s;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

RenderSystem::~RenderSystem() = default;

// World::Current() is asked for only after HasCurrent() says there is one.
RenderSystem* RenderSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
}

std::optional<Color> FullWindowVeil(const UiDrawList& list, float width, float height) {
    if (list.batches.empty()) return std::nullopt;
    const UiBatch& batch = list.batches.front();
    // Only the first six vertices are examined; the batch may hold more after them.
    if (batch.texture || batch.vertices.size() < 6) return std::nullopt;
    // Two triangles, each on three corners of the window (or beyond them), sharing a diagonal: the corner
    // each leaves out is the other's opposite one.
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int k = 0; k < 3; ++k) {
            const UiVertex& v = batch.vertices[static_cast<size_t>(t * 3 + k)];
            if (v.color != batch.vertices[0].color) return std::nullopt;
            const bool left = v.position.x <= 0.0f, right = v.position.x >= width;
            const bool top = v.position.y <= 0.0f, bottom = v.position.y >= height;
            // Equal flags mean the vertex lies strictly between the two edges, or the window has
            // no size.
            if (left == right || top == bottom) return std::nullopt;  // not on a corner
            // Corners are numbered 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, and
            // each one touched sets its bit.
            corners |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
        }
        // Fewer than three bits means two vertices share a corner, so the triangle does not cover
        // half the window.
        if (std::popcount(static_cast<unsigned>(corners)) != 3) return std::nullopt;
        missing[t] = std::countr_zero(static_cast<unsigned>(~corners & 15));
    }
    // Opposite corners differ in both bits. Triangles on 0, 1, 3 and 0, 3, 2 miss 2 and 1, and 2 ^
    // 1 is 3; if both missed the same corner, the result would be 0 and half the window would stay
    // uncovered.
    if ((missing[0] ^ missing[1]) != 3) return std::nullopt;
    const glm::vec4 c = batch.vertices[0].color;
    return Color(c.r, c.g, c.b, c.a);
}

void RenderSystem::DrawFrame() {
    const int width = Screen::width(), height = Screen::height();
    backend_->BeginFrame(width, height);
    const UiDrawList* ui = ui_ ? ui_() : nullptr;
    // A dim over the whole window first thing in the interface (a screen behind a dialog) costs a blend of
    // every pixel; the backend can fold it into the scene's own colours instead.
    UiDrawList undimmed;
    // SetVeil has to come before the clear and the views it is to tint. It is called only when a
    // veil was found, and if it returns false the list is drawn unchanged.
    if (ui)
        if (std::optional<Color> veil = FullWindowVeil(*ui, static_cast<float>(width), static_cast<float>(height));
            veil && backend_->SetVeil(*veil)) {
            // The provider's list is const, so a copy loses its first two triangles; leaving them
            // in would dim the scene twice. The copy is declared outside this block because ui
            // points at it until DrawUi.
            undimmed = *ui;
            auto& first = undimmed.batches.front().vertices;
            first.erase(first.begin(), first.begin() + 6);
            ui = &undimmed;
        }
    const SceneLighting lighting = SceneLighting::FromScene();
    std::vector<Camera*> cameras = Camera::allCameras();
    // Software GL pays for clears too: skip this one when a camera paints the whole window anyway.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
        return !c->targetTexture && c->rect == glm::vec4(0, 0, 1, 1) &&
               (c->clearFlags == CameraClearFlags::Skybox || c->clearFlags == CameraClearFlags::SolidColor);
    });
    if (!covered) backend_->ClearFrame(Color::Black());
    // Off-screen cameras first, so the window's cameras can show what they drew this same frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Depth counts only within each group: a texture camera at depth 5 still runs before a
        // window camera at depth -1.
        if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture))
            return static_cast<bool>(a->targetTexture);
        return a->depth < b->depth;
    });
    for (Camera* camera : cameras) {
        RenderTexture* target = camera->targetTexture.get();
        // A texture camera takes its viewport and aspect from its target's size, not the window's.
        RenderQueue queue(CameraView::FromCamera(*camera, target ? target->width() : width,
                                                 target ? target->height() : height));
        queue.EnableCulling();
        queue.CollectScene();
        queue.Sort();
        backend_->DrawView(queue, lighting, target);
    }
    if (ui) backend_->DrawUi(*ui, width, height);
    // The desktop stand-in for a vibration: a glow along the screen's edges while a haptic plays.
    if (HapticPulse pulse = Haptics::CurrentPulse(); pulse.active && pulse.strength > 0.0f) {
        // Drawn as a separate list after the interface, so the glow lies over it and shows even
        // when there is no interface.
        UiDrawList edge;
        edge.batches.push_back(HapticEdgeBatch(pulse, static_cast<float>(width), static_cast<float>(height)));
        backend_->DrawUi(edge, width, height);
    }
}

UiBatch HapticEdgeBatch(const HapticPulse& pulse, float width, float height) {
    UiBatch batch;
    // Band thickness is 2.5% of the shorter side times strength, at least 4 pixels: 1920 x 1080
    // gives 27 at strength 1, while 0.1 would give 2.7 and is raised to 4.
    const float t = std::max(4.0f, std::min(width, height) * 0.025f * pulse.strength);
    const glm::vec4 solid{pulse.colour.r, pulse.colour.g, pulse.colour.b, pulse.colour.a * pulse.strength};
    // Same colour with zero alpha, so only the opacity changes across the band.
    const glm::vec4 faded{solid.r, solid.g, solid.b, 0.0f};
    // Each band fades from the edge inwards. The four bands are built in a fixed array and copied once:
    // growing the vector band by band trips a GCC 12 -O3 stringop-overflow false positive.
    std::array<UiVertex, 24> vertices;
    size_t next = 0;
    // Adds six vertices, two triangles sharing the diagonal from a to c; four calls fill the 24
    // slots exactly.
    auto band = [&](glm::vec2 outerA, glm::vec2 outerB, glm::vec2 innerB, glm::vec2 innerA) {
        const UiVertex a{outerA, {0, 0}, solid}, b{outerB, {0, 0}, solid}, c{innerB, {0, 0}, faded},
            d{innerA, {0, 0}, faded};
        for (const UiVertex& v : {a, b, c, a, c, d}) vertices[next++] = v;
    };
    // Top, right, bottom, left. Neighbours meet along a slanted edge at each corner, so no pixel
    // there is blended by two bands.
    band({0, 0}, {width, 0}, {width - t, t}, {t, t});
    band({width, 0}, {width, height}, {width - t, height - t}, {width - t, t});
    band({width, height}, {0, height}, {t, height - t}, {width - t, height - t});
    band({0, height}, {0, 0}, {t, t}, {t, height - t});
    batch.vertices.assign(vertices.begin(), vertices.end());
    return batch;
}

// Counts presented frames; a CaptureFrame does not add to framesDrawn_.
void RenderSystem::Render() {
    if (!backend_->draws()) return;
    DrawFrame();
    backend_->Present();
    ++framesDrawn_;
}

TexturePtr RenderSystem::CaptureFrame() {
    if (!backend_->draws()) return nullptr;
    DrawFrame();
    return backend_->ReadFrame();
}

// Safe to repeat on one world: the first render system stays, and the backend and interface
// provider passed the second time are dropped. The animation system is installed before that
// check, so it is added either way.
RenderSystem& InstallRenderSystem(World& world, std::unique_ptr<RenderBackend> backend,
                                  RenderSystem::UiProvider ui) {
    InstallAnimationSystem(world);
    if (auto* existing = world.GetSystem<RenderSystem>()) {
        Log::Warning("InstallRenderSystem: a render system exists already; keeping it");
        return *existing;
    }
    auto system = std::make_unique<RenderSystem>(std::move(backend));
    // Taken before the pointer is moved away; the object itself stays where it is on the heap.
    RenderSystem& ref = *system;
    ref.SetUiProvider(std::move(ui));
    world.AddSystem(std::move(system));
    return ref;
}

// Merges the world bounds of enabled renderers, skipping inactive children with their subtrees.
// The root counts even when inactive, matching CollectHierarchy, so framing covers what will be
// drawn.
std::optional<Bounds> HierarchyBounds(GameObject& root) {
    BoundsBuilder bounds;
    auto visit = [&](auto& self, GameObject& g, bool isRoot) -> void {
        if (!isRoot && !g.activeSelf()) return;
        for (auto& c : g.components())
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled())
                if (auto b = r->worldBounds()) bounds.Add(*b);
        for (Transform* child : g.transform().children()) self(self, child->gameObject(), false);
    };
    visit(visit, root, true);
    if (bounds.empty()) return std::nullopt;
    return bounds.bounds();
}

namespace {

glm::quat LookRotation(const glm::vec3& forward) {
    glm::vec3 dir = glm::normalize(forward);
    // Near vertical, the usual up is almost parallel to dir and their cross product would shrink
    // to nothing, so another axis stands in.
    glm::vec3 up = std::fabs(dir.y) > 0.999f ? Vec3Forward : Vec3Up;
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    // The columns are where local right, up and forward end up; a direction of (0, 0, 1) gives the
    // identity.
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir)));
}

TexturePtr Placeholder(const GameObject& root, int width, int height) {
    auto t = std::make_shared<Texture>(width, height);
    t->name = "placeholder:" + root.name;
    for (size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i] = t->rgba[i + 1] = t->rgba[i + 2] = 160;
        t->rgba[i + 3] = 255;
    }
    return t;
}

}  // namespace

TexturePtr RenderObjectToTexture(GameObject& root, int width, int height, const ObjectShot& shot) {
    // At least one pixel each way, which also keeps the aspect ratio finite.
    width = std::max(width, 1);
    height = std::max(height, 1);
    RenderSystem* system = RenderSystem::Current();
    if (!system || !system->draws()) {
        Log::Info("RenderObjectToTexture: nothing draws here (headless); placeholder {}x{} for '{}'", width,
                  height, root.name);
        return Placeholder(root, width, height);
    }
    glm::vec3 position = shot.cameraPosition;
    glm::quat rotation = shot.cameraRotation;
    float nearPlane = 0.05f, farPlane = 500.0f;
    if (shot.frame) {
        // A tree without geometry is framed as a point at the root's position; the minimum radius
        // below keeps the distance above zero.
        const Bounds b = HierarchyBounds(root).value_or(Bounds(root.transform().position(), glm::vec3(0.0f)));
        const float radius = std::max(glm::length(b.extents), 1e-3f) * shot.padding;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const float halfV = glm::radians(shot.fieldOfView) * 0.5f;
        const float halfH = std::atan(std::tan(halfV) * aspect);
        // A sphere just touches the view's sides when sin(half angle) = radius / distance, and the
        // narrower angle decides. At 30 degrees and a square picture, a padded radius of 1.1 gives
        // 1.1 / sin(15°), about 4.25.
        const float distance = radius / std::sin(std::min(halfV, halfH));
        rotation = LookRotation(shot.viewDirection);
        position = b.center - (rotation * Vec3Forward) * distance;
        // Depth precision goes where the object is.
        nearPlane = std::max(0.01f, distance - 2.0f * radius);
        farPlane = distance + 2.0f * radius;
    }
    CameraView view =
        CameraView::Looking(position, rotation, shot.fieldOfView, width, height, nearPlane, farPlane);
    view.background = shot.background;
    // Culling stays off, so the whole tree is submitted even if a hand-placed camera misses part
    // of it.
    RenderQueue queue(view);
    queue.CollectHierarchy(root);
    queue.Sort();
    SceneLighting lighting = SceneLighting::FromScene();
    lighting.fog = false;
    lighting.skybox.reset();
    RenderTexture target(width, height);
    system->backend().DrawView(queue, lighting, &target);
    target.texture()->name = "shot:" + root.name;
    // The returned pointer shares ownership of the texture, so the pixels outlive the local
    // target.
    return target.texture();
}

}  // namespace Engine
