#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Result.h"

namespace Engine {

// The three types PlayerPrefs-style code stores; the index doubles as the type tag on disk.
using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Where Preferences keeps its values. Preferences serves reads from its own cache, so a backend only
// loads everything once and then persists each change as it happens.
class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;

    virtual PreferenceMap LoadAll() = 0;
    virtual Status Write(std::string_view key, const PreferenceValue& value) = 0;
    virtual Status Delete(std::string_view key) = 0;
    virtual Status DeleteAll() = 0;
    // Writes between Begin and Commit reach the store together or not at all. A backend without
    // transactions writes each one as it comes.
    virtual Status Begin() { return Status::Ok(); }
    virtual Status Commit() { return Status::Ok(); }
    // For log lines: the database file, or "memory".
    virtual std::string Describe() const = 0;
};

}  // namespace Engine
