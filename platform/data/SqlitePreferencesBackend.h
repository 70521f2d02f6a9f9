#pragma once

#include <filesystem>
#include <memory>

#include "platform/data/PreferencesBackend.h"

namespace Engine {

// Preferences in one SQLite file, each write its own autocommitted statement unless a transaction groups
// several. A file this user may not open or write is an error, never damage. A file that is not a
// database, is corrupt, fails the quick check or holds someone else's schema is moved aside (with its
// -wal/-shm/-journal) as "<file>.damaged-<unix ms>" and a fresh database takes its place.
class SqlitePreferencesBackend : public PreferencesBackend {
public:
    static constexpr int ApplicationId = 0x52525046;  // "RRPF", so a foreign database is recognised
    static constexpr int SchemaVersion = 1;

    static Result<std::unique_ptr<SqlitePreferencesBackend>> Open(const std::filesystem::path& file);
    ~SqlitePreferencesBackend() override;

    PreferenceMap LoadAll() override;
    Status Write(std::string_view key, const PreferenceValue& value) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;
    Status Begin() override;
    Status Commit() override;
    std::string Describe() const override { return file_.string(); }

    struct Connection;

private:
    SqlitePreferencesBackend(std::filesystem::path file, std::unique_ptr<Connection> connection);

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace Engine
