/*
 * Enciphers and deciphers save text with a key and IV taken from a settings asset. Both directions
 * fetch the settings through Current, which loads them on first use, then derive the key and run
 * AES-CBC, with Base64 as the outer layer. The load outcome, good or bad, sits in one
 * mutex-guarded state shared by all callers. LoadSettings replaces that outcome, so text
 * enciphered before a change of settings needs the earlier ones to be read back.
 */
#include "game/data/Hasher.h"

#include <fmt/format.h>

#include <mutex>
#include <optional>

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"

namespace OVRA::Utils {
namespace {

struct SettingsState {
    std::mutex mutex;
    // Empty until the first load; afterwards it holds either the settings or the failure, so a
    // failure is remembered as well.
    std::optional<Engine::Result<SaveCipherSettings>> loaded;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

bool IsPrintableAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

// Reads one text into out and reports under its key what is wrong with it. The length counts bytes
// and is tested before the characters, so a text of the wrong length gets the length message only.
void CheckText(const nlohmann::json& root, std::string_view key, size_t length, std::string& out,
               Engine::JsonErrors& errors) {
    if (!root.contains(key)) {
        errors.Add(key, "missing");
        return;
    }
    if (!Engine::Json::Read(root, key, out, errors)) return;
    // The value itself never reaches the log.
    if (out.size() != length)
        errors.Add(key, fmt::format("expected {} printable ASCII characters, got {}", length, out.size()));
    else if (!IsPrintableAscii(out))
        errors.Add(key,
                   fmt::format("expected {} printable ASCII characters, got other bytes among them", length));
}

Engine::Result<SaveCipherSettings> Current() {
    if (Engine::Status ready = Hasher::EnsureSettings(); !ready)
        return Engine::Result<SaveCipherSettings>::Fail(ready.error());
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Returns a copy made under the lock, so a reload cannot change the settings a caller is
    // using. Callers still test it, because a reload after EnsureSettings may have stored a
    // failure.
    return *s.loaded;
}

}  // namespace

Engine::Result<SaveCipherSettings> Hasher::ParseSettings(std::string_view json, std::string_view file) {
    using R = Engine::Result<SaveCipherSettings>;
    auto parsed = Engine::Json::Parse(json, file);
    if (!parsed) {
        // The parser quotes the text it stopped at, which may be part of the pass phrase.
        const std::string& error = parsed.error();
        // Cuts the message before the quoted part. Without that marker find gives npos, and substr
        // then keeps the whole message.
        return R::Fail(error.substr(0, error.find("; last read")));
    }
    if (!parsed->is_object())
        return R::Fail(std::string(file) + ": expected a JSON object with \"passPhrase\" and \"initVector\"");
    Engine::JsonErrors errors{std::string(file)};
    SaveCipherSettings settings;
    // Both texts are checked before failing, so one message can cover problems in both.
    CheckText(*parsed, "passPhrase", PassPhraseLength, settings.passPhrase, errors);
    CheckText(*parsed, "initVector", InitVectorLength, settings.initVector, errors);
    if (errors.Any()) return R::Fail(errors.Text());
    return R::Ok(std::move(settings));
}

Engine::Status Hasher::LoadSettings(std::string_view assetPath) {
    // Load and parse failures end up in one result, from which the log line, the returned status
    // and the stored state all follow.
    Engine::Result<SaveCipherSettings> result = [&] {
        auto asset = Engine::Resources::Load(assetPath);
        if (!asset) return Engine::Result<SaveCipherSettings>::Fail(asset.error());
        return ParseSettings(asset->text, asset->path.string());
    }();
    if (!result)
        Engine::Log::Error("Save cipher settings unusable, the player record cannot be kept: {}",
                           result.error());
    // Built before the move below, which leaves result without its contents.
    Engine::Status status = result ? Engine::Status::Ok() : Engine::Status::Fail(result.error());
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = std::move(result);
    return status;
}

Engine::Status Hasher::EnsureSettings() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The lock ends with this block. LoadSettings takes the same non-recursive mutex, so
        // calling it with the lock held would deadlock.
        if (s.loaded) return *s.loaded ? Engine::Status::Ok() : Engine::Status::Fail(s.loaded->error());
    }
    return LoadSettings();
}

Engine::Crypto::Bytes Hasher::DeriveKey(std::string_view passPhrase) {
    using Engine::Crypto;
    Crypto::Bytes t = Crypto::Sha1(passPhrase);
    // The first hash gave T1, and 98 more rounds give T99. Changing the count changes the key and
    // makes existing saves unreadable.
    for (int i = 0; i < 98; ++i) t = Crypto::Sha1(t);  // t is now T99

    // T100 supplies the first 20 bytes. T99 stays in t because the extension is hashed from it,
    // not from T100.
    Crypto::Bytes key = Crypto::Sha1(t);
    Crypto::Bytes extension{'1'};
    extension.insert(extension.end(), t.begin(), t.end());
    const Crypto::Bytes tail = Crypto::Sha1(extension);
    // Takes 32 - 20 = 12 bytes of the second hash to fill the AES-256 key.
    key.insert(key.end(), tail.begin(), tail.begin() + (Crypto::AesKeySize - Crypto::Sha1Size));
    return key;
}

Engine::Result<std::string> Hasher::DoMeFavor(std::string_view plainText) {
    using R = Engine::Result<std::string>;
    auto settings = Current();
    if (!settings) return R::Fail(settings.error());
    const auto key = DeriveKey(settings->passPhrase);
    auto cipher =
        Engine::Crypto::AesCbcEncrypt(key, Engine::Crypto::ToBytes(settings->initVector), plainText);
    if (!cipher) return R::Fail(cipher.error());
    return R::Ok(Engine::Crypto::Base64Encode(*cipher));
}

Engine::Result<std::string> Hasher::ThankYou(std::string_view cipherText) {
    using R = Engine::Result<std::string>;
    auto settings = Current();
    if (!settings) return R::Fail(settings.error());
    // Undoes DoMeFavor's steps in reverse. Decoding comes before the key derivation, so text that
    // is not Base64 fails without the hash rounds.
    auto bytes = Engine::Crypto::Base64Decode(cipherText);
    if (!bytes) return R::Fail(bytes.error());
    const auto key = DeriveKey(settings->passPhrase);
    auto plain = Engine::Crypto::AesCbcDecrypt(key, Engine::Crypto::ToBytes(settings->initVector), *bytes);
    if (!plain) return R::Fail(plain.error());
    return R::Ok(Engine::Crypto::ToString(*plain));
}

}  // namespace OVRA::Utils
