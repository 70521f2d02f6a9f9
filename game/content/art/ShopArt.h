#pragma once

#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// The shop's procedural pictures: lock, badges, settings markers, tab backgrounds and top-button faces.
class ShopArt {
public:
    static Engine::SpritePtr Lock();
    static Engine::SpritePtr Gear();
    static Engine::SpritePtr OffMarker();  // a red slash over a toggle that is off
    static Engine::SpritePtr TakeOff();    // the take-off cell's crossed circle
    static Engine::SpritePtr NewMark();
    // A vertical gradient panel in the tab's colour.
    static Engine::SpritePtr TabBackground(Engine::Color color);
    // A rounded face for a top button, in the tab's colour; the active one is brighter with a white rim.
    static Engine::SpritePtr TopButton(Engine::Color color, bool active);
    // Stands in for an element picture the atlas lacks, so a missing picture shows as a marked disc.
    static Engine::SpritePtr MissingPicture(Engine::Color color);
};

}  // namespace Core::Content
