/*
 * Turns JSON text into values and maps those onto C++ fields, with faults reported as text. Parse
 * builds the document; the header's Read templates then call Find to fetch a member and a Convert
 * overload to check its type and range. A failed conversion fills a Problem, which Read passes to
 * JsonErrors::Add. While a nested record is read, a Scope keeps its key on the shared path_, so
 * messages carry the full key. The Convert overloads here leave out untouched when they fail.
 */
#include "platform/data/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Engine {

// With context "a.json", path_ "hat." and key "color" this gives "a.json: key 'hat.color': ...".
void JsonErrors::Add(std::string_view key, std::string_view problem) {
    if (context_.empty())
        messages_.push_back(fmt::format("key '{}{}': {}", path_, key, problem));
    else
        messages_.push_back(fmt::format("{}: key '{}{}': {}", context_, path_, key, problem));
}

std::string JsonErrors::Text() const {
    std::string text;
    for (const auto& message : messages_) {
        if (!text.empty()) text += '\n';
        text += message;
    }
    return text;
}

JsonErrors::Scope::Scope(JsonErrors& errors, std::string_view key)
    : errors_(errors), previousSize_(errors.path_.size()) {
    errors_.path_.append(key);
    // The trailing dot lets Add join path_ and key with nothing between them.
    errors_.path_ += '.';
}

JsonErrors::Scope::~Scope() {
    // Cuts back to the length before this scope: "hat.items[2]." returns to "hat." at size 4. This
    // works only if scopes end in reverse order of creation.
    errors_.path_.resize(previousSize_);
}

namespace Json {
namespace {

// Shares no base with nlohmann's exceptions, so Parse can catch it apart from them and give it its
// own message.
struct TooDeep {};

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the id means nothing to a reader.
std::string_view WithoutExceptionId(std::string_view what) {
    if (!what.starts_with("[json.exception.")) return what;
    size_t end = what.find("] ");
    // The result is a view into the exception's own text, so it must be used before the catch
    // block ends, as Parse does.
    return end == std::string_view::npos ? what : what.substr(end + 2);
}

// The deepest nesting of arrays and objects, counted outside strings. Up to a fault the parser meets the
// same tokens, so it never nests deeper than this, broken text or not.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, a quote maybe
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For "[[1],{}]" depth goes 1, 2, 1, 2, 1, 0 and deepest ends as 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stray closers can take this below zero and lower later counts, but the parser has
            // stopped at the first of them.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Result<nlohmann::json> Parse(std::string_view text, std::string_view context) {
    std::string_view where = context.empty() ? std::string_view("JSON") : context;
    // Returning true keeps the value; false would make the parser drop it silently, so excess
    // depth has to throw.
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MaxDepth) throw TooDeep{};
        return true;
    };
    try {
        // A text that cannot nest too deep skips the watch on every value, a sixth of the parse.
        if (NestingDepth(text) < MaxDepth)
            return Result<nlohmann::json>::Ok(nlohmann::json::parse(text.begin(), text.end()));
        // Reached when the scan counted 512 levels or more; 511 still takes the plain parse.
        return Result<nlohmann::json>::Ok(nlohmann::json::parse(text.begin(), text.end(), limitDepth));
    } catch (const TooDeep&) {
        return Result<nlohmann::json>::Fail(fmt::format("{}: nested deeper than {} levels", where, MaxDepth));
    } catch (const nlohmann::json::exception& e) {
        return Result<nlohmann::json>::Fail(fmt::format("{}: {}", where, WithoutExceptionId(e.what())));
    }
}

std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace Detail {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Plain dump() throws on invalid UTF-8, which a number cannot contain.
            return "the number " + value.dump();
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::null:
            return "null";
        default:
            return value.type_name();
    }
}

bool Convert(const nlohmann::json& value, int& out, Problem& problem) {
    // Unsigned must be tested first: is_number_integer() is also true for it, and reading a huge
    // unsigned value as int64_t could wrap into range. 2147483648 fails the check and falls
    // through to the range message at the end.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT_MAX)) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value.is_number_float()) {
        // JSON does not tell 3 from 3.0, so a whole float is accepted; 3.5 is not.
        double v = value.get<double>();
        // The range is checked before the cast, since casting a double that does not fit an int is
        // undefined.
        if (std::isfinite(v) && std::trunc(v) == v && v >= INT_MIN && v <= INT_MAX) {
            out = static_cast<int>(v);
            return true;
        }
        // Separates two failures: 3.5 is not whole and is reported here, while 1e20 is whole and
        // goes on to the range message.
        if (std::trunc(v) != v) {
            problem.what = "expected an integer, got " + Describe(value);
            return false;
        }
    } else {
        problem.what = "expected an integer, got " + Describe(value);
        return false;
    }
    problem.what = fmt::format("{} is out of range for an int", value.dump());
    return false;
}

bool Convert(const nlohmann::json& value, double& out, Problem& problem) {
    if (!value.is_number()) {
        problem.what = "expected a number, got " + Describe(value);
        return false;
    }
    // Integers beyond 2^53 are rounded: 9007199254740993 becomes 9007199254740992.
    out = value.get<double>();
    return true;
}

bool Convert(const nlohmann::json& value, float& out, Problem& problem) {
    double v = 0;
    if (!Convert(value, v, problem)) return false;
    // Catches finite values such as 1e39 before the cast; smaller ones are rounded to float
    // precision.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        problem.what = fmt::format("{} is out of range for a float", value.dump());
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool Convert(const nlohmann::json& value, bool& out, Problem& problem) {
    // Numbers are not taken as flags, so 0 and 1 are refused.
    if (!value.is_boolean()) {
        problem.what = "expected true or false, got " + Describe(value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool Convert(const nlohmann::json& value, std::string& out, Problem& problem) {
    if (!value.is_string()) {
        problem.what = "expected a string, got " + Describe(value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// Null also comes back when obj is not an object, but only that case adds an error. The pointer
// refers into obj, so obj must outlive it and stay unchanged meanwhile.
const nlohmann::json* Find(const nlohmann::json& obj, std::string_view key, JsonErrors& errors) {
    if (!obj.is_object()) {
        errors.Add(key, "cannot be read from " + Describe(obj) + ", expected an object");
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace Detail
}  // namespace Json
}  // namespace Engine
