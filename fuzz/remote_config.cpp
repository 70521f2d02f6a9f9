// A remote-configuration answer: parsed, kept as a fetch, activated over defaults of every kind and read.
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    using Engine::Services::RemoteConfig;
    // The configuration is static and outlives one call, so what an earlier input left is dropped
    // first.
    RemoteConfig::Reset();
    const std::vector<std::pair<std::string, RemoteConfig::Default>> defaults{
        {"clothing_change_exp", std::string("A")},
        {"sample_is_electric_car", false},
        {"sample_race_count", 2},
        {"sample_car_speed", 5.0f}};
    RemoteConfig::SetDefaults(defaults);
    auto values = RemoteConfig::ParseReply(Fuzz::Text(data, size));
    if (!values) return 0;
    RemoteConfig::Receive(std::move(values).value());
    Fuzz::Require(RemoteConfig::Activate(), "a received answer activates");
    // Each value goes through all three conversions whatever its default's kind, so
    // clothing_change_exp, a string by default, is also read as a number; the results are
    // discarded because only a crash matters here.
    for (const auto& [name, kind] : defaults) {
        const auto value = RemoteConfig::GetValue(name);
        (void)value.AsBool();
        (void)value.AsLong();
        (void)value.AsDouble();
    }
    return 0;
}
