// The save cipher settings asset: pass phrase and initialisation vector.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/data/Hasher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    auto settings = OVRA::Utils::Hasher::ParseSettings(Fuzz::Text(data, size), "SaveCipher.json");
    if (!settings) {
        // The parser's quote of the text it stopped at may hold the pass phrase; it must not be passed on.
        Fuzz::Require(settings.error().find("last read") == std::string::npos,
                      "no quoted input in the error");
        return 0;
    }
    Fuzz::Require(settings->passPhrase.size() == OVRA::Utils::Hasher::PassPhraseLength, "pass phrase length");
    Fuzz::Require(settings->initVector.size() == OVRA::Utils::Hasher::InitVectorLength, "init vector length");
    (void)OVRA::Utils::Hasher::DeriveKey(settings->passPhrase);
    return 0;
}
