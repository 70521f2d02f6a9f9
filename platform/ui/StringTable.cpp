/*
 * Keeps the texts in one process-wide state and answers lookups by key and language. Loading
 * checks a whole table before merging it, then rebuilds the sets of texts and patterns that Covers
 * matches against. Lookups fall back from an absent Chinese text to the English one, and from an
 * unknown key to the key itself. The state has no lock, and even a lookup may change it by
 * recording a missing key, so calls belong on one thread.
 */
#include "platform/ui/StringTable.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/ui/Text.h"

namespace Engine {

namespace {

struct Entry {
    std::string en, zh;
};

struct State {
    // The transparent comparer lets find and count take a string_view without building a string
    // first.
    std::map<std::string, Entry, std::less<>> entries;
    Language language = Language::English;
    // Keys already logged as missing, so a label that asks on every draw does not flood the log.
    std::set<std::string, std::less<>> reportedMissing;
    std::set<std::string, std::less<>> loadedFiles;
    // Derived for Covers; rebuilt after each load.
    std::set<std::string, std::less<>> texts;
    std::vector<std::regex> formats;
};

// The state is built on the first call, so it is ready even for a static initialiser in another
// source file.
State& S() {
    static State state;
    return state;
}

std::string EscapeRegex(std::string_view text) {
    static const std::string special = R"(\^$.|?*+()[]{})";
    std::string out;
    for (char c : text) {
        if (special.find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// A format text as a pattern: literal text with each "{n}" standing for any non-empty run.
std::optional<std::regex> FormatPattern(const std::string& text) {
    static const std::regex slot(R"(\{[0-9]+\})");
    // A text without slots needs no pattern, since the set of texts matches it exactly.
    if (!std::regex_search(text, slot)) return std::nullopt;
    std::string pattern;
    auto begin = std::sregex_iterator(text.begin(), text.end(), slot);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // Copies the literal stretch between the previous slot and this one. "Hi {0}!" has its
        // slot at 3 with length 3, so "Hi " is copied, "(.+)" follows, last becomes 6 and the tail
        // adds "!", giving "Hi (.+)!".
        pattern += EscapeRegex(std::string_view(text).substr(last, static_cast<size_t>(it->position()) - last));
        pattern += "(.+)";
        last = static_cast<size_t>(it->position() + it->length());
    }
    pattern += EscapeRegex(std::string_view(text).substr(last));
    return std::regex(pattern);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

void Rebuild() {
    State& s = S();
    s.texts.clear();
    s.formats.clear();
    for (const auto& [key, entry] : s.entries)
        for (const std::string* text : {&entry.en, &entry.zh}) {
            // An entry without a Chinese text holds an empty string, which is nothing to match.
            if (text->empty()) continue;
            // Drawn texts are compared trimmed, so an entry's own leading or trailing spaces are too.
            for (const std::string& form : {*text, std::string(Trim(*text))}) {
                s.texts.insert(form);
                s.texts.insert(Text::ToUpperInvariant(form));
            }
            if (auto pattern = FormatPattern(*text)) s.formats.push_back(*pattern);
            // Upper-casing leaves "{0}" as it is, so the capital form has the same slots.
            if (auto upper = FormatPattern(Text::ToUpperInvariant(*text))) s.formats.push_back(*upper);
        }
}

bool HasLetters(std::string_view text) {
    // Bytes from 0x80 up belong to non-ASCII UTF-8 characters, so Chinese counts as letters, and
    // so does a sign such as "€". The unsigned type matters because isalpha is undefined for
    // negative values.
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

bool CoversWhole(std::string_view text) {
    const State& s = S();
    if (!HasLetters(text)) return true;
    if (s.texts.count(text)) return true;
    const std::string owned(text);
    // The pattern must match from end to end: "Hi Ann!" fits "Hi {0}!", but "Oh, Hi Ann!" does
    // not.
    for (const std::regex& format : s.formats)
        if (std::regex_match(owned, format)) return true;
    return false;
}

bool CoversLine(std::string_view line) {
    line = Trim(line);
    // The line is tried unsplit first, because a table text may itself contain a double space.
    if (CoversWhole(line)) return true;
    // Parts split at runs of two or more spaces.
    size_t start = 0;
    // For "Gold  12" the first cut is at 4, so "Gold" needs a table text; start then skips to 6,
    // and "12" passes because it has no letters. Skipping the whole run of spaces keeps longer
    // gaps from making blank parts.
    while (start < line.size()) {
        size_t cut = line.find("  ", start);
        if (cut == std::string_view::npos) cut = line.size();
        if (!CoversWhole(Trim(line.substr(start, cut - start)))) return false;
        start = cut;
        while (start < line.size() && line[start] == ' ') ++start;
    }
    return true;
}

// Merges a parsed table into the loaded texts; `file` names it in errors.
Status Merge(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object()) return Status::Fail(file + ": expected a JSON object of texts by key");
    // Entries gather here first, so an error anywhere in the table leaves the loaded texts
    // untouched.
    std::map<std::string, Entry, std::less<>> loaded;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_object()) return Status::Fail(file + ": \"" + key + "\": expected {\"en\": ..., \"zh\": ...}");
        Entry entry;
        for (const auto& [language, text] : value.items()) {
            if (!text.is_string())
                return Status::Fail(file + ": \"" + key + "." + language + "\": expected a string");
            // Other language codes must still hold strings, but their texts are dropped.
            if (language == "en") entry.en = text.get<std::string>();
            else if (language == "zh") entry.zh = text.get<std::string>();
        }
        if (entry.en.empty()) return Status::Fail(file + ": \"" + key + "\": needs an English text \"en\"");
        loaded[key] = std::move(entry);
    }
    // An entry is replaced as a whole: if a later table gives only "en" for a key, the earlier
    // "zh" is gone.
    for (auto& [key, entry] : loaded) S().entries[key] = std::move(entry);
    S().loadedFiles.insert(file);
    Rebuild();
    return Status::Ok();
}

}  // namespace

Status StringTable::Load(std::string_view resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Status::Fail(json.error());
    return Merge(*json, std::string(resourcePath));
}

Status StringTable::LoadText(std::string_view text, std::string_view file) {
    auto json = Json::Parse(text, file);
    if (!json) return Status::Fail(json.error());
    return Merge(*json, std::string(file));
}

bool StringTable::EnsureLoaded(std::string_view resourcePath) {
    // Names recorded by Load and LoadText count here too. A failed load records nothing, so the
    // next call tries again and logs again.
    if (S().loadedFiles.count(resourcePath)) return true;
    if (auto loaded = Load(resourcePath); !loaded) {
        Log::Error("Strings: {}", loaded.error());
        return false;
    }
    return true;
}

// The chosen language survives, while keys reported as missing are forgotten and can be logged
// anew.
void StringTable::Clear() {
    State& s = S();
    s.entries.clear();
    s.loadedFiles.clear();
    s.reportedMissing.clear();
    Rebuild();
}

void StringTable::SetLanguage(Language language) { S().language = language; }
Language StringTable::language() { return S().language; }
Language StringTable::other() { return S().language == Language::English ? Language::Chinese : Language::English; }

std::optional<Language> StringTable::ParseLanguage(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    // Only a separator may follow the two letters, so "zh-CN" passes and "eng" does not.
    if (text.size() > 2 && text[2] != '_' && text[2] != '-' && text[2] != '.') return std::nullopt;
    const std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))),
                           static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])))};
    if (code == "en") return Language::English;
    if (code == "zh") return Language::Chinese;
    return std::nullopt;
}

Language StringTable::LanguageFromLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first variable with a value decides, even for another language: LC_ALL=fr_FR gives
        // English although LANG may say zh_CN.
        return ParseLanguage(value).value_or(Language::English);
    }
    return Language::English;
}

bool StringTable::Has(std::string_view key) { return S().entries.find(key) != S().entries.end(); }

std::string StringTable::In(std::string_view key, Language language) {
    State& s = S();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        // insert reports true only when the key is new to the set, which limits the log to one
        // line per key.
        if (s.reportedMissing.insert(std::string(key)).second) Log::Error("Strings: no entry \"{}\"", key);
        return std::string(key);
    }
    if (language == Language::Chinese && !it->second.zh.empty()) return it->second.zh;
    return it->second.en;
}

std::string StringTable::Get(std::string_view key) { return In(key, S().language); }

std::string StringTable::Secondary(std::string_view key) {
    std::string primary = Get(key), secondary = In(key, other());
    // Equal texts come from a missing translation, a missing key or the same wording in both
    // languages; the empty result keeps Both from showing a text twice.
    return secondary == primary ? std::string() : secondary;
}

std::string StringTable::Both(std::string_view key, std::string_view separator) {
    std::string primary = Get(key), secondary = Secondary(key);
    return secondary.empty() ? primary : primary + std::string(separator) + secondary;
}

std::string StringTable::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    std::string text = Get(key);
    size_t index = 0;
    for (std::string_view arg : args) {
        std::string slot(1, '{');
        slot += std::to_string(index++);
        slot += '}';
        // Replaces each occurrence of the slot and resumes after the inserted text, so an argument
        // that contains its own slot, such as "{0}", cannot loop forever. Slots without an
        // argument stay in the text.
        for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + arg.size()))
            text.replace(at, slot.size(), arg);
    }
    return text;
}

bool StringTable::Covers(std::string_view text) {
    // Tried first so that a table text with its own line breaks matches as a whole.
    if (CoversWhole(Trim(text))) return true;
    size_t start = 0;
    // The bound includes size() so an empty last line is visited as well; it passes for having no
    // letters, and cut + 1 then ends the loop.
    while (start <= text.size()) {
        size_t cut = text.find('\n', start);
        if (cut == std::string_view::npos) cut = text.size();
        if (!CoversLine(text.substr(start, cut - start))) return false;
        start = cut + 1;
    }
    return true;
}

std::vector<std::string> StringTable::Keys() {
    std::vector<std::string> keys;
    // The map is ordered, so the keys come out sorted.
    for (const auto& [key, entry] : S().entries) keys.push_back(key);
    return keys;
}

}  // namespace Engine
