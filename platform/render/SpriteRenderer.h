#pragma once

#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Engine {

// A sprite in the world: a quad in the object's XY plane, facing -Z, blended, seen from both sides.
// An optional first material supplies lighting and a colour multiplier; without one it is unlit.
class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};  // 0,0 is the bottom-left corner

    glm::vec2 size() const;  // world units before the transform's scale
    void CollectDraws(RenderQueue& queue) override;
    std::optional<Bounds> worldBounds() const override;
};

// Whether a quad of `size` around `pivot` in a local XY plane, grown by `margin` world units on every side,
// can show in the queue's view: false when it lies wholly outside it (culling on) or `model` squashes it to
// a line or a point (a scale of 0), where it would cover no pixel.
bool WorldQuadMayShow(const RenderQueue& queue, const glm::mat4& model, glm::vec2 size, glm::vec2 pivot,
                      float margin = 0.0f);

// The four corners of a quad of `size` around `pivot` in a local XY plane, as per-frame geometry.
void PushWorldQuad(RenderQueue& queue, const glm::mat4& model, glm::vec2 size, glm::vec2 pivot,
                   glm::vec4 uvRect, const Color& color);

}  // namespace Engine
