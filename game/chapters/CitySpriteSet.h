#pragma once

#include "game/core/Enums.h"
#include "platform/render/Texture.h"

namespace Core::Models {

// A city's picture, as the chapter strip shows the next chapter's city.
struct CitySpriteSet {
    Enums::City city = Enums::City::NewYork;
    Engine::SpritePtr sprite;
};

}  // namespace Core::Models
