/*
 * Answers preference reads from a process-wide cache and sends each change to the current backend
 * as well. Public calls take the state's mutex, and those that need a backend go through Ready,
 * which installs an in-memory one if there is none. Attach swaps backends and refills the cache;
 * setters share Store and getters share Fetch. Transaction objects only count nesting in the
 * shared state: the first begins and the last commits.
 */
#include "platform/data/Preferences.h"

#include <memory>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/data/MemoryPreferencesBackend.h"
#include "platform/data/SqlitePreferencesBackend.h"

namespace Engine {
namespace {

// The mutex guards all the other fields. The cache can differ from the backend after a rejected
// write or delete.
struct PreferencesState {
    std::mutex mutex;
    std::unique_ptr<PreferencesBackend> backend;
    PreferenceMap cache;
    // How many Transaction objects are counted as alive; Begin and Commit happen only at the
    // outermost.
    int transactionDepth = 0;
    bool transactionOpen = false;  // the backend accepted Begin
};

PreferencesState& State() {
    // Built on first use, so code running during static initialization can call in too.
    static PreferencesState state;
    return state;
}

// Callers hold the lock. Game code may run before anything is opened; it still works, but must be noticed.
void Ready(PreferencesState& s) {
    if (!s.backend) {
        Log::Warning("Preferences: used before Open(); keeping values in memory only, they will not persist");
        // With a backend in place the warning is not repeated until Close removes it.
        s.backend = std::make_unique<MemoryPreferencesBackend>();
        s.cache.clear();
    }
}

// The caller holds the lock and passes a non-null backend. Zeroing the transaction fields turns
// Transaction objects from the previous store into no-ops when they end.
void Attach(PreferencesState& s, std::unique_ptr<PreferencesBackend> backend) {
    s.backend = std::move(backend);
    s.transactionDepth = 0;
    s.transactionOpen = false;
    s.cache = s.backend->LoadAll();
}

Status Store(std::string_view key, PreferenceValue value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    // Write comes before the cache update because that step moves value away. The cache is updated
    // even on failure, so later reads see the new value.
    Status written = s.backend->Write(key, value);
    if (!written)
        Log::Error("Preferences: could not save '{}' to {}: {}; keeping it in memory", key,
                   s.backend->Describe(), written.error());
    s.cache.insert_or_assign(std::string(key), std::move(value));
    return written;
}

template <typename T>
T Fetch(std::string_view key, T defaultValue) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return defaultValue;
    // T must be exactly one of the variant's types. Nothing is converted: GetFloat on a key stored
    // by SetInt gives the default.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

Status Preferences::Open(const std::filesystem::path& dbFile) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old backend goes first, so reopening the same file does not meet a backend still holding
    // it.
    s.backend.reset();
    s.cache.clear();
    s.transactionDepth = 0;
    s.transactionOpen = false;
    auto opened = SqlitePreferencesBackend::Open(dbFile);
    if (!opened) {
        Log::Error("Preferences: {}; keeping values in memory only", opened.error());
        Attach(s, std::make_unique<MemoryPreferencesBackend>());
        // Calls keep working on the memory backend, but the caller still learns that nothing will
        // persist.
        return Status::Fail(opened.error());
    }
    Attach(s, std::move(opened).value());
    Log::Info("Preferences: opened {} ({} keys)", dbFile.string(), s.cache.size());
    return Status::Ok();
}

void Preferences::UseInMemory() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Attach(s, std::make_unique<MemoryPreferencesBackend>());
}

void Preferences::UseBackend(std::unique_ptr<PreferencesBackend> backend) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Attach(s, std::move(backend));
}

// The lock covers only the constructor, since Store needs the same mutex while the object lives.
// The count is process-wide, so writes from other threads join the open transaction.
Preferences::Transaction::Transaction() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    if (s.transactionDepth++ > 0) return;
    Status begun = s.backend->Begin();
    // If Begin fails the depth stays raised, so nested objects do not retry, and this flag keeps
    // the destructor from committing.
    s.transactionOpen = begun.ok();
    if (!begun)
        Log::Error("Preferences: could not start a transaction on {}: {}; writing each value on its own",
                   s.backend->Describe(), begun.error());
}

Preferences::Transaction::~Transaction() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The store was closed or replaced meanwhile: that ended the transaction already.
    if (s.transactionDepth == 0 || --s.transactionDepth > 0 || !s.transactionOpen) return;
    // With two nested objects, the inner one lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and commits.
    s.transactionOpen = false;
    if (Status committed = s.backend->Commit(); !committed)
        Log::Error("Preferences: could not commit to {}: {}; keeping the values in memory", s.backend->Describe(),
                   committed.error());
}

void Preferences::Close() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.transactionDepth = 0;
    s.transactionOpen = false;
    s.backend.reset();
    s.cache.clear();
}

Status Preferences::SetInt(std::string_view key, int value) {
    return Store(key, value);
}
Status Preferences::SetFloat(std::string_view key, float value) {
    return Store(key, value);
}
Status Preferences::SetString(std::string_view key, std::string_view value) {
    // The stored variant owns its text, so the view is copied.
    return Store(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Fetch(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Fetch(key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Fetch(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    return s.cache.contains(key);
}

std::vector<std::string> Preferences::KeysWithPrefix(std::string_view prefix) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    std::vector<std::string> keys;
    // The map is sorted, so matching keys sit together: for "lv" among "a", "lv1", "lv2", "m" the
    // loop starts at "lv1" and stops at "m". An empty prefix returns every key.
    for (auto it = s.cache.lower_bound(prefix); it != s.cache.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

Status Preferences::DeleteKey(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    Status deleted = s.backend->Delete(key);
    if (!deleted)
        Log::Error("Preferences: could not delete '{}' from {}: {}", key, s.backend->Describe(),
                   deleted.error());
    // Erased even if the backend refused, so the key is gone for this session but may return with
    // the next load.
    if (auto it = s.cache.find(key); it != s.cache.end()) s.cache.erase(it);
    return deleted;
}

Status Preferences::DeleteAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Ready(s);
    Status deleted = s.backend->DeleteAll();
    if (!deleted)
        Log::Error("Preferences: could not delete all keys from {}: {}", s.backend->Describe(),
                   deleted.error());
    // As in DeleteKey, the cache is emptied whether or not the backend succeeded.
    s.cache.clear();
    return deleted;
}

}  // namespace Engine
