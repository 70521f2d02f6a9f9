/*
 * Draws text as a textured quad, with an optional outline made of tinted copies. Raster keeps the
 * text's texture between frames, size() turns its pixels into local units, and CollectDraws places
 * the quads and joins them in one draw item. Colour is applied through the vertices, so fading or
 * tinting needs no new raster.
 */
#include "platform/render/TextMesh.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {

// The enum counts row by row from the upper left: value 5 gives column 1 and row 0.5, the middle
// of the right edge.
glm::vec2 AnchorPivot(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    const float column = static_cast<float>(i % 3) * 0.5f;      // left, centre, right
    const float row = 1.0f - static_cast<float>(i / 3) * 0.5f;  // upper, middle, lower
    return {column, row};
}

const TexturePtr& TextMesh::Raster() {
    // Converts the wrap width to raster pixels: 5 units at character size 0.5 and font size 32
    // wrap at 320 pixels. 0 stands for no wrap width.
    const int wrapPixels = wrapWidth > 0.0f && characterSize > 0.0f
                               ? static_cast<int>(wrapWidth / characterSize * static_cast<float>(fontSize))
                               : 0;
    if (rasterized_ && rasterText_ == text && rasterSize_ == fontSize && rasterWrap_ == wrapPixels &&
        rasterBold_ == bold)
        return texture_;
    rasterized_ = true;
    rasterText_ = text;
    rasterSize_ = fontSize;
    rasterWrap_ = wrapPixels;
    rasterBold_ = bold;
    texture_.reset();
    // Empty text leaves the texture null, which gives a zero size and no draw.
    if (text.empty()) return texture_;
    TextRenderRequest request;
    request.text = text;
    request.pixelSize = fontSize;
    request.color = Color::White();  // tinted when drawn, so colour changes keep the raster
    request.alignment = anchor;
    request.wrapWidth = wrapPixels;
    request.bold = bold;
    texture_ = RenderTextToTexture(request);
    return texture_;
}

glm::vec2 TextMesh::size() {
    const TexturePtr& t = Raster();
    if (!t || fontSize <= 0) return {0.0f, 0.0f};
    // One font size of pixels spans characterSize units, so at size 32 and character size 0.5 a
    // 64-pixel-high raster is 1 unit high.
    const float unitsPerPixel = characterSize / static_cast<float>(fontSize);
    return {t->width * unitsPerPixel, t->height * unitsPerPixel};
}

void TextMesh::CollectDraws(RenderQueue& queue) {
    const Material* m = MaterialFor(0);
    // Blended with no alpha (the outline fades with the text), it leaves every pixel as it was.
    if (color.a <= 0.0f || (m && m->color.a <= 0.0f)) return;
    // Also refreshes texture_ through Raster, so it must come before the texture is handed to the
    // draw item.
    const glm::vec2 s = size();
    if (s.x <= 0.0f || s.y <= 0.0f) return;
    glm::mat4 model;
    if (faceCamera) {
        // Takes the camera's rotation in place of the object's own, keeping its position and
        // scale.
        model = glm::translate(glm::mat4(1.0f), transform().position()) *
                glm::mat4_cast(queue.view().rotation) * glm::scale(glm::mat4(1.0f), transform().lossyScale());
    } else {
        model = transform().localToWorldMatrix();
    }
    const bool outlined = outlineColor.a > 0.0f && outlineWidth > 0.0f;
    if (!WorldQuadMayShow(queue, model, s, AnchorPivot(anchor), outlined ? outlineWidth : 0.0f)) return;
    const size_t first = queue.dynamicIndexCount();
    if (outlined) {
        Color tint = outlineColor;
        tint.a *= color.a;
        // Eight shifted copies under the text, in the text's own plane (before its scale).
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            const glm::vec3 offset(outlineWidth * std::cos(angle), outlineWidth * std::sin(angle), 0.0f);
            // Dividing by the scale cancels the one in the model, so a width of 0.1 at scale 2
            // shifts by 0.05 locally and 0.1 in the world. The floor avoids dividing by zero.
            PushWorldQuad(queue, model * glm::translate(glm::mat4(1.0f), offset / glm::max(transform().lossyScale(), glm::vec3(1e-4f))), s,
                          AnchorPivot(anchor), {0.0f, 0.0f, 1.0f, 1.0f}, tint);
        }
    }
    // Pushed after the outline copies so that it blends over them.
    PushWorldQuad(queue, model, s, AnchorPivot(anchor), {0.0f, 0.0f, 1.0f, 1.0f}, color);
    DrawItem& item = queue.FinishDynamic(first, m, transform().position(), sortingOrder, this);
    item.texture = texture_;
    if (!m) item.lit = false;
    item.transparent = true;
}

}  // namespace Engine
