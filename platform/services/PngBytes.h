#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/render/Texture.h"

namespace Engine::Services {

// PNG in memory, for pictures that travel over HTTP.
Result<std::string> EncodePng(const Texture& image);
Result<TexturePtr> DecodePng(std::string_view bytes);

}  // namespace Engine::Services
