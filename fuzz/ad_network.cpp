// The local ad network's settings (fill, latency, failures per format).
#include "fuzz/FuzzSupport.h"
#include "platform/services/AdNetworkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    (void)Engine::Services::AdNetworkSettings::FromJsonText(Fuzz::Text(data, size), "AdNetwork.json");
    return 0;
}
