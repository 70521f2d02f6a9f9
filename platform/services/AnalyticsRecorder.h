#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Services {

// One analytics event as every service's backend records it.
struct AnalyticsEvent {
    std::string id;       // unique per event, across runs: the collector de-duplicates by it
    std::string service;  // "firebase", "gameanalytics", "adjust"
    int64_t time = 0;     // Unix milliseconds
    std::string name;
    nlohmann::json parameters = nlohmann::json::object();
};

struct CollectorSettings {
    std::string address;  // empty: record locally only
    int batchSize = 500;
    float initialBackoffSeconds = 0.5f;
    float maxBackoffSeconds = 30.0f;
    float requestTimeoutSeconds = 5.0f;
    // New events gather this long before a batch goes, so the queue is not written and read by turns.
    float lingerSeconds = 0.2f;
    // No network this run: events are queued all the same, and the first run with one sends them.
    bool offline = false;
};

// The events log shared by the analytics backends. Every event is appended at once, as one JSON line, to
// analytics/events.jsonl in the data directory. With a collector address it is also written to a durable
// queue (analytics/outbox.db, SQLite) and a sender thread posts it in batches, with back-off while the
// collector is away (an offline run only queues: a later run sends); a batch leaves the queue only once
// the collector acknowledged it. A crash between the send and the acknowledgement sends that batch again:
// the collector absorbs it by the event ids.
class AnalyticsRecorder {
public:
    static constexpr const char* FolderName = "analytics";
    static constexpr const char* EventsFileName = "events.jsonl";
    static constexpr const char* QueueFileName = "outbox.db";

    AnalyticsRecorder() = default;
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // The process-wide recorder the backends write to; records into memory only until Open.
    static AnalyticsRecorder& Shared();

    Status Open(const std::filesystem::path& dataDir, CollectorSettings collector = {});
    void Close();
    bool IsOpen() const { return events_ != nullptr; }

    // Main thread. Gives the event its id and time, appends it and queues it.
    const AnalyticsEvent& Record(std::string service, std::string name, nlohmann::json parameters);

    // Every event recorded since Open (or since ClearRecorded), for tests and the trace.
    const std::vector<AnalyticsEvent>& Recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }
    // Keep events in memory too (tests); off by default so a long session does not grow.
    void SetKeepInMemory(bool keep) { keepInMemory_ = keep; }

    // Events waiting in the durable queue.
    int PendingCount();
    // Blocks until the queue is empty or the time is up; true when it emptied. For tests and tools.
    bool WaitUntilDelivered(float timeoutSeconds);
    int BatchesAcknowledged() const { return acknowledged_.load(); }

    static std::string LineOf(const AnalyticsEvent& event);

private:
    void SenderLoop();
    bool SendOneBatch(sqlite3* db);
    std::string NewId();

    std::FILE* events_ = nullptr;
    sqlite3* queue_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::filesystem::path queueFile_;
    CollectorSettings collector_;
    std::vector<AnalyticsEvent> recorded_;
    bool keepInMemory_ = false;
    uint64_t idPrefix_ = 0;
    uint64_t idCounter_ = 0;

    std::thread sender_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool newEvents_ = false;
    std::atomic<bool> abort_{false};
    std::atomic<int> acknowledged_{0};
};

}  // namespace Engine::Services
