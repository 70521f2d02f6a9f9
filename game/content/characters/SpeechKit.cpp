/*
 * Supplies the words of the revenge round and gives a model the bubble that shows them.
 * AddSpeeches ties the pieces together: it hands both word lists to the model's Speeches
 * component, builds one bubble object with a background sprite and two texts, and stores pointers
 * to these in the component's taunt or reply fields. The background is painted pixel by pixel in
 * BubbleSprite from two signed distance functions. Word lists and sprites are static: made on
 * first use, then shared by later calls.
 */
#include "game/content/characters/SpeechKit.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <tuple>

#include "game/content/screens/UiKit.h"
#include "game/judging/Speeches.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/StringTable.h"

namespace Core::Content {

using namespace Engine;

namespace {

// Outline, Radius and TailHalfWidth are in texture pixels; at 400 pixels per unit the outline is 9
// / 400 = 0.0225 units thick.
constexpr int Outline = 9;
constexpr int Radius = 64;
constexpr float TailHalfWidth = 46.0f;
constexpr float TitleSize = 0.13f;
constexpr float LineSize = 0.115f;
// In units: the bubble is 520 / 400 = 1.3 wide, so a centred line wrapped at 1.14 keeps 0.08 free
// on either side.
constexpr float LineWrap = 1.14f;
constexpr Color BubbleFill{1.0f, 0.98f, 0.99f, 1.0f};

// Signed distances, negative inside.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // q is measured from the box shrunk by the radius. For halfSize (260, 125) and radius 64, p =
    // (260, 0) gives q = (64, -61), so the result is 64 + 0 - 64 = 0, on the edge; the centre
    // gives 0 - 61 - 64 = -125.
    const glm::vec2 q = glm::abs(p) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Finds the nearest point on each edge, keeps the smallest squared distance and adds the sign
// last. The corners must differ, since each edge's squared length is a divisor.
float TriangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const glm::vec2 q0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const glm::vec2 q1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const glm::vec2 q2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The winding of the corners, so that they may be given in either order.
    const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
    // The minimum is taken per component: x becomes the smallest squared distance, y the smallest
    // side test, which is positive only when p lies inside all three edges.
    const glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                                          glm::vec2(glm::dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                                 glm::vec2(glm::dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
}

// Clamps before scaling, so an out-of-range channel saturates instead of wrapping round in the
// byte.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

TextMesh& AddText(const std::string& name, Transform& parent, glm::vec3 position, float size, Color color,
                  bool bold) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().localPosition = position;
    auto* text = object->AddComponent<TextMesh>();
    text->characterSize = size;
    text->color = color;
    text->bold = bold;
    text->fontSize = 64;
    text->sortingOrder = 1;  // over the bubble, whatever the distances say
    return *text;
}

// Keys count from 1: the prefix "speech.taunt." with count 5 reads "speech.taunt.1" to
// "speech.taunt.5".
std::vector<std::string> TableLines(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(StringTable::Get(prefix + std::to_string(i)));
    return lines;
}

}  // namespace

const std::vector<std::string>& SpeechKit::Taunts() {
    // Looked up on the first call only; later calls return the same strings.
    static const std::vector<std::string> lines = TableLines("speech.taunt.", 5);
    return lines;
}

// For taunt index k, counted from 0, the replies are entries 3k to 3k + 2: taunt 1 is answered by
// entries 3 to 5, the keys "speech.reply.4" to "speech.reply.6".
const std::vector<std::string>& SpeechKit::Replies() {
    // Three replies per taunt, in the taunts' order.
    static const std::vector<std::string> lines = TableLines("speech.reply.", 15);
    return lines;
}

SpritePtr SpeechKit::BubbleSprite(Color outline) {
    static std::map<std::tuple<float, float, float, float>, SpritePtr> cache;
    // A reference into the map: a new colour inserts a null entry here, and the assignment at the
    // end fills that same entry.
    SpritePtr& sprite = cache[{outline.r, outline.g, outline.b, outline.a}];
    if (sprite) return sprite;

    const int width = BubbleWidthPixels, height = BubbleBoxPixels + BubbleTailPixels;
    auto texture = std::make_shared<Texture>(width, height);
    texture->name = "SpeechBubble";
    texture->readable = false;  // only ever drawn
    // Without pixel storage the loop is skipped and rgba stays untouched, but the sprite is still
    // made and cached.
    const bool painted = texture->hasPixels();
    const glm::vec2 boxHalf(static_cast<float>(width) * 0.5f, static_cast<float>(BubbleBoxPixels) * 0.5f);
    const float centreX = boxHalf.x;
    // The tail starts inside the box, so the union's outline runs round both without a seam.
    const glm::vec2 tailLeft(centreX - TailHalfWidth, static_cast<float>(BubbleBoxPixels) - 24.0f);
    const glm::vec2 tailRight(centreX + TailHalfWidth, tailLeft.y);
    // Rows run downwards, so the tail's larger y puts it below the box; the tip stops 2 pixels
    // short of the last row to leave room for its soft edge.
    const glm::vec2 tailTip(centreX, static_cast<float>(height) - 2.0f);
    for (int y = 0; painted && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Sampled at the pixel's centre. The minimum of two signed distances is the union of
            // box and tail.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = std::min(RoundedBoxDistance(p - boxHalf, boxHalf, static_cast<float>(Radius)),
                                     TriangleDistance(p, tailLeft, tailRight, tailTip));
            // Coverage with a one-pixel soft edge: a centre exactly on the border (d = 0) gets
            // 0.5.
            const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same shape shrunk by the outline's width. At d = -4 outer is 1 and inner 0, pure
            // outline; at d = -9 both colours weigh a half.
            const float inner = std::clamp(0.5f - (d + static_cast<float>(Outline)), 0.0f, 1.0f);
            const float ring = outline.a * (outer - inner), fill = BubbleFill.a * inner;
            const float alpha = ring + fill;
            // Clear pixels keep the outline's colour so filtering never pulls in black.
            Color c = outline;
            // The colour is not premultiplied: it is the average of ring and fill weighted by
            // their share, and the test keeps the division from a zero alpha.
            if (alpha > 0.0f) {
                c.r = (outline.r * ring + BubbleFill.r * fill) / alpha;
                c.g = (outline.g * ring + BubbleFill.g * fill) / alpha;
                c.b = (outline.b * ring + BubbleFill.b * fill) / alpha;
            }
            uint8_t* px =
                &texture
                     ->rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                            4];
            px[0] = ToByte(c.r);
            px[1] = ToByte(c.g);
            px[2] = ToByte(c.b);
            px[3] = ToByte(alpha);
        }
    sprite = Sprite::FromTexture(texture, "SpeechBubble");
    return sprite;
}

Models::Speeches& SpeechKit::AddSpeeches(GameObject& model, bool ai) {
    auto& speeches = *model.AddComponent<Models::Speeches>();
    speeches.aiSpeeches = Taunts();
    speeches.mySpeeches = Replies();

    // The bubble grows out of its tail's tip, just over the head.
    GameObject& bubble = *GameObject::Create(ai ? "AiSpeechBubble" : "MySpeechBubble", &model.transform());
    bubble.transform().localPosition = {0.0f, BubbleTipHeight, 0.0f};
    // The texts are children of the bubble, so its zero scale hides them too.
    bubble.transform().localScale = glm::vec3(0.0f);
    const Color accent = ai ? Palette::RevengeAccent : Palette::MenuAccent;
    auto& background = *bubble.AddComponent<SpriteRenderer>();
    background.sprite = BubbleSprite(accent);
    background.pixelsPerUnit = BubblePixelsPerUnit;
    background.pivot = {0.5f, 0.0f};

    // Turns the sprite's pixel sizes into the bubble's local units: the box starts at 60 / 400 =
    // 0.15 and is 250 / 400 = 0.625 high, which puts the title at 0.6375 and the line at 0.375.
    const float unit = 1.0f / BubblePixelsPerUnit;
    const float boxBottom = static_cast<float>(BubbleTailPixels) * unit;
    const float boxHeight = static_cast<float>(BubbleBoxPixels) * unit;
    TextMesh& title = AddText("Title", bubble.transform(), {0.0f, boxBottom + boxHeight * 0.78f, -0.01f},
                              TitleSize, accent, true);
    title.fromData = true;  // the speaker's name
    TextMesh& line = AddText("Speech", bubble.transform(), {0.0f, boxBottom + boxHeight * 0.36f, -0.01f},
                             LineSize, Palette::Ink, true);
    line.wrapWidth = LineWrap;

    // Only one side's pointers are set here, although both word lists were filled above.
    if (ai) {
        speeches.aiSpeechBubbleTransform = &bubble.transform();
        speeches.aiSpeechBubbleBackgroundSpriteRenderer = &background;
        speeches.aiSpeechBubbleTitleText = &title;
        speeches.aiSpeechBubbleSpeechText = &line;
    } else {
        speeches.mySpeechBubbleTransform = &bubble.transform();
        speeches.mySpeechBubbleBackgroundSpriteRenderer = &background;
        speeches.mySpeechBubbleTitleText = &title;
        speeches.mySpeechBubbleSpeechText = &line;
    }
    return speeches;
}

}  // namespace Core::Content
