#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace Engine::Services {

// Where the outside services live. Empty means "not configured": that backend records locally only.
// Read from assets/Services/Endpoints.json; `--services URL` replaces all of them for one run.
struct ServiceEndpoints {
    static constexpr std::string_view AssetPath = "Services/Endpoints.json";

    std::string remoteConfig;  // GET: a JSON object of parameter values
    std::string collector;     // POST: batches of analytics events
    std::string feedback;      // the feedback host, up to the path (the SDK appends "CollectFeedback?")
    std::string graph;         // the Graph API base; paths such as "/me" are appended

    // Every address below one base, as the local service emulator serves them.
    static ServiceEndpoints UnderBase(std::string_view base);
    // Only http and https addresses with a host are accepted.
    static Status Check(std::string_view address);

    // The process-wide addresses; loads the asset on first use (a missing file means none configured).
    static const ServiceEndpoints& Current();
    static void Set(ServiceEndpoints endpoints);
    static Status LoadFromAssets();
    bool IsLoopbackOnly() const;
};

}  // namespace Engine::Services
