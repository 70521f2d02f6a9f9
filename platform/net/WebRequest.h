#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"

namespace Engine::Net {

enum class Method { Get, Post, Put };
const char* MethodName(Method method);

struct WebRequest {
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent only for POST and PUT, and only when not empty.
    std::string body;
    std::string contentType;
    // The whole exchange, connection included; 0 means no limit of our own.
    float timeoutSeconds = 10.0f;
    // When set and raised while the request runs, it ends at once with an "aborted" error.
    const std::atomic<bool>* abort = nullptr;
};

struct WebResponse {
    long code = 0;       // HTTP status; 0 when no answer arrived
    std::string error;   // transport error text; empty when an answer arrived
    std::string body;
    std::string contentType;
    // An answer arrived and its status is 2xx.
    bool Succeeded() const { return error.empty() && code >= 200 && code < 300; }
};

// One request in flight. It completes on the main thread: the worker's answer waits in a queue that
// IsDone (and WebClient::DrainCompleted) empties, so callers never see a half-written response.
class WebOperation : public std::enable_shared_from_this<WebOperation> {
public:
    bool IsDone() const;
    const WebResponse& response() const { return response_; }
    // Runs on the main thread once the answer is in, or at once when it already is.
    void OnCompleted(std::function<void(const WebResponse&)> callback);

    // Awaitable from a routine: continues in the first frame after the answer came in.
    bool await_ready() const { return IsDone(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    friend class WebClient;
    WebResponse response_;
    bool done_ = false;
    std::function<void(const WebResponse&)> callback_;
};

using WebOperationPtr = std::shared_ptr<WebOperation>;

// libcurl on a few worker threads. Send from the main thread; SendBlocking from a worker of your own.
class WebClient {
public:
    static WebOperationPtr Send(WebRequest request);
    // Runs on the calling thread; for I/O threads that already are off the main thread.
    static WebResponse SendBlocking(const WebRequest& request);
    // Main thread: completes every operation whose answer has arrived, in arrival order.
    static void DrainCompleted();
    // Requests still waiting for an answer or for the drain.
    static int InFlight();
    // Aborts what is running and joins the workers; Send starts them again when needed.
    static void Shutdown();
};

// "a b&c" → "a%20b%26c": everything but RFC 3986 unreserved characters is percent-encoded.
std::string PercentEncode(std::string_view text);

}  // namespace Engine::Net
