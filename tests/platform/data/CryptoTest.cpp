/*
 * Checks SHA-1, AES-256-CBC and Base64 against published vectors, then against inputs picked for
 * their length or for a single defect. FromHex turns the hex text of the AES vectors into bytes
 * for the CryptoAes fixture, whose constant key, IV, plaintext and ciphertext its tests share.
 * Encryption, decryption and Base64 decoding return a result that may hold an error, so the tests
 * assert on ok() before they use the value. The tests keep no state between them and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Crypto.h"

namespace Engine {
namespace {

// Takes two digits at a time, so "0a1b" gives 0x0a, 0x1b. Writing the bound as i + 1 < size keeps
// empty input from underflowing and drops an unpaired last digit. std::stoi throws if a pair does
// not start with a hex digit.
Crypto::Bytes FromHex(std::string_view hex) {
    Crypto::Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(CryptoSha1, MatchesPublishedDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The lengths matter: the third message is 56 bytes, and as SHA-1 appends at least 9 bytes of
    // padding and length, it spills into a second 64-byte block. The million-byte message fills
    // 15625 blocks exactly, so its padding gets a block to itself.
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 20));
        Crypto::Bytes digest = Crypto::Sha1(c.input);
        EXPECT_EQ(digest.size(), Crypto::Sha1Size);
        EXPECT_EQ(Crypto::ToHex(digest), c.digest);
        // The text and byte overloads must agree on the same data.
        EXPECT_EQ(Crypto::Sha1(Crypto::ToBytes(c.input)), digest);
    }
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
class CryptoAes : public ::testing::Test {
protected:
    const Crypto::Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Crypto::Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Crypto::Bytes plaintext = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Crypto::Bytes ciphertext = FromHex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
};

TEST_F(CryptoAes, MatchesNistVectorAndRoundTrips) {
    auto encrypted = Crypto::AesCbcEncrypt(key, iv, plaintext);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error();
    // PKCS#7 appends a whole padding block to block-aligned input.
    ASSERT_EQ(encrypted->size(), 80u);
    // The published vector has no padding, so just the first 64 of the 80 bytes can be compared
    // with it; the last 16 encrypt the padding block.
    EXPECT_EQ(Crypto::Bytes(encrypted->begin(), encrypted->begin() + 64), ciphertext);

    auto decrypted = Crypto::AesCbcDecrypt(key, iv, *encrypted);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error();
    EXPECT_EQ(*decrypted, plaintext);
}

TEST_F(CryptoAes, PadsEveryLengthToTheNextWholeBlock) {
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        auto encrypted = Crypto::AesCbcEncrypt(key, iv, text);
        ASSERT_TRUE(encrypted.ok()) << encrypted.error();
        // Padding adds 1 to 16 bytes: length 15 gives (0 + 1) * 16 = 16, length 16 gives 32 and
        // length 100 gives 112. Empty text still produces one block.
        EXPECT_EQ(encrypted->size(), (length / 16 + 1) * 16);
        auto decrypted = Crypto::AesCbcDecrypt(key, iv, *encrypted);
        ASSERT_TRUE(decrypted.ok()) << decrypted.error();
        EXPECT_EQ(Crypto::ToString(*decrypted), text);
    }
}

TEST_F(CryptoAes, RejectsBadKeysLengthsAndPadding) {
    struct Case {
        const char* name;
        Crypto::Bytes key, iv, input;
        const char* errorFragment;
    };
    // A well-formed block, so the rows with a wrong key or IV size have no other defect to be
    // rejected for.
    Crypto::Bytes oneBlock(ciphertext.begin(), ciphertext.begin() + 16);
    const Case cases[] = {
        {"short key", Crypto::Bytes(31), iv, oneBlock, "key must be 32 bytes"},
        {"long key", Crypto::Bytes(33), iv, oneBlock, "key must be 32 bytes"},
        {"short iv", key, Crypto::Bytes(15), oneBlock, "IV must be 16 bytes"},
        {"empty ciphertext", key, iv, {}, "length 0"},
        {"partial block", key, iv, Crypto::Bytes(15), "length 15"},
        {"block and a byte", key, iv, Crypto::Bytes(17), "length 17"},
        // The first NIST block decrypts to plaintext ending in 0x2a, which is not a PKCS#7 pad.
        {"bad padding", key, iv, oneBlock, "bad padding"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decrypted = Crypto::AesCbcDecrypt(c.key, c.iv, c.input);
        ASSERT_FALSE(decrypted.ok());
        // Matching a fragment of the message shows that the intended check fired, not merely that
        // something failed.
        EXPECT_NE(decrypted.error().find(c.errorFragment), std::string::npos) << decrypted.error();
    }
    // Encryption has to refuse wrong sizes too: a 16-byte key, valid for AES-128, and an empty IV.
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Crypto::Bytes(16), iv, plaintext).ok());
    EXPECT_FALSE(Crypto::AesCbcEncrypt(key, Crypto::Bytes(), plaintext).ok());
}

// RFC 4648 section 10.
TEST(CryptoBase64, MatchesRfcVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(Crypto::ToString(*decoded), plain);
    }
}

TEST(CryptoBase64, RoundTripsEveryByteValue) {
    Crypto::Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // The three lengths leave remainders 2, 0 and 1 when divided by 3, so the encodings end in
    // one, no and two '=' characters. The last one holds all 256 byte values.
    for (size_t length : {254u, 255u, 256u}) {
        Crypto::Bytes data(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        auto decoded = Crypto::Base64Decode(Crypto::Base64Encode(data));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(*decoded, data);
    }
}

TEST(CryptoBase64, RejectsMalformedInput) {
    // In "Zh==" the 'h' is 33, binary 100001, and its low four bits fall under the padding; 'g' is
    // 32, which leaves them zero. In "Zm9=" the '9' is 61, binary 111101, with its low two bits
    // left over. Both whitespace cases are 8 characters long, so a length check alone would let
    // them through.
    const char* cases[] = {
        "Zg",        // padding missing
        "Zg=",       // length not a multiple of 4
        "Zm9vY",     // length not a multiple of 4
        "Z===",      // too much padding
        "====",      // nothing but padding
        "Zg==Zg==",  // padding in the middle
        "Zm=v",      // '=' inside a group
        "Zh==",      // bits under the padding are not zero
        "Zm9=",      // same, one pad character
        "Zm9vYmE ",  // whitespace
        "Zm9v\nZm8",
        "Zm9-",  // URL-safe alphabet
        "Zm9_",      "Zm9\x80",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto decoded = Crypto::Base64Decode(text);
        EXPECT_FALSE(decoded.ok());
        EXPECT_FALSE(decoded.error().empty());
    }
}

}  // namespace
}  // namespace Engine
