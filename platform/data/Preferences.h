#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

class PreferencesBackend;

// Persistent key-value store with the PlayerPrefs API. Values are typed: reading a key as a type other than
// the one it was stored with returns the default. Reads come from a cache; every write goes straight to the
// backend, and a write the backend rejects is logged and kept in memory for the rest of the session.
// Until Open or UseInMemory is called, an in-memory store is used (with a warning).
class Preferences {
public:
    static constexpr const char* FileName = "preferences.db";

    // A damaged database is moved aside and replaced; if no database can be used at all the error is
    // returned and values live in memory only.
    static Status Open(const std::filesystem::path& dbFile);
    static void UseInMemory();
    // Tests: a backend of their own (one that records or fails).
    static void UseBackend(std::unique_ptr<PreferencesBackend> backend);
    static void Close();

    // The returned Status tells whether the value reached the backend; it is in memory either way.
    static Status SetInt(std::string_view key, int value);
    static Status SetFloat(std::string_view key, float value);
    static Status SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    // The stored keys that begin with `prefix`, in key order.
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    static Status DeleteKey(std::string_view key);
    static Status DeleteAll();
    // Groups the writes made while it lives into one all-or-nothing commit, so a process killed half-way
    // through a change that spans several keys (a level end, a purchase) leaves either all of it or none.
    // Transactions nest; the outermost one commits when it goes out of scope.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Every write is already committed; kept so code written against PlayerPrefs ports unchanged.
    static void Save() {}
};

}  // namespace Engine
