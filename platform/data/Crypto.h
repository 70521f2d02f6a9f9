#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

// Hashing, AES-256-CBC and Base64 for save files and server requests. Anything that decodes outside
// input returns a Result: bad keys, lengths or padding are errors, never exceptions or crashes.
class Crypto {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr size_t Sha1Size = 20;
    static constexpr size_t AesKeySize = 32;
    static constexpr size_t AesBlockSize = 16;

    static Bytes Sha1(std::span<const uint8_t> data);
    static Bytes Sha1(std::string_view text);

    // AES-256-CBC with PKCS#7 padding: the ciphertext is always 1..16 bytes longer than the plaintext.
    static Result<Bytes> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                       std::span<const uint8_t> plaintext);
    static Result<Bytes> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                       std::string_view plaintext);
    static Result<Bytes> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                       std::span<const uint8_t> ciphertext);

    // Standard alphabet with '=' padding; decoding is strict (no whitespace, no missing or stray padding).
    static std::string Base64Encode(std::span<const uint8_t> data);
    static std::string Base64Encode(std::string_view text);
    static Result<Bytes> Base64Decode(std::string_view text);

    static Bytes ToBytes(std::string_view text);
    static std::string ToString(std::span<const uint8_t> data);
    static std::string ToHex(std::span<const uint8_t> data);
};

}  // namespace Engine
