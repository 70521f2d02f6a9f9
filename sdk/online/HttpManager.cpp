/*
 * Turns a feedback message into one GET request whose query carries the application, platform,
 * user and version, or into a line of a local file when no endpoint is configured. SendFeedback
 * starts the SendFeedbackText routine, which picks the way by asking BaseFeedbackUrl. Web answers
 * are delivered from Update, so the component has to keep running for a request to finish.
 */
#include "sdk/online/HttpManager.h"

#include <fstream>
#include <memory>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Json.h"
#include "platform/net/WebRequest.h"
#include "platform/services/ServiceEndpoints.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/online/HTTPRequest.h"

namespace TavikSdk::Internal::Managers {

std::string HttpManager::BaseFeedbackUrl() {
    std::string host = Engine::Services::ServiceEndpoints::Current().feedback;
    if (host.empty()) return {};
    // Accepts a host with or without the final slash: "h" and "h/" both give "h/CollectFeedback?".
    if (host.back() != '/') host += '/';
    return host + FeedbackPath + "?";
}

std::string HttpManager::FeedbackUrl(const std::string& text) {
    const std::string message = text.empty() ? "Empty" : text;
    const std::pair<const char*, std::string> parameters[] = {
        {"package_name", Engine::Application::identifier()},
        {"platform", GetPlatform()},
        {"userid", GetUserId()},
        {"version", Engine::Application::version()},
        {"message", message},
    };
    std::string url = BaseFeedbackUrl();
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) url += '&';
        first = false;
        // Encoding each value separately keeps an & or = typed by the player inside its own
        // parameter.
        url += std::string(name) + "=" + Engine::Net::PercentEncode(value);
    }
    return url;
}

void HttpManager::Update() {
    Engine::Net::WebClient::DrainCompleted();
}

void HttpManager::SendFeedback(const std::string& message) {
    StartRoutine(SendFeedbackText(message));
}

std::string HttpManager::GetPlatform() {
    const std::string platform = Engine::Application::platform();
    if (platform == "IPhonePlayer" || platform == "iOS") return "IOS";
    if (platform == "Android") return "Android";
    // Any other platform name, such as a desktop one, is reported this way.
    return "Unknown";
}

std::string HttpManager::GetUserId() {
    Api::Tavik* tavik = Api::Tavik::Instance();
    std::string id = tavik ? tavik->GetUserId() : std::string();
    // Without a Tavik instance or a user id, the stored device id still ties a player's messages
    // together.
    return id.empty() ? Utilities::TavikUtilities::GetUuid() : id;
}

// Takes the message by value because the routine can outlive the caller's string.
Engine::Routine HttpManager::SendFeedbackText(std::string message) {
    if (message.empty()) message = "Empty";
    if (BaseFeedbackUrl().empty()) {
        // Offline-first: kept on this device, one JSON line per opinion.
        const auto file = Engine::Application::dataPath() / OutboxFile;
        std::error_code ec;
        // An output stream does not create missing directories. The error_code overload reports a
        // failure without throwing.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (std::ofstream out(file, std::ios::app); out)
            out << Engine::Json::Dump({{"time", Engine::Clock::NowUnixMs()},
                                       {"package_name", Engine::Application::identifier()},
                                       {"platform", GetPlatform()},
                                       {"userid", GetUserId()},
                                       {"version", Engine::Application::version()},
                                       {"message", message}})
                << "\n";
        Utilities::TavikUtilities::Print("Feedback kept in the outbox: no feedback address is configured");
        co_return;
    }
    // This routine holds the request until the await ends, because GET works on the request
    // object's own fields.
    auto request = std::make_shared<Models::HTTPRequest<std::string>>();
    co_await request->GET(FeedbackUrl(message));
}

}  // namespace TavikSdk::Internal::Managers
