#pragma once

#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Core::Models {
class Speeches;
}  // namespace Core::Models

namespace Core::Content {

// The words of a revenge round and the speech bubble every model carries above its head. Taunt k and reply
// group k answer each other, and both lists move on together with the revenge count.
class SpeechKit {
public:
    static constexpr float BubbleTipHeight = 2.52f;  // over the name label, in the model's space
    static constexpr float BubblePixelsPerUnit = 400.0f;
    static constexpr int BubbleWidthPixels = 520;
    static constexpr int BubbleBoxPixels = 250;  // the rounded box, above the tail
    static constexpr int BubbleTailPixels = 60;

    static const std::vector<std::string>& Taunts();
    static const std::vector<std::string>& Replies();  // groups of three

    // The model's Speeches with both lists and one bubble, hidden (scale 0) until a line is said: the
    // opponent's template fills the taunt bubble's fields, the player's the reply bubble's.
    static Models::Speeches& AddSpeeches(Engine::GameObject& model, bool ai);

    // A rounded box with a tail pointing down at its centre, the pivot's place.
    static Engine::SpritePtr BubbleSprite(Engine::Color outline);
};

}  // namespace Core::Content
