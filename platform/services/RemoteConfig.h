#pragma once

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Result.h"
#include "platform/net/WebRequest.h"

namespace Engine::Services {

// A remote parameter's value as the service hands it out: its text, read as the kind the caller wants.
struct RemoteValue {
    std::string text;
    bool fromRemote = false;  // the activated fetch supplied it (otherwise the default)
    std::string AsString() const { return text; }
    bool AsBool() const;
    int64_t AsLong() const;
    double AsDouble() const;
};

// A fetch in flight: the answer arrives on a worker thread; `finished` is the only thing it sets.
struct RemoteFetch {
    std::atomic<bool> finished{false};
    bool succeeded = false;  // read only after `finished`
    std::string error;
    nlohmann::json values;   // the fetched parameter values, when it succeeded
};

// Remote configuration: defaults, a fetch (HTTP GET of a JSON object of parameter values), activation,
// typed values. A fetched value of the wrong kind for its default is dropped at activation, with a line.
class RemoteConfig {
public:
    using Default = std::variant<std::string, bool, int, float>;

    static void SetDefaults(std::vector<std::pair<std::string, Default>> defaults);
    // GET the configured address. Without an address it finishes at once, unsuccessfully.
    static std::shared_ptr<RemoteFetch> FetchAsync(float timeoutSeconds = 30.0f);
    // Makes the latest fetch's values the active ones when it succeeded; false when there was nothing to
    // activate. An older fetch that answers late is never activated.
    static bool Activate();
    // The values of a fetch's answer: a JSON object of values, or one carrying them under "parameters".
    static Result<nlohmann::json> ParseReply(std::string_view body);
    // Makes parsed values the latest fetch, finished and successful, as an answer arriving does (main
    // thread).
    static void Receive(nlohmann::json values);
    static RemoteValue GetValue(const std::string& name);
    // The installation's instance id, made once and kept in the data directory. Never logged.
    static std::string GetInstanceIdToken();
    // Back to no defaults and no values (tests).
    static void Reset();
};

}  // namespace Engine::Services
