/*
 * Draws a label as a textured quad, with a second quad beneath it when there is a shadow.
 * PopulateMesh works out the raster settings in pixels, rasterises again only when they differ
 * from the cached key, and divides by the canvas scale to place the result in canvas units.
 * CaretRect measures with the pixel size of the last draw, so the caret lines up with the glyphs
 * on screen.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace Engine {

namespace {

float HorizontalFraction(TextAnchor a) {
    // Relies on anchors being numbered row by row, three to a row: value 5 is column 2 of row 1,
    // so 1.0 across and 0.5 down.
    const int column = static_cast<int>(a) % 3;
    return static_cast<float>(column) * 0.5f;
}

// 0 upper, 0.5 middle, 1 lower.
float VerticalFraction(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return static_cast<float>(row) * 0.5f;
}

int PixelSize(int units, float canvasScale) {
    // 40 units at a scale of 1.5 give 60 pixels; the floor of 1 keeps a tiny scale from asking for
    // size 0.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * canvasScale)));
}

}  // namespace

std::string Text::ToUpperInvariant(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // Next moves i past the code point it reads, which is why the loop header has no step.
        char32_t c = Utf8::Next(utf8, i);
        if (c >= 'a' && c <= 'z')
            c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c -= 0x20;  // à..þ, not ÷
        else if (c == 0xFF)
            c = 0x178;  // ÿ -> Ÿ
        Utf8::Append(out, c);
    }
    return out;
}

glm::vec2 Text::PreferredSize() {
    TextRenderRequest request;
    // Measured at one pixel per canvas unit, so the result needs no conversion.
    request.text = text;
    request.pixelSize = std::max(1, fontSize);
    request.bold = bold;
    return glm::vec2(MeasureText(request));
}

int Text::BestFitPixelSize(glm::ivec2 box, float canvasScale) {
    BestFitKey key{text,
                   box,
                   resizeTextMinSize,
                   resizeTextMaxSize,
                   bold,
                   horizontalOverflow == HorizontalWrapMode::Wrap};
    // The stored size is 0 until the first search, so a key that equals the default one is not
    // taken for a result.
    if (key == bestFitKey_ && bestFitSize_ > 0) return bestFitSize_;
    // Sorting the two limits lets them be set in either order.
    int low = PixelSize(std::min(resizeTextMinSize, resizeTextMaxSize), canvasScale);
    int high = PixelSize(std::max(resizeTextMinSize, resizeTextMaxSize), canvasScale);
    TextRenderRequest request;
    request.text = text;
    request.bold = bold;
    // At least 1, because 0 means no wrapping.
    request.wrapWidth = key.wrap ? std::max(1, box.x) : 0;
    auto fits = [&](int size) {
        request.pixelSize = size;
        const glm::ivec2 measured = MeasureText(request);
        return measured.x <= box.x && measured.y <= box.y;
    };
    // The largest size that fits; the minimum when nothing does.
    int best = low;
    // The binary search assumes that when a size fits, the smaller ones do too. With limits 10 and
    // 40 it tries 25; if that fits it goes on with 26 to 40, otherwise with 10 to 24.
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    bestFitKey_ = std::move(key);
    bestFitSize_ = best;
    return best;
}

glm::vec2 Text::LineOrigin(const UiRect& rect, glm::vec2 block) const {
    const float h = HorizontalFraction(alignment), v = VerticalFraction(alignment);
    // y points up, so the block hangs down from yMax. A block 80 wide, centred in a rect 200 wide
    // from -100, starts at -100 + 120 * 0.5 = -40. A block larger than the rect makes the
    // difference negative and, when centred, sticks out equally on both sides.
    return {rect.xMin() + (rect.width - block.x) * h, rect.yMax() - (rect.height - block.y) * v};
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect, const UiMeshContext& context) {
    const float scale = context.canvasScale > 0 ? context.canvasScale : 1.0f;
    // Rounds down to whole pixels; the 0.01 keeps a float product such as 99.9999 from losing one.
    const glm::ivec2 box(static_cast<int>(std::floor(rect.width * scale + 0.01f)),
                         static_cast<int>(std::floor(rect.height * scale + 0.01f)));
    RenderKey key;
    key.text = text;
    key.bold = bold;
    key.alignment = alignment;
    key.pixelSize = resizeTextForBestFit ? BestFitPixelSize(box, scale) : PixelSize(fontSize, scale);
    key.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, box.x) : 0;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        const glm::ivec2 metrics = Font::LineMetrics(key.pixelSize, bold);
        // The first line takes metrics.y and each further one metrics.x: a box 100 high with
        // metrics 40 and 48 holds (100 - 48) / 40 + 1 = 2 lines.
        key.maxLines = metrics.x > 0 ? std::max(1, (box.y - metrics.y) / metrics.x + 1) : 1;
    }
    // An outline comes baked round the glyphs at its own opacity, so label and outline are one quad and one
    // pass; the text's alpha fades both as it draws.
    const bool outlined = outlineColor.a > 0.0f && outlineWidth > 0.0f;
    // The outline's width and alpha are part of the key, but its colour is applied when drawing,
    // so changing the colour does not rasterise again.
    if (outlined) {
        key.outlinePixels = outlineWidth * scale;
        key.outlineAlpha = outlineColor.a;
    }
    if (!(key == cache_.key) || !cache_.texture) {
        TextRenderRequest request;
        request.text = text;
        request.pixelSize = key.pixelSize;
        request.alignment = alignment;
        request.wrapWidth = key.wrapWidth;
        request.bold = bold;
        request.outlinePixels = key.outlinePixels;
        request.outlineAlpha = key.outlineAlpha;
        cache_.texture = text.empty() ? nullptr : RenderTextToTexture(request, key.maxLines);
        cache_.pixelSize = key.pixelSize;
        cache_.key = std::move(key);
    }
    if (!cache_.texture) return;
    // The texture has room for the outline on each side. It is taken off before aligning and added
    // back to the quad, so an outline does not shift the glyphs.
    const float pad = static_cast<float>(TextOutlinePadding(cache_.key.outlinePixels)) / scale;
    const glm::vec2 block(static_cast<float>(cache_.texture->width) / scale - 2.0f * pad,
                          static_cast<float>(cache_.texture->height) / scale - 2.0f * pad);
    const glm::vec2 topLeft = LineOrigin(rect, block);
    mesh.texture = cache_.texture;
    mesh.pixelSnap = true;
    if (outlined) mesh.use = UiTextureUse::TextCoverage;
    const UiRect quad = UiRect::MinMax({topLeft.x - pad, topLeft.y - block.y - pad},
                                       {topLeft.x + block.x + pad, topLeft.y + pad});
    // Underneath first: the shadow (the glyphs alone), then the text and its outline.
    if (shadowColor.a > 0.0f && shadowOffset != glm::vec2(0.0f)) {
        Color tint = shadowColor;
        tint.a *= color.a;
        mesh.AddQuad({quad.x + shadowOffset.x, quad.y - shadowOffset.y, quad.width, quad.height},
                     {0, 0, 1, 1}, tint);
    }
    // Carries the text's alpha because the outline's own is already in the texture; using it here
    // would fade the outline twice.
    const Color outline =
        outlined ? Color(outlineColor.r, outlineColor.g, outlineColor.b, color.a) : Color::Clear();
    mesh.AddQuad(quad, {0, 0, 1, 1}, color, outline);
}

UiRect Text::CaretRect(size_t index, float caretWidth) {
    RectTransform& rt = rectTransform();
    const UiRect rect = rt.rect();
    const float scale = rt.canvasScaleFactor();
    // Before the first draw there is no cached size, so the plain font size stands in.
    const int pixelSize = cache_.pixelSize > 0 ? cache_.pixelSize : PixelSize(fontSize, scale);
    TextRenderRequest request;
    request.pixelSize = pixelSize;
    request.bold = bold;
    request.text = text;
    const float fullWidth = static_cast<float>(MeasureText(request).x) / scale;
    request.text = Utf8::Truncate(text, index);
    const float prefixWidth = static_cast<float>(MeasureText(request).x) / scale;
    const float lineHeight =
        static_cast<float>(std::max(Font::LineMetrics(pixelSize, bold).y, pixelSize)) / scale;
    // The full width sets where the line starts and the prefix only moves the caret along it: a
    // start of -40, a prefix of 30 and a caret 2 wide give x = -11.
    const glm::vec2 topLeft = LineOrigin(rect, {fullWidth, lineHeight});
    return {topLeft.x + prefixWidth - caretWidth * 0.5f, topLeft.y - lineHeight, caretWidth, lineHeight};
}

}  // namespace Engine
