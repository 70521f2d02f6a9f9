// The SDK configuration asset: JSON text mapped onto TavikConfig.
#include "fuzz/FuzzSupport.h"
#include "platform/data/Json.h"
#include "sdk/core/TavikConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    auto json = Engine::Json::Parse(Fuzz::Text(data, size), "TavikConfig.json");
    if (!json) return 0;
    (void)TavikSdk::Api::TavikConfig::FromJson(*json, "TavikConfig.json");
    return 0;
}
