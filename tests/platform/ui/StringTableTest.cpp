/*
 * Checks how StringTable loads JSON tables, looks texts up in two languages, recognises texts made
 * from its entries and parses language codes. The table, the current language and the resource
 * root are static state, so the fixture resets them around each test. Table writes a JSON file
 * into a temporary directory and loads it through Resources.
 */
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

#include "platform/data/Resources.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

class StringTableTest : public ::testing::Test {
protected:
    DataTesting::TempDir dir;
    void SetUp() override {
        Resources::SetRoot(dir.Path());
        StringTable::Clear();
        StringTable::SetLanguage(Language::English);
    }
    // Runs before dir is destroyed, so the resource root does not keep pointing at this test's
    // directory.
    void TearDown() override {
        StringTable::Clear();
        StringTable::SetLanguage(Language::English);
        Resources::SetRoot(Resources::DefaultRoot());
    }
    // The name passed to Load has no extension, yet it has to match the file written here.
    void Table(const std::string& json) {
        DataTesting::WriteFile(dir / "Strings.json", json);
        ASSERT_TRUE(StringTable::Load("Strings").ok());
    }
};

TEST_F(StringTableTest, LooksUpByLanguageWithBilingualForms) {
    Table(R"({"won": {"en": "YOU WIN!", "zh": "你赢了!"}, "ok": {"en": "OK"},
              "bonus": {"en": "+{0} GEMS", "zh": "+{0} 钻石"}})");
    EXPECT_EQ(StringTable::Get("won"), "YOU WIN!");
    EXPECT_EQ(StringTable::Secondary("won"), "你赢了!");
    EXPECT_EQ(StringTable::Both("won", "  "), "YOU WIN!  你赢了!");
    EXPECT_EQ(StringTable::Format("bonus", {"25"}), "+25 GEMS");
    EXPECT_EQ(StringTable::Both("ok"), "OK");  // no second language: one line
    StringTable::SetLanguage(Language::Chinese);
    // The current language comes first, so the order turns round, and the separator defaults to a
    // line break.
    EXPECT_EQ(StringTable::Both("won"), "你赢了!\nYOU WIN!");
    EXPECT_EQ(StringTable::Get("ok"), "OK");  // falls back to English
    EXPECT_EQ(StringTable::Format("bonus", {"7"}), "+7 钻石");
    // A missing key shows itself, so the gap is seen.
    EXPECT_EQ(StringTable::Get("nope"), "nope");
}

TEST_F(StringTableTest, CoversTextsMadeOfEntries) {
    Table(R"({"won": {"en": "You win!", "zh": "你赢了!"}, "bonus": {"en": "+{0} GEMS"},
              "chapter": {"en": "CHAPTER {0} · {1}"}, "city": {"en": "ROME"}, "padded": {"en": " GO! "},
              "indented": {"en": "    Beside a check box"}})");
    const struct {
        const char* text;
        bool covered;
    } cases[] = {
        {"You win!", true},         {"YOU WIN!", true},        {"你赢了!", true},
        {"You win!\n你赢了!", true}, {"You win!  你赢了!", true}, {"+125 GEMS", true},
        {"CHAPTER 3 · ROME", true}, {"1250", true},            {"+25 %", true},
        {"You lose", false},        {"You win! Hi", false},    {"GEMS", false},
        {"You win!\nHello", false}, {" GO! ", true}, {"    Beside a check box", true},
        {"Beside a check box", true}, {"Beside a check", false},
    };
    // The whole text has to be accounted for, ignoring case. "CHAPTER 3 · ROME" passes because a
    // placeholder may hold a number or another entry, while "GEMS" lacks the rest of its pattern.
    // Plain numbers need no entry, and an entry's leading spaces may be missing.
    for (const auto& c : cases) EXPECT_EQ(StringTable::Covers(c.text), c.covered) << c.text;
}

TEST_F(StringTableTest, RefusesMalformedTablesNamingTheKey) {
    // Entry "b" has no English text, which a table must give; "a" is valid and comes first, to
    // show that it is dropped too.
    DataTesting::WriteFile(dir / "Bad.json", R"({"a": {"en": "A"}, "b": {"zh": "乙"}})");
    auto loaded = StringTable::Load("Bad");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("\"b\""), std::string::npos) << loaded.error();
    EXPECT_FALSE(StringTable::Has("a"));  // nothing of a bad table is kept
    // From text, the same rules, errors naming the given file.
    for (const char* text : {R"({"a": {"en": "A"}, "b": {"zh": "乙"}})", R"({"a": {"en": 3}})", "[1]", "{\"a\":"}) {
        // The four texts fail in different ways: no English, a value that is not a string, a root
        // that is not an object, and JSON that breaks off.
        auto fromText = StringTable::LoadText(text, "Mine.json");
        ASSERT_FALSE(fromText.ok()) << text;
        EXPECT_NE(fromText.error().find("Mine.json"), std::string::npos) << fromText.error();
    }
    EXPECT_TRUE(StringTable::Keys().empty());
    ASSERT_TRUE(StringTable::LoadText(R"({"a": {"en": "A", "zh": "甲"}})", "Mine.json").ok());
    EXPECT_EQ(StringTable::In("a", Language::Chinese), "甲");
}

// The part before "_" or "-" decides, in either case, and has to match in full: "zhx" is not
// Chinese. Unknown codes give nullopt rather than a default language.
TEST_F(StringTableTest, ParsesLanguageCodes) {
    EXPECT_EQ(StringTable::ParseLanguage("zh_CN.UTF-8"), Language::Chinese);
    EXPECT_EQ(StringTable::ParseLanguage("en"), Language::English);
    EXPECT_EQ(StringTable::ParseLanguage("EN-gb"), Language::English);
    EXPECT_EQ(StringTable::ParseLanguage("de_DE"), std::nullopt);
    EXPECT_EQ(StringTable::ParseLanguage("zhx"), std::nullopt);
    EXPECT_EQ(StringTable::ParseLanguage("C"), std::nullopt);
}

}  // namespace
}  // namespace Engine
