#pragma once

#include <filesystem>

#include "platform/core/Result.h"

namespace Core::Content {

// Every asset the game scene loads by path (the string table, the level assets, the wardrobe and its
// pictures, the names pool), checked before the scene is built: a missing or damaged one is a content fault,
// reported by one message naming the file and the key, instead of a half-built scene that waits for ever. The
// cipher settings and the SDK configuration are checked by their owners.
Engine::Status CheckContent();

// The structure of a PNG file without decoding it: the signature, a header with a size, chunks that fit the
// file, and the end chunk. Catches a missing, cut-short or foreign file.
Engine::Status CheckPngStructure(const std::filesystem::path& file);

}  // namespace Core::Content
