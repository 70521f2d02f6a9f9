/*
 * Stands in for three analytics services by writing their calls as events to the shared
 * AnalyticsRecorder, each under its service's name. Every service keeps its switches in a
 * function-local static that its static methods share without a lock, so calls belong on the main
 * thread, as Record does. Firebase calls are dropped while collection is off, and Adjust events
 * until Start. Adjust also has an order to keep: Start prepares the attribution, a later Poll
 * delivers it, and only then can GetAttribution return it.
 */
#include "platform/services/AnalyticsServices.h"

#include <fmt/format.h>

#include <fstream>
#include <random>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsRecorder.h"

namespace Engine::Services {
namespace {

struct FirebaseState {
    bool collection = true;
    bool crashlytics = true;
};
FirebaseState& Firebase() {
    static FirebaseState state;
    return state;
}

struct GameAnalyticsState {
    bool initialized = false;
};
GameAnalyticsState& Ga() {
    static GameAnalyticsState state;
    return state;
}

// A started service whose attributionPending is set already holds its attribution but does not
// show it yet. The names map event tokens to the names that are recorded.
struct AdjustState {
    bool started = false;
    bool attributionPending = false;
    std::optional<AdjustAttribution> attribution;
    Adjust::AttributionCallback callback;
    std::map<std::string, std::string> names;
};
AdjustState& AdjustData() {
    static AdjustState state;
    return state;
}

AnalyticsRecorder& Recorder() {
    return AnalyticsRecorder::Shared();
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Start";
}

// Each byte gives two digits, zero-padded, so 16 bytes make the 32 characters that StoredDeviceId
// expects.
std::string RandomHex(int bytes) {
    std::random_device device;
    std::string out;
    for (int i = 0; i < bytes; ++i) out += fmt::format("{:02x}", device() & 0xff);
    return out;
}

// Made once per installation, like a phone's advertising device id.
std::string StoredDeviceId() {
    // A missing, empty or wrong-length file leads to a new id; only the length is tested, so it
    // must match what RandomHex makes. If the new id cannot be written it still serves this run,
    // but the next start makes another.
    const std::filesystem::path file = Application::dataPath() / AnalyticsRecorder::FolderName / "adjust-adid";
    std::string id;
    if (std::ifstream in(file); in) std::getline(in, id);
    if (id.size() == 32) return id;
    id = RandomHex(16);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::ofstream out(file, std::ios::trunc); out) out << id << "\n";
    return id;
}

}  // namespace

// ---- Firebase ----

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Firebase().collection = enabled;
}
void FirebaseAnalytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    Firebase().crashlytics = enabled;
}
bool FirebaseAnalytics::IsCollectionEnabled() {
    return Firebase().collection;
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    // Events that arrive while collection is off are dropped, not held back for later.
    if (!Firebase().collection) return;
    nlohmann::json values = nlohmann::json::object();
    // Visiting the variant stores the value with its own type, so a number stays a number in the
    // JSON. When a name occurs twice the later value wins.
    for (const FirebaseParameter& p : parameters)
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    Recorder().Record("firebase", name, std::move(values));
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!Firebase().collection) return;
    Recorder().Record("firebase", "set_user_property", {{"name", name}, {"value", value}});
}

void FirebaseAnalytics::SetUserId(const std::string& id) {
    if (!Firebase().collection) return;
    Recorder().Record("firebase", "set_user_id", {{"userId", id}});
}

// ---- GameAnalytics ----

void GameAnalytics::Initialize() {
    Ga().initialized = true;
}
bool GameAnalytics::IsInitialized() {
    return Ga().initialized;
}

// Recorded whether or not Initialize has run; in this class the flag only answers IsInitialized.
void GameAnalytics::NewDesignEvent(const std::string& eventId) {
    Recorder().Record("gameanalytics", eventId, {{"category", "design"}});
}

void GameAnalytics::NewDesignEvent(const std::string& eventId, double value) {
    Recorder().Record("gameanalytics", eventId, {{"category", "design"}, {"value", value}});
}

// The status leads the event name: Complete with "level1" is recorded as "Complete:level1".
void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    Recorder().Record("gameanalytics", std::string(StatusName(status)) + ":" + progression01,
                      {{"category", "progression"}, {"status", StatusName(status)}, {"progression01", progression01}});
}

// Differs from the overload above by the score field, which is written even when the score is 0.
void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01, int score) {
    Recorder().Record("gameanalytics", std::string(StatusName(status)) + ":" + progression01,
                      {{"category", "progression"},
                       {"status", StatusName(status)},
                       {"progression01", progression01},
                       {"score", score}});
}

// ---- Adjust ----

void Adjust::SetAttributionCallback(AttributionCallback callback) {
    // Has to be set before the Poll that delivers the attribution. That Poll clears the pending
    // flag even with no callback, and one set afterwards is not called for it.
    AdjustData().callback = std::move(callback);
}

// Calling it again replaces the token names and makes the attribution pending once more, so the
// callback runs a second time.
void Adjust::Start(const AdjustConfig& config) {
    AdjustState& state = AdjustData();
    state.names = config.eventNamesByToken;
    state.started = true;
    // The attribution answers a moment after the start, on the main thread.
    state.attribution = AdjustAttribution{StoredDeviceId()};
    state.attributionPending = true;
    // The log says whether a secret is set, not what it is.
    Log::Info("Adjust: started ({}{})", config.environment == 1 ? "production" : "sandbox",
              config.secret.empty() ? "" : ", with app secret");
}

bool Adjust::IsStarted() {
    return AdjustData().started;
}

void Adjust::Poll() {
    AdjustState& state = AdjustData();
    if (!state.attributionPending || !state.attribution) return;
    // Cleared before the callback runs, so the callback can already read GetAttribution and a
    // nested Poll does not deliver twice.
    state.attributionPending = false;
    if (state.callback) state.callback(*state.attribution);
}

std::optional<AdjustAttribution> Adjust::GetAttribution() {
    const AdjustState& state = AdjustData();
    // Until the attribution callback has run there is no attribution to read.
    if (state.attributionPending) return std::nullopt;
    return state.attribution;
}

void Adjust::TrackEvent(const AdjustEvent& event) {
    AdjustState& state = AdjustData();
    if (!state.started) return;
    // A token missing from the configured names is still recorded, as "unnamed"; the token itself
    // is not written.
    auto name = state.names.find(event.eventToken);
    nlohmann::json callback = nlohmann::json::object(), partner = nlohmann::json::object();
    for (const auto& [k, v] : event.callbackParameters) callback[k] = v;
    for (const auto& [k, v] : event.partnerParameters) partner[k] = v;
    Recorder().Record("adjust", name != state.names.end() ? name->second : "unnamed",
                      {{"callbackParameters", callback}, {"partnerParameters", partner}});
}

void Adjust::UpdateConversionValue(int value) {
    if (!AdjustData().started) return;
    Recorder().Record("adjust", "conversion_value", {{"value", value}});
}

void Adjust::Reset() {
    // Drops the callback and names along with the started flag. The id file on disk is untouched,
    // so the next Start reads the same device id.
    AdjustData() = AdjustState{};
}

}  // namespace Engine::Services
