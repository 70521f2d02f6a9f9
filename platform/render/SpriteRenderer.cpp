/*
 * Draws a sprite as a textured quad written into the queue's per-frame geometry. CollectDraws
 * works out the size, leaves early when nothing could show, then pushes the four corners and
 * closes them into one draw item. The two quad functions hold no state and also serve other flat
 * drawables.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/RenderQueue.h"

namespace Engine {

bool WorldQuadMayShow(const RenderQueue& queue, const glm::mat4& model, glm::vec2 size, glm::vec2 pivot,
                      float margin) {
    const glm::vec3 across = glm::vec3(model[0]) * size.x, down = glm::vec3(model[1]) * size.y;
    // The cross product's length is the quad's area, which is 0 once either side collapses.
    if (glm::length(glm::cross(across, down)) <= 0.0f) return false;
    const glm::vec3 center = glm::vec3(model * glm::vec4((glm::vec2(0.5f) - pivot) * size, 0.0f, 1.0f));
    // Half the longer diagonal, as shear can make them differ. A flat 2 by 1 quad gives about
    // 1.118, the radius of a sphere round all four corners.
    const float corner = 0.5f * std::max(glm::length(across + down), glm::length(across - down));
    return queue.InView(center, corner + margin);
}

void PushWorldQuad(RenderQueue& queue, const glm::mat4& model, glm::vec2 size, glm::vec2 pivot,
                   glm::vec4 uvRect, const Color& color) {
    // uvRect is (u0, v0, u1, v1) with v0 the top edge; mesh uvs grow upwards, so they flip here.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    // The inverse transpose keeps the normal perpendicular to the quad under uneven scale.
    const glm::vec3 normal = glm::normalize(glm::mat3(glm::transpose(glm::inverse(glm::mat3(model)))) *
                                            glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::u8vec4 c = ToBytes(color);
    auto vertex = [&](float x, float y, float u, float v) {
        return RenderVertex{glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)), normal, {u, 1.0f - v}, c};
    };
    // Corners run bottom-left, top-left, top-right, bottom-right.
    queue.PushQuad(vertex(x0, y0, uvRect.x, uvRect.w), vertex(x0, y1, uvRect.x, uvRect.y),
                   vertex(x1, y1, uvRect.z, uvRect.y), vertex(x1, y0, uvRect.z, uvRect.w));
}

glm::vec2 SpriteRenderer::size() const {
    if (!sprite || !sprite->texture || pixelsPerUnit <= 0.0f) return {0.0f, 0.0f};
    // A sprite covering u 0 to 0.5 of a 400-pixel-wide texture, at 100 pixels per unit, is 2 units
    // wide.
    return {sprite->texture->width * (sprite->u1 - sprite->u0) / pixelsPerUnit,
            sprite->texture->height * (sprite->v1 - sprite->v0) / pixelsPerUnit};
}

void SpriteRenderer::CollectDraws(RenderQueue& queue) {
    const glm::vec2 s = size();
    if (s.x <= 0.0f || s.y <= 0.0f) return;
    glm::vec4 uv{sprite->u0, sprite->v0, sprite->u1, sprite->v1};
    // Flipping swaps texture edges rather than corners, so the quad keeps its place and winding.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    const Material* m = MaterialFor(0);
    // Blended with no alpha, it leaves every pixel as it was.
    if (color.a <= 0.0f || (m && m->color.a <= 0.0f)) return;
    const glm::mat4 model = transform().localToWorldMatrix();
    if (!WorldQuadMayShow(queue, model, s, pivot)) return;
    // Read before pushing, since it marks where this sprite's indices begin.
    const size_t first = queue.dynamicIndexCount();
    PushWorldQuad(queue, model, s, pivot, uv, color);
    DrawItem& item = queue.FinishDynamic(first, m, transform().position(), sortingOrder, this);
    item.texture = sprite->texture;
    if (!m) item.lit = false;
    item.transparent = true;
}

std::optional<Bounds> SpriteRenderer::worldBounds() const {
    const glm::vec2 s = size();
    if (s.x <= 0.0f || s.y <= 0.0f) return std::nullopt;
    const Bounds local =
        Bounds::FromMinMax(glm::vec3(-pivot * s, 0.0f), glm::vec3((glm::vec2(1.0f) - pivot) * s, 0.0f));
    return TransformBounds(local, transform().localToWorldMatrix());
}

}  // namespace Engine
