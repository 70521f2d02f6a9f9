/*
 * Holds the process-wide service addresses, loaded from the settings asset the first time Current
 * is asked for them, unless they were stored earlier. Loading checks each address for its scheme
 * and host, and one bad entry leaves all of them unconfigured. Set itself checks nothing, so an
 * address from elsewhere has to go through Check before it.
 */
#include "platform/services/ServiceEndpoints.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace Engine::Services {
namespace {

// Holds no value until the first load or Set, which tells "not loaded yet" from "loaded, nothing
// configured".
std::optional<ServiceEndpoints>& Stored() {
    static std::optional<ServiceEndpoints> endpoints;
    return endpoints;
}

std::string Host(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = address.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 host contains colons itself, so it is cut after the bracket instead of at the first
    // colon: "[::1]:80" gives "[::1]".
    if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

}  // namespace

ServiceEndpoints ServiceEndpoints::UnderBase(std::string_view base) {
    std::string root(base);
    while (!root.empty() && root.back() == '/') root.pop_back();
    return {root + "/remote-config", root + "/collect", root + "/", root + "/graph"};
}

Status ServiceEndpoints::Check(std::string_view address) {
    if (address.empty()) return Status::Ok();
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0)
        return Status::Fail("service address '" + std::string(address) + "' must start with http:// or https://");
    if (Host(address).empty()) return Status::Fail("service address '" + std::string(address) + "' has no host");
    return Status::Ok();
}

const ServiceEndpoints& ServiceEndpoints::Current() {
    if (!Stored()) {
        if (auto loaded = LoadFromAssets(); !loaded) Log::Error("Services: {}", loaded.error());
        if (!Stored()) Stored() = ServiceEndpoints{};
    }
    return *Stored();
}

void ServiceEndpoints::Set(ServiceEndpoints endpoints) {
    Stored() = std::move(endpoints);
}

Status ServiceEndpoints::LoadFromAssets() {
    auto document = Resources::LoadJson(AssetPath);
    if (!document) {
        Set({});
        return Status::Ok();  // no settings file: nothing configured, everything records locally
    }
    ServiceEndpoints endpoints;
    const nlohmann::json& json = document.value();
    for (auto [key, field] : {std::pair{"remoteConfig", &endpoints.remoteConfig},
                              std::pair{"collector", &endpoints.collector}, std::pair{"feedback", &endpoints.feedback},
                              std::pair{"graph", &endpoints.graph}}) {
        if (!json.is_object() || !json.contains(key)) continue;
        if (!json[key].is_string()) {
            // Discards the addresses read so far as well. Storing an empty set also keeps Current
            // from loading again on its next call.
            Set({});
            return Status::Fail(std::string(AssetPath) + ": key '" + key + "' must be text");
        }
        *field = json[key].get<std::string>();
        if (auto checked = Check(*field); !checked) {
            Set({});
            return Status::Fail(std::string(AssetPath) + ": key '" + key + "': " + checked.error());
        }
    }
    Set(std::move(endpoints));
    return Status::Ok();
}

bool ServiceEndpoints::IsLoopbackOnly() const {
    bool any = false;
    for (const std::string* address : {&remoteConfig, &collector, &feedback, &graph}) {
        if (address->empty()) continue;
        const std::string host = Host(*address);
        if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") return false;
        any = true;
    }
    // False when no address is configured at all.
    return any;
}

}  // namespace Engine::Services
