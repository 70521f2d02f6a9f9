#pragma once

#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// Pictures drawn in code for the screens, each made once per process and shared.
class ProceduralArt {
public:
    // A faceted cyan gem with a white outline, for the gem counter.
    static Engine::SpritePtr Gem();
    // A round badge with a dress on a hanger: the loading cover's picture and the shop button's icon.
    static Engine::SpritePtr DressBadge();
    // A framed model silhouette for the revenge cover; the two sides differ in colour.
    static Engine::SpritePtr RivalPortrait(bool left);
    // A word of praise in bold colour; a star when no font is available.
    static Engine::SpritePtr Praise(const std::string& word, Engine::Color color);
    // A dark round badge with a white play triangle: marks the buttons that play a rewarded video.
    static Engine::SpritePtr VideoBadge();
    // A downward pink triangle with a white outline: the multiplier bar's moving arrow.
    static Engine::SpritePtr Pointer();
    // A five-pointed star.
    static Engine::SpritePtr Star(Engine::Color fill);
};

}  // namespace Core::Content
