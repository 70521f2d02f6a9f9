/*
 * Sends each event to up to two destinations, a file and an in-memory list, which are switched on
 * independently. The engine's sink is installed while either is in use, so opening, closing and
 * stopping each recompute it from the state of the other.
 */
#include "game/presentation/GameTrace.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace Core::Utility {
namespace {

std::ofstream& File() {
    static std::ofstream file;
    return file;
}

bool capturing = false;

// The engine's and the SDK's events reach the same file through the engine's trace sink.
void ListenToEngine(bool on) {
    if (on)
        Engine::Trace::SetSink([](const nlohmann::json& event) { GameTrace::Write(event); });
    else
        Engine::Trace::SetSink(nullptr);
}

std::vector<nlohmann::json>& Events() {
    static std::vector<nlohmann::json> events;
    return events;
}

}  // namespace

// Closes any earlier trace first and truncates the target, so a file holds one run.
Engine::Status GameTrace::Open(const std::filesystem::path& file) {
    Close();
    File().open(file, std::ios::out | std::ios::trunc);
    if (!File()) return Engine::Status::Fail("cannot write the trace file " + file.string());
    ListenToEngine(true);
    return Engine::Status::Ok();
}

void GameTrace::Close() {
    if (File().is_open()) File().close();
    // A running capture still needs the engine's events after the file is closed.
    ListenToEngine(capturing);
}

bool GameTrace::Enabled() {
    return capturing || File().is_open();
}

void GameTrace::Write(const nlohmann::json& event) {
    if (capturing) Events().push_back(event);
    if (!File().is_open()) return;
    File() << event.dump() << '\n';
    File().flush();
    // Closing the file makes later calls return early, so the error is logged once rather than per
    // event.
    if (!File()) {
        Engine::Log::Error("Trace: writing failed; no further events are recorded");
        File().close();
    }
}

void GameTrace::StartCapture() {
    Events().clear();
    capturing = true;
    ListenToEngine(true);
}

// Discards the captured events, so read Captured() before calling this.
void GameTrace::StopCapture() {
    capturing = false;
    Events().clear();
    ListenToEngine(File().is_open());
}

const std::vector<nlohmann::json>& GameTrace::Captured() {
    return Events();
}

}  // namespace Core::Utility
