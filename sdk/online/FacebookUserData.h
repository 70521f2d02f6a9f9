#pragma once

#include <string>

#include "platform/render/Texture.h"

namespace TavikSdk::Api::Models {

// The logged-in Facebook user as the game sees it.
struct FacebookUserData {
    std::string UserId;
    std::string FirstName;
    std::string LastName;
    Engine::SpritePtr ProfilePicture;
};

}  // namespace TavikSdk::Api::Models
