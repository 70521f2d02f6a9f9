#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

enum class Language { English, Chinese };

// The player-facing texts by key, in English and Chinese: {"key": {"en": "...", "zh": "..."}} files under
// assets/. Several tables may be loaded (the game's, the SDK's); later keys replace earlier ones. Every text
// a screen draws comes from here, except the player's own data (names, numbers), which the Text or
// TextMesh marks with `fromData`.
class StringTable {
public:
    // Merges a table; the error names the file and the key.
    static Status Load(std::string_view resourcePath);
    // The same from a table's text; `file` names it in errors.
    static Status LoadText(std::string_view text, std::string_view file);
    // Loads the table once per process; later calls only answer whether it loaded.
    static bool EnsureLoaded(std::string_view resourcePath);
    static void Clear();

    static void SetLanguage(Language language);
    static Language language();
    static Language other();
    // "en" / "zh" (also "en_GB.UTF-8", "zh-CN" and the like); nothing for anything else.
    static std::optional<Language> ParseLanguage(std::string_view text);
    // The system language from LC_ALL, LC_MESSAGES, LANG (the first set), English when none is Chinese.
    static Language LanguageFromLocale();

    static bool Has(std::string_view key);
    // The text in the current language (English when the entry has no text in it). A missing key logs an
    // error once and shows the key, so the gap is seen rather than hidden.
    static std::string Get(std::string_view key);
    static std::string In(std::string_view key, Language language);
    // The text in the language that is not the current one: the smaller line under a bilingual title.
    static std::string Secondary(std::string_view key);
    // The current language's text over the other's when they differ, joined by `separator`.
    static std::string Both(std::string_view key, std::string_view separator = "\n");
    // Get with "{0}", "{1}", ... replaced by the arguments.
    static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);

    // Whether a drawn text is made of table texts: whole, or line by line with parts split at runs of two
    // or more spaces, where each part is a table text (any language, also upper-cased), a filled-in format
    // text, or has no letters at all (numbers, signs).
    static bool Covers(std::string_view text);
    static std::vector<std::string> Keys();
};

}  // namespace Engine
