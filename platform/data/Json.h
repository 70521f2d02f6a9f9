#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

// Problems met while mapping a JSON document onto a record, each naming the key path and the file.
class JsonErrors {
public:
    explicit JsonErrors(std::string context = {}) : context_(std::move(context)) {}

    // Records "<context>: key '<path><key>': <problem>".
    void Add(std::string_view key, std::string_view problem);

    bool Any() const { return !messages_.empty(); }
    const std::vector<std::string>& Messages() const { return messages_; }
    const std::string& Context() const { return context_; }
    std::string Text() const;

    // Prefixes keys read inside a nested record, so errors say "hat.color" rather than "color".
    class Scope {
    public:
        Scope(JsonErrors& errors, std::string_view key);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonErrors& errors_;
        size_t previousSize_;
    };

private:
    std::string context_;
    std::string path_;
    std::vector<std::string> messages_;
};

namespace Json {

// Deeper documents are refused so that nothing downstream (dump, recursive walks) can exhaust the stack.
inline constexpr int MaxDepth = 512;

// Never throws: the error names the context (usually the file) and the line and column.
Result<nlohmann::json> Parse(std::string_view text, std::string_view context = {});

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string Dump(const nlohmann::json& value);

namespace Detail {

struct Problem {
    std::string where;  // suffix of the key, e.g. "[2]" for an array element
    std::string what;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

std::string Describe(const nlohmann::json& value);

bool Convert(const nlohmann::json& value, int& out, Problem& problem);
bool Convert(const nlohmann::json& value, float& out, Problem& problem);
bool Convert(const nlohmann::json& value, double& out, Problem& problem);
bool Convert(const nlohmann::json& value, bool& out, Problem& problem);
bool Convert(const nlohmann::json& value, std::string& out, Problem& problem);

template <typename T>
bool Convert(const nlohmann::json& value, std::vector<T>& out, Problem& problem) {
    if (!value.is_array()) {
        problem.what = "expected an array, got " + Describe(value);
        return false;
    }
    std::vector<T> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        T item{};
        if (!Convert(value[i], item, problem)) {
            std::string index = "[";  // built step by step: GCC 12 misreads the one-line concatenation
            index += std::to_string(i);
            index += ']';
            problem.where.insert(0, index);
            return false;
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

// The value under `key`, or null when it is absent or JSON null (both leave the field at its default).
const nlohmann::json* Find(const nlohmann::json& obj, std::string_view key, JsonErrors& errors);

}  // namespace Detail

// Reads obj[key] into `field` (int, float, double, bool, std::string or std::vector of those). A missing
// key leaves the field as it is; a value of the wrong type is recorded in `errors` and also leaves it.
// Returns whether the field was set.
template <typename T>
bool Read(const nlohmann::json& obj, std::string_view key, T& field, JsonErrors& errors) {
    const nlohmann::json* value = Detail::Find(obj, key, errors);
    if (!value) return false;
    T parsed{};
    Detail::Problem problem;
    if (!Detail::Convert(*value, parsed, problem)) {
        errors.Add(std::string(key) + problem.where, problem.what);
        return false;
    }
    field = std::move(parsed);
    return true;
}

// Reads a nested record (or a std::vector of records) with `readRecord(const json&, Record&, JsonErrors&)`.
// A record is filled in place, so its own missing keys keep their defaults; a vector is replaced whole.
template <typename T, typename ReadRecord>
bool Read(const nlohmann::json& obj, std::string_view key, T& field, JsonErrors& errors,
          ReadRecord&& readRecord) {
    const nlohmann::json* value = Detail::Find(obj, key, errors);
    if (!value) return false;
    if constexpr (Detail::IsVector<T>::value) {
        if (!value->is_array()) {
            errors.Add(key, "expected an array, got " + Detail::Describe(*value));
            return false;
        }
        T items;
        items.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            std::string itemKey = std::string(key) + "[" + std::to_string(i) + "]";
            const nlohmann::json& item = (*value)[i];
            if (!item.is_object()) {
                errors.Add(itemKey, "expected an object, got " + Detail::Describe(item));
                return false;
            }
            JsonErrors::Scope scope(errors, itemKey);
            readRecord(item, items.emplace_back(), errors);
        }
        field = std::move(items);
    } else {
        if (!value->is_object()) {
            errors.Add(key, "expected an object, got " + Detail::Describe(*value));
            return false;
        }
        JsonErrors::Scope scope(errors, key);
        readRecord(*value, field, errors);
    }
    return true;
}

}  // namespace Json
}  // namespace Engine
