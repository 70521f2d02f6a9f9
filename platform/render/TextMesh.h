#pragma once

#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Font.h"

namespace Engine {

// Text in the world (name labels, judge scores, speech bubbles): rasterised by the interface font and shown
// on a quad in the object's XY plane, or turned towards the camera. Unlit and blended unless the first
// material says otherwise.
class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 48;                             // raster pixels per line; more is sharper, not bigger
    float characterSize = 0.25f;                   // world height of one line
    TextAnchor anchor = TextAnchor::MiddleCenter;  // the pivot; also aligns lines to each other
    float wrapWidth = 0.0f;                        // world units; 0 keeps lines whole
    bool bold = false;
    bool faceCamera = false;
    // An outline round every glyph in world units (none while 0 or clear), so a label reads over a white
    // runway or a busy set; it fades with the text's alpha.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    // Shows the player's data (names, numbers) rather than wording, so it needs no string-table entry.
    bool fromData = false;

    // World size of the current text before the transform's scale; rasterises if needed.
    glm::vec2 size();
    void CollectDraws(RenderQueue& queue) override;

private:
    const TexturePtr& Raster();
    TexturePtr texture_;
    std::string rasterText_;
    int rasterSize_ = 0;
    int rasterWrap_ = 0;
    bool rasterBold_ = false;
    bool rasterized_ = false;
};

// Where the pivot sits inside a box for an anchor: (0, 0) bottom-left, (1, 1) top-right.
glm::vec2 AnchorPivot(TextAnchor anchor);

}  // namespace Engine
