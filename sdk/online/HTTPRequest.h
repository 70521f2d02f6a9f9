#pragma once

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/net/WebRequest.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Models {

// A small wrapper around the engine's web request: GET, POST or PUT as a routine to await, with an
// optional bearer token and a JSON body. Fire-and-forget: only a log line reads the answer. The type
// parameter is kept for the callers' shape; no member uses it.
template <typename T>
class HTTPRequest {
public:
    HTTPRequest() = default;
    explicit HTTPRequest(const std::string& authorizationToken) { SetAuthorizationToken(authorizationToken); }

    bool isReady = true;
    std::pair<std::string, std::string> header;
    Engine::Net::WebOperationPtr www;

    void SetAuthorizationToken(const std::string& token) { header = {"authorization", "BEARER " + token}; }

    Engine::Routine GET(std::string url) { return Run(Engine::Net::Method::Get, std::move(url), {}); }
    Engine::Routine POST(std::string url, std::string jsonObj) {
        return Run(Engine::Net::Method::Post, std::move(url), std::move(jsonObj));
    }
    Engine::Routine PUT(std::string url, std::string jsonObj) {
        return Run(Engine::Net::Method::Put, std::move(url), std::move(jsonObj));
    }

    void Init(const std::string& url, Engine::Net::Method method) {
        request = {};
        request.method = method;
        request.url = url;
        if (!header.first.empty() && !header.second.empty()) request.headers.push_back(header);
    }

    void SetUploadHandler(const std::string& jsonObj) {
        if (jsonObj.empty()) return;
        request.body = jsonObj;
        request.contentType = "application/json";
    }

    void SetBody() {
        Utilities::TavikUtilities::Print("HTTP istek sonucu: \t" + (www ? www->response().body : std::string()));
        isReady = true;
    }

    // The request as it will be sent (tests).
    const Engine::Net::WebRequest& Prepared() const { return request; }

private:
    Engine::Routine Run(Engine::Net::Method method, std::string url, std::string jsonObj) {
        isReady = false;
        Init(url, method);
        if (method != Engine::Net::Method::Get) SetUploadHandler(jsonObj);
        www = Engine::Net::WebClient::Send(request);
        co_await *www;
        const Engine::Net::WebResponse& response = www->response();
        const std::string line = std::string(Engine::Net::MethodName(method)) + " request code: " +
                                 std::to_string(response.code) + " error: " + response.error;
        if (method == Engine::Net::Method::Get)
            Utilities::TavikUtilities::Print(line);
        else
            Engine::Log::Info(line);
        SetBody();
    }

    Engine::Net::WebRequest request;
};

}  // namespace TavikSdk::Internal::Models
