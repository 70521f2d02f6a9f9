/*
 * Logs analytics events to a file and delivers them to a collector through an SQLite table that
 * outlives the process. Record, on the main thread, appends the line to the file, inserts it into
 * the outbox and wakes the sender thread; SenderLoop then calls SendOneBatch, which posts the
 * oldest rows and deletes them once acknowledged. The threads share no database connection: they
 * meet in the queue file, in the flags guarded by mutex_ and in two atomics. Open must come before
 * events are written to disk, and Close joins the sender before it releases the main thread's
 * handles.
 */
#include "platform/services/AnalyticsRecorder.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Json.h"
#include "platform/net/WebRequest.h"

namespace Engine::Services {
namespace {

// Runs one or more statements. SQLite allocates the error text, so it has to go back through
// sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error("Analytics queue: {}", error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

// NOMUTEX drops SQLite's own locking of the connection, so a connection must stay with one thread
// at a time. That is why the main thread, the sender and PendingCount each open their own.
sqlite3* OpenQueue(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Log::Error("Analytics queue {}: {}", file.string(), db ? sqlite3_errmsg(db) : "cannot open");
        // A failed open can still hand back a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Several connections write to this file and SQLite admits one writer at a time, so a busy one
    // waits up to five seconds before it fails. Set first, so the statements below wait too.
    sqlite3_busy_timeout(db, 5000);
    // WAL with NORMAL sync: a committed event survives the process being killed.
    if (!Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") ||
        // One page per event: the rowid orders the queue, the ids are unique by construction.
        !Exec(db, "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY, id TEXT NOT NULL, line TEXT NOT NULL)")) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

AnalyticsRecorder& AnalyticsRecorder::Shared() {
    static AnalyticsRecorder recorder;
    return recorder;
}

AnalyticsRecorder::~AnalyticsRecorder() {
    Close();
}

// Closes what was open, so it can be called again with another folder or collector. If the queue
// cannot be opened it returns a failure, but the events file stays open and Record goes on
// appending to it.
Status AnalyticsRecorder::Open(const std::filesystem::path& dataDir, CollectorSettings collector) {
    Close();
    std::error_code ec;
    const std::filesystem::path folder = dataDir / FolderName;
    // The error code is not looked at: a folder that could not be made shows up as the failed
    // fopen below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path eventsFile = folder / EventsFileName;
    events_ = std::fopen(eventsFile.string().c_str(), "ab");
    if (!events_) return Status::Fail("cannot append to " + eventsFile.string());
    std::random_device device;
    // A fresh prefix for each Open lets the counter restart at 0 without repeating an earlier
    // run's ids. The clock is mixed in because the standard allows random_device to be
    // deterministic.
    idPrefix_ = (static_cast<uint64_t>(device()) << 32) ^ device() ^ static_cast<uint64_t>(Clock::SystemUnixMs());
    idCounter_ = 0;
    collector_ = std::move(collector);
    if (collector_.address.empty()) return Status::Ok();

    queueFile_ = folder / QueueFileName;
    queue_ = OpenQueue(queueFile_);
    if (!queue_) return Status::Fail("cannot open the analytics queue " + queueFile_.string());
    // Checkpoints (and their syncs) belong to the sender thread; the main thread only caps the WAL's size.
    Exec(queue_, "PRAGMA wal_autocheckpoint=10000;");
    if (sqlite3_prepare_v2(queue_, "INSERT INTO outbox (id, line) VALUES (?, ?)", -1, &insert_,
                           nullptr) != SQLITE_OK) {
        sqlite3_close(queue_);
        queue_ = nullptr;
        return Status::Fail("cannot prepare the analytics queue");
    }
    // Without a sender the prepared insert still fills the queue.
    if (collector_.offline) return Status::Ok();
    // An earlier Close leaves both flags raised, and a new sender would quit at once. No lock is
    // needed, since no sender is running yet.
    stopping_ = false;
    abort_ = false;
    newEvents_ = true;  // what an earlier run left behind goes out first
    sender_ = std::thread([this] { SenderLoop(); });
    return Status::Ok();
}

void AnalyticsRecorder::Close() {
    if (sender_.joinable()) {
        {
            // Setting the flag under the mutex keeps the sender from missing it between testing
            // its condition and falling asleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // SendOneBatch gives its request a pointer to this flag, so a post in flight can be told
        // to stop before the join waits for it.
        abort_ = true;
        wake_.notify_all();
        sender_.join();
    }
    // The statement goes before its connection, because sqlite3_close refuses while one is
    // outstanding. The pointers are cleared so that a second Close, from Open or the destructor,
    // does nothing.
    if (insert_) sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (queue_) sqlite3_close(queue_);
    queue_ = nullptr;
    if (events_) std::fclose(events_);
    events_ = nullptr;
}

// The counter rises first, so a prefix of 0x1f yields "000000000000001f-00000001" for the first
// event. Eight digits is a minimum width; a larger count is not cut.
std::string AnalyticsRecorder::NewId() {
    return fmt::format("{:016x}-{:08x}", idPrefix_, ++idCounter_);
}

// The same text goes to the events file and, unparsed, into the body posted to the collector.
// Lines queued by an earlier run keep the shape they were written with.
std::string AnalyticsRecorder::LineOf(const AnalyticsEvent& event) {
    nlohmann::json line{{"id", event.id},
                        {"service", event.service},
                        {"time", event.time},
                        {"name", event.name},
                        {"parameters", event.parameters}};
    return Json::Dump(line);
}

// The result refers to a static or to the last element of recorded_, so it holds only until the
// next call; copy it to keep it. Neither these nor the insert statement is locked, which ties the
// method to one thread.
const AnalyticsEvent& AnalyticsRecorder::Record(std::string service, std::string name, nlohmann::json parameters) {
    static AnalyticsEvent last;
    last = AnalyticsEvent{NewId(), std::move(service), Clock::NowUnixMs(), std::move(name), std::move(parameters)};
    const std::string line = LineOf(last);
    if (events_) {
        std::fwrite(line.data(), 1, line.size(), events_);
        std::fputc('\n', events_);
        // Hands the line to the operating system at once, so it survives the process being killed.
        std::fflush(events_);
    }
    if (insert_) {
        sqlite3_bind_text(insert_, 1, last.id.c_str(), static_cast<int>(last.id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, line.c_str(), static_cast<int>(line.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert_) != SQLITE_DONE)
            Log::Error("Analytics queue: event not queued: {}", sqlite3_errmsg(queue_));
        // A stepped statement refuses new bindings until it is reset, so the next event depends on
        // this even after a failed insert.
        sqlite3_reset(insert_);
        {
            std::lock_guard lock(mutex_);
            newEvents_ = true;
        }
        // The row is committed by now, so the woken sender finds it.
        wake_.notify_one();
    }
    if (keepInMemory_) recorded_.push_back(last);
    return keepInMemory_ ? recorded_.back() : last;
}

// Returns 0 when no queue was ever opened and -1 when it cannot be read, so a failure is not taken
// for an empty queue.
int AnalyticsRecorder::PendingCount() {
    if (queueFile_.empty()) return 0;
    sqlite3* db = OpenQueue(queueFile_);
    if (!db) return -1;
    int count = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM outbox", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Looks at the queue before the clock, so a timeout of 0 still gets one check. A count of -1 is
// not success: it polls on until the time is up.
bool AnalyticsRecorder::WaitUntilDelivered(float timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(timeoutSeconds);
    for (;;) {
        if (PendingCount() == 0) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void AnalyticsRecorder::SenderLoop() {
    sqlite3* db = OpenQueue(queueFile_);
    if (!db) return;
    float backoff = 0.0f;
    bool reportedDown = false;
    bool first = true;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // While backing off only stopping_ ends the wait, so a stream of new events cannot
            // hurry the retries.
            if (backoff > 0.0f)
                wake_.wait_for(lock, std::chrono::duration<float>(backoff), [&] { return stopping_; });
            else
                wake_.wait(lock, [&] { return stopping_ || newEvents_; });
            // What an earlier run left goes at once; new events gather a moment first.
            if (!first && !stopping_ && collector_.lingerSeconds > 0.0f)
                wake_.wait_for(lock, std::chrono::duration<float>(collector_.lingerSeconds), [&] { return stopping_; });
            first = false;
            if (stopping_) break;
            // Cleared before the queue is read: an event recorded during the sending raises it
            // again and earns another pass.
            newEvents_ = false;
        }
        // Send until the queue is empty or the collector refuses.
        bool delivered = true;
        bool more = true;
        while (more && delivered) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
            }
            // SendOneBatch returns whether there was anything to send, so a rise in this counter
            // is what tells a taken batch from a refused one. With 1200 rows and batches of 500 it
            // sends 500, 500 and 200, and a fourth call finds nothing and ends the loop.
            const int before = acknowledged_.load();
            more = SendOneBatch(db);
            delivered = acknowledged_.load() > before || !more;
        }
        if (delivered) {
            if (reportedDown) Log::Info("Analytics: the collector is back; queued events delivered");
            reportedDown = false;
            backoff = 0.0f;
        } else {
            // With the default settings the waits run 0.5, 1, 2, 4, 8, 16 and then 30 seconds,
            // where 32 is capped.
            backoff = backoff <= 0.0f ? collector_.initialBackoffSeconds
                                      : std::min(backoff * 2.0f, collector_.maxBackoffSeconds);
            if (!reportedDown) Log::Warning("Analytics: the collector did not take the events; they wait on disk");
            reportedDown = true;
        }
    }
    sqlite3_close(db);
}

// One batch: true when something was there to send (whether or not it was taken).
bool AnalyticsRecorder::SendOneBatch(sqlite3* db) {
    std::vector<int64_t> seqs;
    std::string body = "{\"events\":[";
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT seq, line FROM outbox ORDER BY seq LIMIT ?", -1, &select, nullptr);
    sqlite3_bind_int(select, 1, collector_.batchSize);
    while (sqlite3_step(select) == SQLITE_ROW) {
        if (!seqs.empty()) body += ',';
        seqs.push_back(sqlite3_column_int64(select, 0));
        body.append(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    }
    sqlite3_finalize(select);
    body += "]}";
    // An empty queue ends here, before a request is made.
    if (seqs.empty()) return false;
    Net::WebRequest request;
    request.method = Net::Method::Post;
    request.url = collector_.address;
    request.body = std::move(body);
    request.contentType = "application/json";
    request.timeoutSeconds = collector_.requestTimeoutSeconds;
    request.abort = &abort_;
    const Net::WebResponse response = Net::WebClient::SendBlocking(request);
    // Acknowledged means a 2xx answer that says how many it took; anything else is tried again later.
    bool acknowledged = false;
    if (response.Succeeded()) {
        auto answer = Json::Parse(response.body, "collector answer");
        acknowledged = answer && answer->is_object() && answer->contains("accepted");
    }
    if (acknowledged) {
        sqlite3_stmt* remove = nullptr;
        // Rows were read in ascending seq from the lowest, so everything up to the last one was in
        // this batch. If it held 3 to 7 and event 8 arrived during the post, 8 stays.
        sqlite3_prepare_v2(db, "DELETE FROM outbox WHERE seq <= ?", -1, &remove, nullptr);
        sqlite3_bind_int64(remove, 1, seqs.back());
        if (sqlite3_step(remove) != SQLITE_DONE) Log::Error("Analytics queue: {}", sqlite3_errmsg(db));
        sqlite3_finalize(remove);
        // Once the queue is drained, fold the WAL back: rarely, and never on the main thread.
        if (static_cast<int>(seqs.size()) < collector_.batchSize)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // SenderLoop reads this as proof that the batch was taken.
        ++acknowledged_;
    }
    return true;
}

}  // namespace Engine::Services
