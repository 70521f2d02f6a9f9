/*
 * Keeps named settings that a server can override: the registered defaults, the newest fetch and
 * the values activated from it, all in one process-wide state. A fetch runs on its own thread and
 * fills only its own result object, so a reply changes nothing for readers until Activate checks
 * it against the defaults and swaps in a new set. GetValue looks at the active values first and
 * the defaults second. Defaults must be set before activating, since a fetched name without one is
 * skipped.
 */
#include "platform/services/RemoteConfig.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/services/ServiceEndpoints.h"

namespace Engine::Services {
namespace {

struct State {
    std::vector<std::pair<std::string, RemoteConfig::Default>> defaults;
    // Maps a parameter name to text: Activate stores strings here whatever the JSON kind was, and
    // GetValue relies on that when it reads them.
    nlohmann::json active = nlohmann::json::object();
    std::shared_ptr<RemoteFetch> latest;  // main thread only
};
State& S() {
    static State state;
    return state;
}

std::string TextOfDefault(const RemoteConfig::Default& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    // Formatted as a float, 0.1f gives "0.1"; widened to double first, it would show the rounding
    // error.
    return fmt::format("{}", std::get<float>(value));
}

std::string TextOfJson(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number()) return fmt::format("{}", value.get<double>());
    return Json::Dump(value);
}

// Whether a fetched value can stand for a default of that kind.
bool Fits(const RemoteConfig::Default& kind, const nlohmann::json& value) {
    const RemoteValue v{TextOfJson(value), true};
    if (std::holds_alternative<std::string>(kind)) return value.is_string() || value.is_number() || value.is_boolean();
    if (std::holds_alternative<bool>(kind)) {
        if (value.is_boolean()) return true;
        const std::string t = v.text;
        return t == "true" || t == "false" || t == "1" || t == "0";
    }
    // A string must be a whole number from end to end: "12" fits and "12px" does not. The JSON
    // number 3.5 is refused as well.
    if (std::holds_alternative<int>(kind)) {
        if (value.is_number_integer()) return true;
        int64_t n = 0;
        auto [end, error] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), n);
        return value.is_string() && error == std::errc() && end == v.text.data() + v.text.size();
    }
    if (value.is_number()) return std::isfinite(value.get<double>());
    if (!value.is_string()) return false;
    char* end = nullptr;
    const double d = std::strtod(v.text.c_str(), &end);
    // The end check refuses trailing characters, and isfinite refuses "inf" and "nan", which
    // strtod accepts.
    return !v.text.empty() && end == v.text.c_str() + v.text.size() && std::isfinite(d);
}

}  // namespace

Result<nlohmann::json> RemoteConfig::ParseReply(std::string_view body) {
    auto parsed = Json::Parse(body, "remote config");
    if (!parsed) return Result<nlohmann::json>::Fail(parsed.error());
    nlohmann::json document = std::move(parsed).value();
    // An answer of {"parameters":{"a":1}} becomes {"a":1}. The JSON assignment copies its argument
    // first, so a document can be replaced by its own member.
    if (document.is_object() && document.contains("parameters")) document = document["parameters"];
    if (!document.is_object()) return Result<nlohmann::json>::Fail("remote config: the answer is not a JSON object");
    return Result<nlohmann::json>::Ok(std::move(document));
}

void RemoteConfig::Receive(nlohmann::json values) {
    auto fetch = std::make_shared<RemoteFetch>();
    fetch->values = std::move(values);
    fetch->succeeded = true;
    fetch->finished = true;
    S().latest = std::move(fetch);
}

bool RemoteValue::AsBool() const {
    return text == "true" || text == "1";
}

int64_t RemoteValue::AsLong() const {
    int64_t n = 0;
    // Leading digits are enough here, so "12px" reads as 12. Text without them, or a number out of
    // range, leaves n at 0.
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

double RemoteValue::AsDouble() const {
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    return std::isfinite(d) ? d : 0.0;
}

void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, Default>> defaults) {
    S().defaults = std::move(defaults);
}

std::shared_ptr<RemoteFetch> RemoteConfig::FetchAsync(float timeoutSeconds) {
    auto fetch = std::make_shared<RemoteFetch>();
    const std::string address = ServiceEndpoints::Current().remoteConfig;
    if (address.empty()) {
        fetch->error = "no remote configuration address";
        fetch->finished = true;
        return fetch;
    }
    // Replacing this pointer is what retires an older fetch: its worker still finishes, but into
    // an object Activate no longer looks at.
    S().latest = fetch;
    Net::WebRequest request;
    request.url = address;
    request.timeoutSeconds = timeoutSeconds;
    // The request's own worker writes the answer; the caller polls `finished` from the main thread.
    std::thread([fetch, request] {
        const Net::WebResponse response = Net::WebClient::SendBlocking(request);
        if (!response.Succeeded()) {
            fetch->error = response.error.empty() ? fmt::format("HTTP {}", response.code) : response.error;
        } else if (auto values = ParseReply(response.body); !values) {
            fetch->error = values.error();
        } else {
            fetch->values = std::move(values).value();
            fetch->succeeded = true;
        }
        // Must come last: this atomic store publishes the plain fields written above to the thread
        // that sees it as true.
        fetch->finished = true;
    }).detach();
    return fetch;
}

bool RemoteConfig::Activate() {
    // The fetch is taken out whatever its state, so calling this before it has finished gives it
    // up for good. Wait for its finished flag first.
    std::shared_ptr<RemoteFetch> fetch = std::exchange(S().latest, nullptr);
    if (!fetch || !fetch->finished || !fetch->succeeded) return false;
    const nlohmann::json& fetched = fetch->values;
    std::string dropped;
    // Starts empty, so a parameter that is absent from this reply or of the wrong kind goes back
    // to its default even if an earlier activation supplied it.
    nlohmann::json active = nlohmann::json::object();
    for (const auto& [name, kind] : S().defaults) {
        if (!fetched.contains(name)) continue;
        if (Fits(kind, fetched[name]))
            active[name] = TextOfJson(fetched[name]);
        else
            dropped += (dropped.empty() ? "" : ", ") + name;
    }
    if (!dropped.empty()) Log::Warning("Remote config: values of the wrong kind kept their defaults: {}", dropped);
    S().active = std::move(active);
    return true;
}

RemoteValue RemoteConfig::GetValue(const std::string& name) {
    if (S().active.contains(name)) return RemoteValue{S().active[name].get<std::string>(), true};
    for (const auto& [parameter, value] : S().defaults)
        if (parameter == name) return RemoteValue{TextOfDefault(value), false};
    return RemoteValue{};
}

std::string RemoteConfig::GetInstanceIdToken() {
    const std::filesystem::path file = Application::dataPath() / "firebase" / "instance-id";
    std::string token;
    if (std::ifstream in(file); in) std::getline(in, token);
    // The 16 random bytes below make 32 hex digits, so any other length means there is no complete
    // id on disk and a new one is made.
    if (token.size() == 32) return token;
    std::random_device device;
    token.clear();
    for (int i = 0; i < 16; ++i) token += fmt::format("{:02x}", device() & 0xff);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::ofstream out(file, std::ios::trunc); out) out << token << "\n";
    return token;
}

void RemoteConfig::Reset() {
    S().defaults.clear();
    S().active = nlohmann::json::object();
    // A running worker holds its own reference, so its fetch object outlives this reset but can no
    // longer be activated.
    S().latest.reset();
}

}  // namespace Engine::Services
