// rr-services: the local stand-in for the game's cloud services, for play and tests.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/data/Json.h"
#include "tools/services/ServiceEmulator.h"

namespace {

// Turns the command line into the emulator's options, loads the remote-config document into them,
// starts the emulator and sleeps until a signal asks it to end. Requests are served away from the
// main thread, which after Start has only to wait and then call Stop. The signal handler and the
// wait loop share just this flag. The exit code is 2 for bad arguments or an unreadable document,
// 1 when Start fails, and 0 after a normal stop or --help.
volatile std::sig_atomic_t stopRequested = 0;
// A signal can interrupt code that holds a lock, so the handler sets the flag and leaves Stop to
// main.
void OnSignal(int) {
    stopRequested = 1;
}

// Serves as both help and error exit: null prints the text to stdout and gives 0, while a message
// goes to stderr ahead of the text and gives 2.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "rr-services: %s\n", problem);
    std::fprintf(problem ? stderr : stdout,
                 "usage: rr-services --port N [--host 127.0.0.1] [--config FILE] [--group NAME]\n"
                 "                   [--fault ENDPOINT:KIND=VALUE]... [--seed N]\n"
                 "  --port N        port to listen on; 0 picks a free one and prints it\n"
                 "  --config FILE   remote-config document (default tools/services/remote-config.json)\n"
                 "  --group NAME    the A/B group whose values are served (first group by default)\n"
                 "  --fault ...     ENDPOINT is remote-config, collect, feedback or graph; KIND is\n"
                 "                  latency (ms), error (share of HTTP 500), garbage (0/1), drop (share)\n"
                 "endpoints: GET /remote-config, POST /collect, GET /received, GET /CollectFeedback,\n"
                 "           GET /feedback/received, GET /graph/me, GET /graph/me/picture,\n"
                 "           POST /_control/fault?endpoint=E&latency=..&error=..&garbage=..&drop=..\n");
    return problem ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Tools::Services::ServiceEmulator::Options options;
    std::string configFile = std::string(RR_SOURCE_DIR) + "/tools/services/remote-config.json";
    bool portGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Tested before a value is taken, because this is the one option that stands alone.
        if (arg == "--help") return Usage(nullptr);
        const char* value = next();
        if (!value) return Usage(("option '" + arg + "' needs a value").c_str());
        if (arg == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value, &end, 10);
            if (*end || port < 0 || port > 65535) return Usage("--port needs a number from 0 to 65535");
            options.port = static_cast<int>(port);
            portGiven = true;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--config") {
            configFile = value;
        } else if (arg == "--group") {
            options.group = value;
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--fault") {
            std::string endpoint;
            Tools::Services::FaultSpec fault = {};
            if (auto it = options.faults.find(endpoint); it != options.faults.end()) fault = it->second;
            if (!Tools::Services::ServiceEmulator::ParseFault(value, endpoint, fault))
                return Usage("--fault needs ENDPOINT:KIND=VALUE, e.g. collect:error=0.5");
            // Several kinds for one endpoint add up.
            Tools::Services::FaultSpec merged = options.faults[endpoint];
            // The first parse checked the text and filled in endpoint; this one applies it on top
            // of what earlier options stored. After collect:error=0.5, a second
            // collect:latency=200 starts from errorRate 0.5 and adds latencyMs 200.
            Tools::Services::ServiceEmulator::ParseFault(value, endpoint, merged);
            options.faults[endpoint] = merged;
        } else {
            return Usage(("unknown option '" + arg + "'").c_str());
        }
    }
    // Port 0 is both the default and a valid request, so the value alone can't show whether the
    // option was given.
    if (!portGiven) return Usage("--port is required (0 picks a free one)");
    std::ifstream in(configFile);
    if (!in) return Usage(("cannot read " + configFile).c_str());
    std::stringstream text;
    text << in.rdbuf();
    auto document = Engine::Json::Parse(text.str(), configFile);
    if (!document) return Usage(document.error().c_str());
    options.remoteConfig = std::move(document).value();

    Tools::Services::ServiceEmulator emulator;
    if (auto started = emulator.Start(options); !started) {
        std::fprintf(stderr, "%s\n", started.error().c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("rr-services listening on %s\n", emulator.BaseUrl().c_str());
    // Piped stdout is buffered in full, so without the flush a script waiting for the chosen port
    // would see nothing while the process sleeps.
    std::fflush(stdout);
    while (!stopRequested) pause();
    emulator.Stop();
    std::printf("rr-services stopped\n");
    return 0;
}
