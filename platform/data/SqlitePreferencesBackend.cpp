#include "platform/data/SqlitePreferencesBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Another instance holding a lock, a full disk, or a file this user may not open or write is not damage:
// those files must be left alone. Only a file that opens and then fails its checks is damaged.
bool MeansDamaged(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

struct OpenError {
    bool damaged = false;
    std::string reason;
};

// Resets the statement when its use is over, so a failed step never leaves it half-run for the next caller.
class StepGuard {
public:
    explicit StepGuard(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StepGuard() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    sqlite3_stmt* stmt_;
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty view still needs a real address.
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

}  // namespace

struct SqlitePreferencesBackend::Connection {
    DbPtr db;
    StmtPtr selectAll;
    StmtPtr upsert;
    StmtPtr remove;
    StmtPtr removeAll;
};

namespace {

using Connection = SqlitePreferencesBackend::Connection;

std::optional<std::string> QueryText(sqlite3* db, const char* sql, OpenError& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) return ColumnText(stmt.get(), 0);
    error = {MeansDamaged(rc), fmt::format("{}: {}", sql, sqlite3_errmsg(db))};
    return std::nullopt;
}

bool Exec(sqlite3* db, const char* sql, OpenError& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = {MeansDamaged(rc), fmt::format("{}: {}", sql, message ? message : sqlite3_errstr(rc))};
    sqlite3_free(message);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, StmtPtr& out, OpenError& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc == SQLITE_OK) return true;
    // Our application id but not our table: a schema we cannot use either way.
    error = {true, fmt::format("schema is not ours: {}", sqlite3_errmsg(db))};
    return false;
}

// Whether this process may read and write the file (and make its -wal and -shm beside it); the reason when
// it may not. SQLite would report the first as "unable to open" and quietly open the second read-only.
std::optional<std::string> AccessProblem(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) {
        if (access(file.c_str(), R_OK) != 0) return fmt::format("permission denied ({})", std::strerror(errno));
        if (access(file.c_str(), W_OK) != 0) return fmt::format("read-only ({})", std::strerror(errno));
    }
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return fmt::format("{}: {} ({})", errno == EROFS ? "read-only" : "permission denied", dir.string(),
                           std::strerror(errno));
    return std::nullopt;
}

std::unique_ptr<Connection> TryOpen(const fs::path& file, OpenError& error) {
    if (auto problem = AccessProblem(file)) {
        error = {false, *problem};
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection->db.reset(raw);
    if (rc != SQLITE_OK) {
        error = {MeansDamaged(rc), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3* db = raw;
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = {false, "read-only: the file cannot be written"};
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Only another copy of the game could hold the lock; waiting longer would stall a frame for nothing.
    sqlite3_busy_timeout(db, 250);
    // Until the file is known to be ours, closing must not checkpoint into it or delete its -wal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first statement that reads the file, so "not a database" surfaces here.
    auto check = QueryText(db, "PRAGMA quick_check", error);
    if (!check) return nullptr;
    if (*check != "ok") {
        error = {true, "quick_check: " + *check};
        return nullptr;
    }

    auto appId = QueryText(db, "PRAGMA application_id", error);
    auto version = appId ? QueryText(db, "PRAGMA user_version", error) : std::nullopt;
    auto objects = version ? QueryText(db, "SELECT count(*) FROM sqlite_master", error) : std::nullopt;
    if (!objects) return nullptr;
    const std::string ours = std::to_string(SqlitePreferencesBackend::ApplicationId);
    const std::string ourVersion = std::to_string(SqlitePreferencesBackend::SchemaVersion);
    const bool isNew = *appId == "0" && *version == "0" && *objects == "0";
    if (!isNew && (*appId != ours || *version != ourVersion)) {
        error = {true,
                 fmt::format("not a preferences database (application_id {}, user_version {}, {} tables "
                             "and indexes)",
                             *appId, *version, *objects)};
        return nullptr;
    }

    if (isNew) {
        // One transaction, so a crash never leaves our application id on a database without our table.
        std::string create = fmt::format(
            "BEGIN;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id={};"
            "PRAGMA user_version={};"
            "COMMIT;",
            ours, ourVersion);
        if (!Exec(db, create.c_str(), error)) return nullptr;
    }

    if (!Prepare(db, "SELECT key, type, value FROM prefs", connection->selectAll, error) ||
        !Prepare(db,
                 "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 connection->upsert, error) ||
        !Prepare(db, "DELETE FROM prefs WHERE key = ?1", connection->remove, error) ||
        !Prepare(db, "DELETE FROM prefs", connection->removeAll, error))
        return nullptr;

    // Switching to WAL rewrites the header, so it waits until the file is known to be ours.
    auto mode = QueryText(db, "PRAGMA journal_mode=WAL", error);
    if (!mode) return nullptr;
    if (*mode != "wal")
        Log::Warning("Preferences: {} stays in journal mode '{}' (WAL unavailable)", file.string(), *mode);
    // Durability: in WAL mode every commit is in the OS before it returns, so a killed process loses
    // nothing it was told was stored, at any synchronous level. What the level decides is power loss. The
    // single writes (flags, time marks, the many settings) run at NORMAL: an fsync each would cost more
    // than a whole frame for values nobody misses. An explicit transaction (a level end with its reward, a
    // purchase: the progress a player would miss) commits at FULL, which fsyncs the log and everything
    // before it in it. See Commit.
    if (!Exec(db, "PRAGMA synchronous=NORMAL", error)) return nullptr;

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

// Moves the damaged file and its companions to "<file>.damaged-<unix ms>[-wal|-shm|-journal]". Companions
// go first: a stale -wal or -journal left beside a fresh database would be replayed into it.
Result<fs::path> MoveAside(const fs::path& file) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    fs::path aside;
    std::error_code ec;
    for (int attempt = 0;; ++attempt) {
        aside = file;
        aside += fmt::format(".damaged-{}", ms);
        if (attempt > 0) aside += fmt::format("-{}", attempt);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, to, ec);
        if (ec)
            return Result<fs::path>::Fail(
                fmt::format("cannot move {} to {}: {}", from.string(), to.string(), ec.message()));
    }
    fs::rename(file, aside, ec);
    if (ec)
        return Result<fs::path>::Fail(
            fmt::format("cannot move {} to {}: {}", file.string(), aside.string(), ec.message()));
    return Result<fs::path>::Ok(aside);
}

}  // namespace

Result<std::unique_ptr<SqlitePreferencesBackend>> SqlitePreferencesBackend::Open(const fs::path& file) {
    using R = Result<std::unique_ptr<SqlitePreferencesBackend>>;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
        Log::Warning("Preferences: {} was found empty (0 bytes); starting a fresh store in it", file.string());
    // The player's progress is for the player's eyes: made owner-only whatever the umask, and SQLite gives
    // the -wal and -shm the mode of the database.
    if (int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) ::close(fd);

    OpenError error;
    auto connection = TryOpen(file, error);
    if (!connection && error.damaged && fs::exists(fs::symlink_status(file, ec))) {
        auto aside = MoveAside(file);
        if (!aside) {
            Log::Error("Preferences: {} is damaged ({}) but could not be moved aside: {}", file.string(),
                       error.reason, aside.error());
            return R::Fail(fmt::format("{} is damaged ({}); {}", file.string(), error.reason, aside.error()));
        }
        Log::Error("Preferences: {} is damaged ({}); moved it aside to {} and started a fresh store",
                   file.string(), error.reason, aside->string());
        connection = TryOpen(file, error);
    }
    if (!connection) return R::Fail(fmt::format("cannot open {}: {}", file.string(), error.reason));
    return R::Ok(
        std::unique_ptr<SqlitePreferencesBackend>(new SqlitePreferencesBackend(file, std::move(connection))));
}

SqlitePreferencesBackend::SqlitePreferencesBackend(fs::path file, std::unique_ptr<Connection> connection)
    : file_(std::move(file)), connection_(std::move(connection)) {}

SqlitePreferencesBackend::~SqlitePreferencesBackend() = default;

PreferenceMap SqlitePreferencesBackend::LoadAll() {
    PreferenceMap values;
    sqlite3_stmt* stmt = connection_->selectAll.get();
    StepGuard guard(stmt);
    int rc = SQLITE_ROW;
    int unknown = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        switch (sqlite3_column_int(stmt, 1)) {
            case 0:
                values.insert_or_assign(std::move(key), sqlite3_column_int(stmt, 2));
                break;
            case 1:
                values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
                break;
            case 2:
                values.insert_or_assign(std::move(key), ColumnText(stmt, 2));
                break;
            default:
                ++unknown;
        }
    }
    if (rc != SQLITE_DONE)
        Log::Error("Preferences: reading {} stopped after {} keys: {}", file_.string(), values.size(),
                   sqlite3_errmsg(connection_->db.get()));
    if (unknown > 0)
        Log::Warning("Preferences: skipped {} entries of unknown type in {}", unknown, file_.string());
    return values;
}

Status SqlitePreferencesBackend::Write(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* stmt = connection_->upsert.get();
    StepGuard guard(stmt);
    BindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int(stmt, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(stmt, 3, *f);
    else
        BindText(stmt, 3, std::get<std::string>(value));
    if (sqlite3_step(stmt) != SQLITE_DONE) return Status::Fail(sqlite3_errmsg(connection_->db.get()));
    return Status::Ok();
}

Status SqlitePreferencesBackend::Delete(std::string_view key) {
    sqlite3_stmt* stmt = connection_->remove.get();
    StepGuard guard(stmt);
    BindText(stmt, 1, key);
    if (sqlite3_step(stmt) != SQLITE_DONE) return Status::Fail(sqlite3_errmsg(connection_->db.get()));
    return Status::Ok();
}

Status SqlitePreferencesBackend::Begin() {
    char* message = nullptr;
    if (sqlite3_exec(connection_->db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, &message) == SQLITE_OK)
        return Status::Ok();
    Status failed = Status::Fail(message ? message : "BEGIN failed");
    sqlite3_free(message);
    return failed;
}

Status SqlitePreferencesBackend::Commit() {
    sqlite3* db = connection_->db.get();
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    char* message = nullptr;
    int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message);
    Status result = rc == SQLITE_OK ? Status::Ok() : Status::Fail(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    // A commit that failed leaves nothing half-written behind: the writes stay in memory only (and are logged).
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return result;
}

Status SqlitePreferencesBackend::DeleteAll() {
    sqlite3_stmt* stmt = connection_->removeAll.get();
    StepGuard guard(stmt);
    if (sqlite3_step(stmt) != SQLITE_DONE) return Status::Fail(sqlite3_errmsg(connection_->db.get()));
    return Status::Ok();
}

}  // namespace Engine
