/*
 * Runs HTTP requests on a small pool of libcurl threads and hands the answers back through a
 * queue. Send queues a job, a worker performs it with SendBlocking and puts it on the finished
 * list, and DrainCompleted, called directly or through IsDone, moves the answers into their
 * operations. One mutex guards the pool's lists, count and stop flag. An operation's own fields
 * are used without a lock, so polling, draining and registering callbacks belong on one thread.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Net {
namespace {

constexpr int WorkerCount = 4;

struct Job {
    WebRequest request;
    WebOperationPtr operation;
    WebResponse response;
};

// Called once per received chunk, hence the append. libcurl treats a return value other than the
// full byte count as a write error and ends the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::atomic<bool>& Aborting() {
    static std::atomic<bool> aborting{false};
    return aborting;
}

// A non-zero return makes libcurl abandon the transfer. Either the pool-wide flag or the request's
// own one, which may be null, is enough.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return Aborting().load() || (abort && abort->load()) ? 1 : 0;
}

// Several workers can get here together; call_once makes the late ones wait until the global setup
// has finished.
void EnsureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class Pool {
public:
    ~Pool() { Stop(); }

    void Enqueue(Job job) {
        std::lock_guard lock(mutex_);
        // Threads start with the first job, and again after Stop has emptied the list. Stop leaves
        // stopping_ set, so without the reset new workers would return at once.
        if (workers_.empty()) {
            Aborting() = false;
            stopping_ = false;
            for (int i = 0; i < WorkerCount; ++i) workers_.emplace_back([this] { Run(); });
        }
        // Counts from here until the drain, so a finished but undelivered job is still in flight.
        ++inFlight_;
        pending_.push_back(std::move(job));
        wake_.notify_one();
    }

    // A vector: drained every frame, and an empty one costs no allocation to hand over.
    std::vector<Job> TakeFinished() {
        std::lock_guard lock(mutex_);
        return std::exchange(finished_, {});
    }

    void Finished(int count) {
        std::lock_guard lock(mutex_);
        inFlight_ -= count;
    }

    int InFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    void Stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Makes Progress cut running transfers short, so the joins below need not wait for
            // their timeouts.
            Aborting() = true;
            // The threads are joined outside the lock, because a worker needs the mutex to deliver
            // its last job and to see stopping_. Joining under it would deadlock.
            workers.swap(workers_);
            // Requests never started are answered as aborted, so nobody waits for ever.
            for (Job& job : pending_) {
                job.response.error = "aborted";
                finished_.push_back(std::move(job));
            }
            pending_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : workers) t.join();
        // Requests sent later, on other threads, run normally again.
        Aborting() = false;
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                // The condition is checked under the lock, so neither a spurious wake-up nor a
                // notify sent before the wait began does harm.
                wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
                if (stopping_) return;
                job = std::move(pending_.front());
                pending_.pop_front();
            }
            // The transfer runs without the lock, so workers proceed in parallel and Send is not
            // held up by a slow server.
            job.response = WebClient::SendBlocking(job.request);
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(job));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> pending_;
    std::vector<Job> finished_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    int inFlight_ = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

const char* MethodName(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
    }
    return "GET";
}

bool WebOperation::IsDone() const {
    // Drains the whole queue, not just this operation's answer, so polling one operation can
    // complete others and run their callbacks.
    if (!done_) WebClient::DrainCompleted();
    return done_;
}

void WebOperation::OnCompleted(std::function<void(const WebResponse&)> callback) {
    // If IsDone drains the answer just now, callback_ is not yet set, so the callback runs once,
    // from here. While the answer is pending, a second registration replaces the first.
    if (IsDone()) {
        if (callback) callback(response_);
        return;
    }
    callback_ = std::move(callback);
}

void WebOperation::await_suspend(Routine::Handle h) {
    // The condition holds a shared pointer, so the operation outlives a caller that drops its own.
    // shared_from_this needs an operation already owned by a shared_ptr, as Send creates it.
    WaitUntil([self = shared_from_this()] { return self->IsDone(); }).await_suspend(h);
}

WebOperationPtr WebClient::Send(WebRequest request) {
    auto operation = std::make_shared<WebOperation>();
    ThePool().Enqueue(Job{std::move(request), operation, {}});
    return operation;
}

WebResponse WebClient::SendBlocking(const WebRequest& request) {
    EnsureCurlGlobal();
    WebResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "could not start a request";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for timeouts, which does not go well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Progress callbacks are off by default; without this line Progress would not run and no abort
    // flag would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.abort));
    if (request.timeoutSeconds > 0.0f)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0f));
    const bool hasBody = request.method != Method::Get && !request.body.empty();
    if (request.method == Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (request.method == Method::Put) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    if (request.method != Method::Get) {
        // libcurl keeps only the pointer, so the body must stay alive until the transfer ends.
        // Setting this also makes a PUT carry its body the way a POST does, with only the method
        // word replaced above.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, hasBody ? request.body.data() : "");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(hasBody ? request.body.size() : 0));
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (hasBody && !request.contentType.empty())
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    // No "Expect: 100-continue" round trip for larger bodies.
    if (request.method != Method::Get) headers = curl_slist_append(headers, "Expect:");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(curl);
    // Means that an answer came, whatever its status: a 404 ends here with code 404 and an empty
    // error.
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.code);
        char* type = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    } else {
        // The buffer can stay empty on failure, so the general text for the result code stands in.
        // A partly received body is dropped.
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        response.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void WebClient::DrainCompleted() {
    std::vector<Job> finished = ThePool().TakeFinished();
    if (finished.empty()) return;
    ThePool().Finished(static_cast<int>(finished.size()));
    for (Job& job : finished) {
        // The response is stored before done_ is set, and both before the callback, which
        // therefore sees a completed operation. Taking callback_ out first means it runs at most
        // once.
        job.operation->response_ = std::move(job.response);
        job.operation->done_ = true;
        if (auto callback = std::exchange(job.operation->callback_, {})) callback(job.operation->response_);
    }
}

int WebClient::InFlight() {
    return ThePool().InFlight();
}

void WebClient::Shutdown() {
    // Stop must come first: once the workers are joined, their last answers are in the finished
    // list for the drain.
    ThePool().Stop();
    DrainCompleted();
}

std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes above 127 give table indexes from 0 to 15. A space, 0x20, becomes
    // "%20".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 15]);
        }
    }
    return out;
}

}  // namespace Engine::Net
