/*
 * Hashes with SHA-1, encrypts and decrypts with AES-256-CBC through OpenSSL's EVP interface, and
 * converts bytes to and from Base64, hex and strings. Both cipher directions meet in RunAesCbc,
 * which has the key and IV sizes checked before OpenSSL sees them. The text overloads view their
 * characters as bytes and forward to the same code. Cipher and Base64 decoding failures come back
 * as a failed Result with a message, while a failed hash is logged and yields an empty vector. No
 * state is kept between calls, so they need no particular order.
 */
#include "platform/data/Crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "platform/core/Log.h"

namespace Engine {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A character's position is its six-bit value. Base64Value is the inverse, so the two must change
// together.
constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Borrows the characters without copying; the span is valid only while the storage behind text
// lives.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// EVP_CipherInit_ex gets bare pointers and reads as many bytes as the cipher needs, so a shorter
// span would be read past its end.
Status CheckKeyAndIv(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (key.size() != Crypto::AesKeySize)
        return Status::Fail(fmt::format("AES key must be {} bytes, got {}", Crypto::AesKeySize, key.size()));
    if (iv.size() != Crypto::AesBlockSize)
        return Status::Fail(fmt::format("AES IV must be {} bytes, got {}", Crypto::AesBlockSize, iv.size()));
    return Status::Ok();
}

// One pass of EVP encryption or decryption; `encrypt` picks the direction, padding is PKCS#7 both ways.
Result<Crypto::Bytes> RunAesCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                std::span<const uint8_t> input) {
    const char* what = encrypt ? "AES encrypt" : "AES decrypt";
    if (Status s = CheckKeyAndIv(key, iv); !s) return Result<Crypto::Bytes>::Fail(s.error());
    // EVP takes int lengths; leave room for the padding block.
    if (input.size() > static_cast<size_t>(INT_MAX) - Crypto::AesBlockSize)
        return Result<Crypto::Bytes>::Fail(
            fmt::format("{}: input of {} bytes is too large", what, input.size()));

    // Owning the context here frees it on every return below.
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return Result<Crypto::Bytes>::Fail(fmt::format("{}: cipher setup failed", what));

    // PKCS#7 adds 1 to 16 bytes, so one extra block is always enough: 20 bytes of plaintext get a
    // 36-byte buffer and fill 32.
    Crypto::Bytes out(input.size() + Crypto::AesBlockSize);
    int written = 0;
    // May write less than it was given: EVP holds back an incomplete block, and the last block
    // when decrypting, until the final call. That is why the tail goes at out + written.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return Result<Crypto::Bytes>::Fail(fmt::format("{}: cipher update failed", what));
    int tail = 0;
    // Padding is checked here when decrypting, so a wrong key or damaged data usually surfaces at
    // this step.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return Result<Crypto::Bytes>::Fail(
            fmt::format("{}: {}", what, encrypt ? "cipher final failed" : "bad padding"));
    out.resize(static_cast<size_t>(written + tail));
    return Result<Crypto::Bytes>::Ok(std::move(out));
}

// Returns -1 for anything outside the alphabet, '=' included, which is how the decoder rejects
// misplaced padding.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// A real digest is never empty, so callers can recognise failure by an empty result.
Crypto::Bytes Crypto::Sha1(std::span<const uint8_t> data) {
    Bytes digest(Sha1Size);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1 ||
        size != Sha1Size) {
        Log::Error("Crypto: SHA-1 of {} bytes failed", data.size());
        return {};
    }
    return digest;
}

Crypto::Bytes Crypto::Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}

Result<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::span<const uint8_t> plaintext) {
    return RunAesCbc(true, key, iv, plaintext);
}

Result<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::string_view plaintext) {
    return RunAesCbc(true, key, iv, AsBytes(plaintext));
}

Result<Crypto::Bytes> Crypto::AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::span<const uint8_t> ciphertext) {
    // Encryption pads even an empty plaintext to a whole block, so its output always passes this
    // test.
    if (ciphertext.empty() || ciphertext.size() % AesBlockSize != 0)
        return Result<Bytes>::Fail(
            fmt::format("AES decrypt: ciphertext length {} is not a positive multiple of {}",
                        ciphertext.size(), AesBlockSize));
    return RunAesCbc(false, key, iv, ciphertext);
}

std::string Crypto::Base64Encode(std::span<const uint8_t> data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // "Man" becomes 0x4D616E, which splits into 19, 22, 5, 46 and reads "TWFu".
        uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += Base64Alphabet[(group >> shift) & 0x3F];
    }
    size_t rest = data.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" gives "TQ==" and "Ma" gives "TWE=".
        uint32_t group = uint32_t{data[i]} << 16;
        if (rest == 2) group |= uint32_t{data[i + 1]} << 8;
        out += Base64Alphabet[(group >> 18) & 0x3F];
        out += Base64Alphabet[(group >> 12) & 0x3F];
        out += rest == 2 ? Base64Alphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string Crypto::Base64Encode(std::string_view text) {
    return Base64Encode(AsBytes(text));
}

Result<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return Result<Bytes>::Fail(fmt::format("Base64: length {} is not a multiple of 4", text.size()));
    size_t padding = 0;
    // A non-empty text has at least 4 characters by now, so size() - 2 stays in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Only the last group may be short; an '=' in an earlier one is looked up as a digit and
        // fails.
        size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Padding adds zero bits, so each group is 24 bits wide and the byte shifts below stay
            // the same.
            int v = j < digits ? Base64Value(text[i + j]) : 0;
            if (v < 0)
                return Result<Bytes>::Fail(fmt::format("Base64: invalid character at offset {}", i + j));
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        // A canonical encoding leaves the bits under the padding zero; anything else is not what we produced.
        if (last && ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)))
            return Result<Bytes>::Fail("Base64: non-zero bits before the padding");
        // "TQ==" gives 0x4D0000 and yields the single byte 0x4D, whereas "TR==" gives 0x4D1000 and
        // was refused above.
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (digits > 2) out.push_back(static_cast<uint8_t>(group >> 8));
        if (digits > 3) out.push_back(static_cast<uint8_t>(group));
    }
    return Result<Bytes>::Ok(std::move(out));
}

Crypto::Bytes Crypto::ToBytes(std::string_view text) {
    auto bytes = AsBytes(text);
    return Bytes(bytes.begin(), bytes.end());
}

// The explicit length keeps zero bytes inside the data.
std::string Crypto::ToString(std::span<const uint8_t> data) {
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

// High half first, always two digits per byte, so 0x0A becomes "0a".
std::string Crypto::ToHex(std::span<const uint8_t> data) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        out += Digits[b >> 4];
        out += Digits[b & 0x0F];
    }
    return out;
}

}  // namespace Engine
