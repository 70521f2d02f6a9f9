// The stored player record as the preference holds it: Base64 text, deciphered, then mapped onto Player.
// The same bytes are also mapped directly as JSON, since random cipher text rarely deciphers to a document.
#include "fuzz/FuzzSupport.h"
#include "game/data/Hasher.h"
#include "game/data/Player.h"

namespace {

// A record that maps must survive writing and reading back, in the clear and through the cipher.
void CheckRoundTrip(const Core::Models::Player& player) {
    auto again = Core::Models::Player::FromJson(player.ToJson());
    Fuzz::Require(again && again->has_value() && **again == player, "record JSON round trip");
    auto sealed = OVRA::Utils::Hasher::DoMeFavor(player.ToJson());
    Fuzz::Require(bool(sealed), "record enciphers");
    auto opened = OVRA::Utils::Hasher::ThankYou(*sealed);
    Fuzz::Require(opened && *opened == player.ToJson(), "record cipher round trip");
}

void Map(std::string_view json) {
    auto player = Core::Models::Player::FromJson(json);
    if (player && player->has_value()) CheckRoundTrip(**player);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    static const bool ready = bool(OVRA::Utils::Hasher::EnsureSettings());
    Fuzz::Require(ready, "the shipped cipher settings load");
    const std::string_view input = Fuzz::Text(data, size);
    if (auto json = OVRA::Utils::Hasher::ThankYou(input)) Map(*json);
    Map(input);
    return 0;
}
