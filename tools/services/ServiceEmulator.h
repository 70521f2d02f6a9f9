#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Result.h"

namespace httplib {
class Server;
}

namespace Tools::Services {

// What can go wrong at one endpoint, the way a real network fails.
struct FaultSpec {
    int latencyMs = 0;       // wait before answering
    double errorRate = 0.0;  // share of requests answered with HTTP 500
    bool garbage = false;    // answer 200 with a body that is not what was asked for
    double dropRate = 0.0;   // share of connections closed before the answer is complete
};

// The local stand-in for the cloud: remote configuration, the analytics collector, the feedback endpoint
// and the Graph API with a test user. Loopback only.
class ServiceEmulator {
public:
    // Endpoint names for faults.
    static constexpr const char* RemoteConfigEndpoint = "remote-config";
    static constexpr const char* CollectorEndpoint = "collect";
    static constexpr const char* FeedbackEndpoint = "feedback";
    static constexpr const char* GraphEndpoint = "graph";

    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: the system picks one
        // Either the parameter values, or {"groups": {"A": {...}, "B": {...}}} with `group` choosing one.
        nlohmann::json remoteConfig = nlohmann::json::object();
        std::string group;
        std::map<std::string, FaultSpec> faults;
        uint64_t seed = 1;
    };

    ServiceEmulator();
    ~ServiceEmulator();
    ServiceEmulator(const ServiceEmulator&) = delete;
    ServiceEmulator& operator=(const ServiceEmulator&) = delete;

    // Refuses any host but loopback. Listens on its own thread once it returns Ok.
    Engine::Status Start(Options options);
    void Stop();
    int port() const { return port_; }
    std::string BaseUrl() const;

    void SetFault(const std::string& endpoint, FaultSpec fault);
    // The remote-config document as served now.
    nlohmann::json RemoteConfigDocument() const;
    // Every distinct event the collector kept, in arrival order.
    std::vector<nlohmann::json> Received() const;
    int DuplicatesAbsorbed() const;
    std::vector<nlohmann::json> FeedbackReceived() const;
    int RequestsSeen(const std::string& endpoint) const;

    static bool IsLoopbackHost(const std::string& host);
    // "collect:error=0.5" → endpoint and fault; false when it does not parse.
    static bool ParseFault(const std::string& text, std::string& endpoint, FaultSpec& fault);
    // The test user's picture.
    static std::string ProfilePicturePng();

private:
    enum class Outcome { Serve, Error, Garbage, Drop };
    Outcome Decide(const std::string& endpoint);
    void Install();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    Options options_;

    mutable std::mutex mutex_;
    std::condition_variable stopWake_;
    bool stopping_ = false;
    std::mt19937_64 random_;
    std::vector<nlohmann::json> received_;
    std::set<std::string> seenIds_;
    int duplicates_ = 0;
    std::vector<nlohmann::json> feedback_;
    std::map<std::string, int> requests_;
};

}  // namespace Tools::Services
