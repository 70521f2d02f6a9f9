/*
 * Runs a small HTTP server on the local machine that plays the game's online services and can be
 * told to misbehave. Start binds the port, installs the routes and listens on its own thread; Stop
 * wakes delayed requests and joins that thread. The service routes first ask Decide whether to
 * answer properly, fail, send rubbish or drop the connection, while the routes for inspection and
 * control skip that step. Handlers run on the server's threads, so the options, random generator,
 * counters and stored events they share are guarded by one mutex.
 */
#include "tools/services/ServiceEmulator.h"

#include <httplib.h>

#include <chrono>
#include <cmath>

#include "platform/data/Json.h"
#include "platform/services/PngBytes.h"

namespace Tools::Services {
namespace {

// Sent with status 200 and a JSON content type, so a client only finds out that something is wrong
// when it parses the body.
const char* const Garbage = "<html>\x01\x02 this is not JSON {{{";

// Returns what follows "Bearer ", or an empty string when the header is missing, uses another
// scheme or has nothing after the prefix. Callers treat empty as not signed in; any other token is
// accepted.
std::string TokenOf(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

}  // namespace

ServiceEmulator::ServiceEmulator() = default;

// Stops the server here because destroying a std::thread that is still joinable ends the program.
ServiceEmulator::~ServiceEmulator() {
    Stop();
}

bool ServiceEmulator::IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// Reads "endpoint:key=value", for example "collect:error=0.5". Only the field named by the key
// changes, so repeated calls on one FaultSpec add up. The endpoint may already be set when false
// is returned, so its value counts only on true.
bool ServiceEmulator::ParseFault(const std::string& text, std::string& endpoint, FaultSpec& fault) {
    const size_t colon = text.find(':');
    const size_t eq = text.find('=', colon);
    if (colon == std::string::npos || colon == 0 || eq == std::string::npos) return false;
    endpoint = text.substr(0, colon);
    const std::string key = text.substr(colon + 1, eq - colon - 1);
    const std::string value = text.substr(eq + 1);
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole value has to be a finite number that is not negative: "0.5x", "nan" and "-1" are
    // refused.
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(number) || number < 0) return false;
    if (key == "latency") fault.latencyMs = static_cast<int>(number);
    else if (key == "error") fault.errorRate = std::min(number, 1.0);
    else if (key == "garbage") fault.garbage = number != 0.0;
    else if (key == "drop") fault.dropRate = std::min(number, 1.0);
    else return false;
    return true;
}

std::string ServiceEmulator::ProfilePicturePng() {
    // A round avatar on a soft background: enough to see that the right picture arrived.
    Engine::Texture picture(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * 128 + x) * 4];
            // 63.5 is the middle of pixels 0 to 127. The head is a circle of radius 26 centred 18
            // above it, and the shoulders are the top of a large circle, cut off at 22 below the
            // middle so that a gap stays under the head.
            const float dx = x - 63.5f, dy = y - 63.5f;
            const bool head = dx * dx + (dy + 18) * (dy + 18) < 26 * 26;
            const bool body = dy > 22 && dx * dx + (dy - 70) * (dy - 70) < 52 * 52;
            p[0] = head || body ? 255 : 24;
            p[1] = head || body ? 214 : 119;
            p[2] = head || body ? 170 : 242;
            p[3] = 255;
        }
    auto bytes = Engine::Services::EncodePng(picture);
    return bytes ? bytes.value() : std::string();
}

// Can be called again while running: it stops the old server before touching options or seed, so
// no handler is reading them. Received events, seen ids and counters are not cleared and carry
// over a restart.
Engine::Status ServiceEmulator::Start(Options options) {
    if (!IsLoopbackHost(options.host))
        return Engine::Status::Fail("rr-services listens on loopback only; refusing to bind '" + options.host + "'");
    Stop();
    options_ = std::move(options);
    // Reseeding makes the sequence of rolls repeat from one start to the next, as long as requests
    // reach Decide in the same order.
    random_.seed(options_.seed);
    stopping_ = false;
    server_ = std::make_unique<httplib::Server>();
    Install();
    const std::string host = options_.host == "localhost" ? "127.0.0.1" : options_.host;
    if (options_.port == 0) {
        // Port 0 lets the system choose; the real number is kept in port_ for BaseUrl. Binding
        // happens on this thread, so a port that is taken is reported as a failed Status before
        // any listening starts.
        port_ = server_->bind_to_any_port(host.c_str());
        if (port_ <= 0) return Engine::Status::Fail("rr-services: no free port on " + host);
    } else {
        if (!server_->bind_to_port(host.c_str(), options_.port))
            return Engine::Status::Fail("rr-services: cannot listen on " + host + ":" + std::to_string(options_.port));
        port_ = options_.port;
    }
    // Start returns only once the server is running, so a caller can send requests, or call Stop,
    // straight away.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Engine::Status::Ok();
}

void ServiceEmulator::Stop() {
    if (!server_) return;
    {
        // The flag is set under the mutex so that a request about to wait cannot miss it. The lock
        // is released before the join below, because handlers need the same mutex to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopWake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string ServiceEmulator::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Replaces the endpoint's whole fault, not single fields. Requests that Decide has already copied
// a fault for are not affected.
void ServiceEmulator::SetFault(const std::string& endpoint, FaultSpec fault) {
    std::lock_guard lock(mutex_);
    options_.faults[endpoint] = fault;
}

// A configuration without "groups" is returned whole. Otherwise one group is picked: the
// configured one or, if none is set, the first by key, since nlohmann::json sorts its keys; groups
// "b" and "a" give "a". An unknown group gives an empty object. The group's name is added unless
// the document already has one.
nlohmann::json ServiceEmulator::RemoteConfigDocument() const {
    std::lock_guard lock(mutex_);
    const nlohmann::json& config = options_.remoteConfig;
    if (!config.is_object() || !config.contains("groups")) return config;
    const nlohmann::json& groups = config["groups"];
    std::string group = options_.group;
    if (group.empty() && groups.is_object() && !groups.empty()) group = groups.begin().key();
    if (!groups.is_object() || !groups.contains(group)) return nlohmann::json::object();
    nlohmann::json document = groups[group];
    if (document.is_object() && !document.contains("group")) document["group"] = group;
    return document;
}

std::vector<nlohmann::json> ServiceEmulator::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int ServiceEmulator::DuplicatesAbsorbed() const {
    std::lock_guard lock(mutex_);
    return duplicates_;
}

std::vector<nlohmann::json> ServiceEmulator::FeedbackReceived() const {
    std::lock_guard lock(mutex_);
    return feedback_;
}

// Counts the requests that reached Decide, including those answered with a fault; an endpoint not
// yet called gives 0.
int ServiceEmulator::RequestsSeen(const std::string& endpoint) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(endpoint);
    return it == requests_.end() ? 0 : it->second;
}

ServiceEmulator::Outcome ServiceEmulator::Decide(const std::string& endpoint) {
    FaultSpec fault;
    double roll = 0.0, dropRoll = 0.0;
    {
        std::lock_guard lock(mutex_);
        ++requests_[endpoint];
        if (auto it = options_.faults.find(endpoint); it != options_.faults.end()) fault = it->second;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // Both numbers are drawn for each request, even without a fault, so changing one
        // endpoint's rates does not shift the rolls that later requests get.
        roll = unit(random_);
        dropRoll = unit(random_);
    }
    if (fault.latencyMs > 0) {
        // Interruptible, so stopping the emulator never waits out a long latency.
        std::unique_lock lock(mutex_);
        // The wait gives up the mutex while it sleeps, so other requests go on in the meantime.
        stopWake_.wait_for(lock, std::chrono::milliseconds(fault.latencyMs), [&] { return stopping_; });
    }
    // Drop wins over error, and error over garbage. Rolls lie in [0, 1), so a rate of 1 hits each
    // time and a rate of 0 does not hit.
    if (dropRoll < fault.dropRate) return Outcome::Drop;
    if (roll < fault.errorRate) return Outcome::Error;
    if (fault.garbage) return Outcome::Garbage;
    return Outcome::Serve;
}

void ServiceEmulator::Install() {
    httplib::Server& server = *server_;
    // Applies the endpoint's fault; true when the real answer should be given.
    auto faulted = [this](const std::string& endpoint, httplib::Response& response) {
        switch (Decide(endpoint)) {
            // Serve returns false and leaves the response to the handler. The other outcomes have
            // filled it and return true, so the handler must return at once.
            case Outcome::Serve:
                return false;
            case Outcome::Error:
                response.status = 500;
                response.set_content("{\"error\":\"injected\"}", "application/json");
                return true;
            case Outcome::Garbage:
                response.status = 200;
                response.set_content(Garbage, "application/json");
                return true;
            case Outcome::Drop:
                // Promise a body and close the connection without it.
                response.set_content_provider(
                    1000, "application/json",
                    [](size_t, size_t, httplib::DataSink&) { return false; });
                return true;
        }
        return false;
    };

    server.Get("/remote-config", [this, faulted](const httplib::Request&, httplib::Response& response) {
        if (faulted(RemoteConfigEndpoint, response)) return;
        response.set_content(Engine::Json::Dump(RemoteConfigDocument()), "application/json");
    });

    server.Post("/collect", [this, faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(CollectorEndpoint, response)) return;
        auto body = Engine::Json::Parse(request.body, "batch");
        if (!body || !body->is_object() || !body->contains("events") || !(*body)["events"].is_array()) {
            response.status = 400;
            response.set_content("{\"error\":\"a batch is {\\\"events\\\": [...]}\"}", "application/json");
            return;
        }
        int accepted = 0, duplicates = 0;
        {
            // Held for the whole batch, so readers see all of its events or none.
            std::lock_guard lock(mutex_);
            for (const nlohmann::json& event : (*body)["events"]) {
                // Events without a string id are skipped and not counted: a batch with ids "a",
                // "a" and one without an id reports 1 accepted and 1 duplicate.
                if (!event.is_object() || !event.contains("id") || !event["id"].is_string()) continue;
                // insert tells whether the id is new across all batches so far, so a batch sent
                // twice is stored once.
                if (seenIds_.insert(event["id"].get<std::string>()).second) {
                    received_.push_back(event);
                    ++accepted;
                } else {
                    ++duplicates;
                }
            }
            duplicates_ += duplicates;
        }
        response.set_content(Engine::Json::Dump({{"accepted", accepted}, {"duplicates", duplicates}}),
                             "application/json");
    });

    server.Get("/received", [this](const httplib::Request&, httplib::Response& response) {
        std::string lines;
        // Works on a copy taken under the lock, so slow formatting does not hold up other
        // requests. One event goes on each line.
        for (const nlohmann::json& event : Received()) lines += Engine::Json::Dump(event) + "\n";
        response.set_content(lines, "application/x-ndjson");
    });

    server.Get("/CollectFeedback", [this, faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(FeedbackEndpoint, response)) return;
        nlohmann::json entry = nlohmann::json::object();
        // Query values are kept as strings; if a name is repeated, the later value replaces the
        // earlier.
        for (const auto& [key, value] : request.params) entry[key] = value;
        {
            std::lock_guard lock(mutex_);
            feedback_.push_back(entry);
        }
        response.set_content("{\"ok\":true}", "application/json");
    });

    server.Get("/feedback/received", [this](const httplib::Request&, httplib::Response& response) {
        std::string lines;
        for (const nlohmann::json& entry : FeedbackReceived()) lines += Engine::Json::Dump(entry) + "\n";
        response.set_content(lines, "application/x-ndjson");
    });

    server.Get("/graph/me", [faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(GraphEndpoint, response)) return;
        if (TokenOf(request).empty()) {
            response.status = 401;
            response.set_content("{\"error\":{\"message\":\"An access token is required\"}}", "application/json");
            return;
        }
        const nlohmann::json user{{"id", "1000000001"}, {"first_name", "Tess"}, {"last_name", "Tester"}};
        nlohmann::json answer = nlohmann::json::object();
        std::string fields = request.has_param("fields") ? request.get_param_value("fields") : "id";
        size_t start = 0;
        while (start <= fields.size()) {
            // With no comma left, find gives npos and min turns that into the end of the text. For
            // "id,first_name" the first pass takes "id" and moves to 3; the second takes
            // "first_name" and moves to 14, past the length of 13, which ends the loop. Unknown
            // fields are left out of the answer.
            const size_t comma = std::min(fields.find(',', start), fields.size());
            const std::string field = fields.substr(start, comma - start);
            if (user.contains(field)) answer[field] = user[field];
            start = comma + 1;
        }
        response.set_content(Engine::Json::Dump(answer), "application/json");
    });

    server.Get("/graph/me/picture", [faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(GraphEndpoint, response)) return;
        if (TokenOf(request).empty()) {
            response.status = 401;
            response.set_content("{\"error\":{\"message\":\"An access token is required\"}}", "application/json");
            return;
        }
        // Drawn and encoded on the first request only; C++ makes the setup of a local static safe
        // when several threads arrive together.
        static const std::string picture = ProfilePicturePng();
        response.set_content(picture, "image/png");
    });

    // Fault injection while running: POST /_control/fault?endpoint=collect&error=1
    server.Post("/_control/fault", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string endpoint = request.get_param_value("endpoint");
        FaultSpec fault;
        for (const char* key : {"latency", "error", "garbage", "drop"}) {
            if (!request.has_param(key)) continue;
            std::string name;
            // The parameters are put back into the "endpoint:key=value" form so that ParseFault
            // checks them by the same rules. All four keys fill one `fault`, so error=1&latency=50
            // sets both.
            if (!ParseFault(endpoint + ":" + key + "=" + request.get_param_value(key), name, fault)) {
                response.status = 400;
                return;
            }
        }
        if (endpoint.empty()) {
            response.status = 400;
            return;
        }
        // Reached only when all parameters were valid, so a refused request changes nothing. Keys
        // left out go back to the FaultSpec defaults.
        SetFault(endpoint, fault);
        response.set_content("{\"ok\":true}", "application/json");
    });
}

}  // namespace Tools::Services
