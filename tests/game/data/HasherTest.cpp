/*
 * These tests check the cipher used for saves: enciphering and deciphering undo each other, and
 * fixed outputs pin the key derivation and the shipped settings. The settings must be loaded
 * before either direction works. A failed load has to leave the cipher unusable, even when good
 * settings were loaded before it.
 */
#include <gtest/gtest.h>

#include "game/data/Hasher.h"
#include "platform/data/Crypto.h"
#include "tests/game/GameTesting.h"

namespace {

using OVRA::Utils::Hasher;

class HasherTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Hasher::LoadSettings().ok());
    }
};

TEST_F(HasherTest, ThankYouUndoesDoMeFavor) {
    const std::string longText(5000, 'x');
    // The lengths cover the edges of a 16-byte block: nothing at all, exactly one block, and 5000
    // bytes, which is 312 blocks and 8 bytes over. The text with other scripts and an emoji checks
    // that bytes outside ASCII come back unchanged.
    for (std::string_view text :
         {std::string_view(""), std::string_view("{\"levelId\":1}"), std::string_view("Çağla 夜总会 😀"),
          std::string_view("exactly16bytes!!"), std::string_view(longText)}) {
        auto cipher = Hasher::DoMeFavor(text);
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        ASSERT_TRUE(Engine::Crypto::Base64Decode(*cipher).ok()) << "not Base64: " << *cipher;
        auto plain = Hasher::ThankYou(*cipher);
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(*plain, text);
    }
}

// Pins the key stretching independently of the code: these bytes come from a separate implementation of
// PBKDF1-SHA1 (100 iterations) extended with SHA-1("1" + T99).
TEST_F(HasherTest, KeyDerivationMatchesTheReference) {
    // The 64 hex digits are 32 bytes. One SHA-1 result gives only 20 of them, so the last 12 come
    // from the extension step and are pinned here as well.
    EXPECT_EQ(Engine::Crypto::ToHex(Hasher::DeriveKey("password")),
              "3a175af6d49704536b9df8ff67bdc1dfb32680159eb481f9c77408103bfb47c6");
}

// Existing saves decipher only while the shipped settings stay as they are; a change of
// assets/Settings/SaveCipher.json must be deliberate, and this pin makes it so.
TEST_F(HasherTest, ShippedSettingsGiveTheKnownCipherText) {
    EXPECT_EQ(*Hasher::DoMeFavor(""), "VTMyol+5fnfuwzf5DrRMhw==");
    EXPECT_EQ(*Hasher::DoMeFavor("[1,2,3]"), "Pmp5PqZb674vPKzvDrcBCA==");
    // The same text has to give the same cipher text each time; the fixed strings above could not
    // be pinned otherwise.
    EXPECT_EQ(*Hasher::DoMeFavor("[1,2,3]"), *Hasher::DoMeFavor("[1,2,3]"));
}

// Each text fails at a different point. The first is not Base64, "QUJD" decodes to 3 bytes and so
// fills no block, the third is the known cipher text of the empty string without its closing "==",
// and the last is one whole block that deciphers to bad padding.
TEST_F(HasherTest, TextThatIsNotOurCipherTextFails) {
    const std::string wrongPadding =
        Engine::Crypto::Base64Encode(std::string_view("sixteen bytes!!!"));  // one block, garbage padding
    for (std::string_view text :
         {std::string_view("not base64 at all"), std::string_view("QUJD"),
          std::string_view("VTMyol+5fnfuwzf5DrRMhw"), std::string_view(wrongPadding)}) {
        auto plain = Hasher::ThankYou(text);
        EXPECT_FALSE(plain.ok()) << text;
        EXPECT_FALSE(plain.error().empty());
    }
}

struct SettingsCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as gtest requires.
    const char* name;
    const char* json;
    const char* expectedFragment;
};

class HasherSettingsTest : public GameTesting::GameTest,
                           public ::testing::WithParamInterface<SettingsCase> {};

// The fixture does not load the shipped settings first, so the broken file is the only one this
// test itself loads. The error has to name the file and the key at fault, and the log has to
// report that the settings cannot be used.
TEST_P(HasherSettingsTest, InvalidSettingsFileIsAnErrorNamingFileAndKey) {
    GameTesting::ScopedAssetRoot assets;
    assets.Write("Settings/SaveCipher.json", GetParam().json);
    Engine::Status loaded = Hasher::LoadSettings();
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("SaveCipher.json"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(GetParam().expectedFragment), std::string::npos) << loaded.error();
    EXPECT_TRUE(Engine::Log::Contains("Save cipher settings unusable"));
    // Nothing is enciphered with half-valid settings, and the secret never reaches the log.
    EXPECT_FALSE(Hasher::DoMeFavor("x").ok());
    // These 17 characters are the whole short pass phrase and also the start of the 18-character
    // one, so a logged copy of either would be found.
    EXPECT_FALSE(Engine::Log::Contains("0123456789abcdef0"));
}

// The NonAscii pass phrase has 16 plain characters and an "é" that takes two bytes in UTF-8. That
// makes exactly 18 bytes, so the length is right and only the check on the kind of character can
// refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasherSettingsTest,
    ::testing::Values(
        SettingsCase{"ShortPassPhrase",
                     R"({"passPhrase": "0123456789abcdef0", "initVector": "0123456789abcdef"})",
                     "key 'passPhrase': expected 18 printable ASCII characters, got 17"},
        SettingsCase{"LongInitVector",
                     R"({"passPhrase": "0123456789abcdef01", "initVector": "0123456789abcdef0"})",
                     "key 'initVector': expected 16"},
        SettingsCase{"NonAscii", R"({"passPhrase": "0123456789abcdefé", "initVector": "0123456789abcdef"})",
                     "key 'passPhrase': expected 18 printable ASCII characters, got other bytes"},
        SettingsCase{"MissingKey", R"({"passPhrase": "0123456789abcdef01"})", "key 'initVector': missing"},
        SettingsCase{"WrongType", R"({"passPhrase": 18, "initVector": "0123456789abcdef"})",
                     "key 'passPhrase'"},
        SettingsCase{"NotAnObject", R"(["0123456789abcdef01", "0123456789abcdef"])",
                     "expected a JSON object"},
        SettingsCase{"NotJson", R"({"passPhrase": "0123456789abcdef0)", "SaveCipher.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HasherTest, MissingSettingsFileIsAnErrorNamingTheAsset) {
    GameTesting::ScopedAssetRoot assets;
    // The fixture has already loaded good settings, and the empty asset root makes this second
    // load fail.
    Engine::Status loaded = Hasher::LoadSettings();
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("Settings/SaveCipher"), std::string::npos) << loaded.error();
    // This is the cipher text that the shipped settings decipher to an empty string. It must fail
    // now, which shows that a failed load drops the earlier settings.
    EXPECT_FALSE(Hasher::ThankYou("VTMyol+5fnfuwzf5DrRMhw==").ok());
}

}  // namespace
