#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/data/Crypto.h"

namespace OVRA::Utils {

// The save cipher's two texts. They ship in a settings asset rather than in the code; changing either makes
// every existing save unreadable.
struct SaveCipherSettings {
    std::string passPhrase;  // 18 printable ASCII characters
    std::string initVector;  // 16 printable ASCII characters, used as the AES IV
};

// AES-256-CBC of UTF-8 text under a key derived from the pass phrase, as Base64. Keeps no state between calls
// except the settings read once from the asset.
class Hasher {
public:
    Hasher() = delete;

    static constexpr int keysize = 256;
    static constexpr size_t PassPhraseLength = 18;
    static constexpr size_t InitVectorLength = 16;
    static constexpr std::string_view SettingsAssetPath = "Settings/SaveCipher";

    // Enciphers; the result is Base64. Fails only when the cipher settings are unusable.
    static Engine::Result<std::string> DoMeFavor(std::string_view plainText);
    // Deciphers what DoMeFavor produced; fails on text that is not Base64, has a bad length or padding, or
    // when the settings are unusable.
    static Engine::Result<std::string> ThankYou(std::string_view cipherText);

    // The settings, read from the asset on first use and kept; a missing or invalid asset is logged as an
    // error once and every later call reports the same failure.
    static Engine::Status EnsureSettings();
    // Reads the settings again (after a change of the asset root, in tests).
    static Engine::Status LoadSettings(std::string_view assetPath = SettingsAssetPath);
    static Engine::Result<SaveCipherSettings> ParseSettings(std::string_view json, std::string_view file);

    // 32 key bytes: PBKDF1-SHA1 with 100 iterations for the first 20, then the first 12 bytes of
    // SHA-1("1" + T99), the way the original key stretcher extends PBKDF1 past one hash.
    static Engine::Crypto::Bytes DeriveKey(std::string_view passPhrase);
};

}  // namespace OVRA::Utils
