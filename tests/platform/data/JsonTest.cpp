/*
 * Exercises the Json helpers: reading typed fields with defaults, parsing with positioned errors
 * and a nesting limit, and dumping. For the read tests, MapOutfit parses text and hands the
 * document to ReadOutfit, which fills an Outfit and passes ReadAccessory along for the nested
 * records. Problems gather in a JsonErrors object owned by the test, which then inspects both the
 * messages and the fields that should have kept their defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace Engine {
namespace {

struct Accessory {
    std::string color = "none";
    int sparkle = 1;
};

// The members start with recognisable values, so a test can tell a field that was left alone from
// one that was read.
struct Outfit {
    std::string name = "plain";
    int price = 10;
    float shine = 0.5f;
    double weight = 1.0;
    bool rare = false;
    std::vector<std::string> tags{"default"};
    std::vector<int> scores;
    Accessory hat;
    std::vector<Accessory> extras;
};

// Matches the callback shape that Json::Read takes for a nested record; ReadOutfit uses it both
// for the single hat and for each element of extras.
void ReadAccessory(const nlohmann::json& obj, Accessory& a, JsonErrors& errors) {
    Json::Read(obj, "color", a.color, errors);
    Json::Read(obj, "sparkle", a.sparkle, errors);
}

void ReadOutfit(const nlohmann::json& obj, Outfit& o, JsonErrors& errors) {
    Json::Read(obj, "name", o.name, errors);
    Json::Read(obj, "price", o.price, errors);
    Json::Read(obj, "shine", o.shine, errors);
    Json::Read(obj, "weight", o.weight, errors);
    Json::Read(obj, "rare", o.rare, errors);
    Json::Read(obj, "tags", o.tags, errors);
    Json::Read(obj, "scores", o.scores, errors);
    Json::Read(obj, "hat", o.hat, errors, ReadAccessory);
    Json::Read(obj, "extras", o.extras, errors, ReadAccessory);
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. If parsing fails, the
// test is marked as failed and the caller gets an Outfit with its defaults.
Outfit MapOutfit(std::string_view text, JsonErrors& errors) {
    auto doc = Json::Parse(text, errors.Context());
    EXPECT_TRUE(doc.ok()) << doc.error();
    Outfit outfit;
    if (doc) ReadOutfit(*doc, outfit, errors);
    return outfit;
}

TEST(JsonRead, MapsPresentKeysKeepsDefaultsAndIgnoresUnknownKeys) {
    JsonErrors errors("outfits/red.json");
    // Numbers convert when no value is lost: the integer 2 is accepted for a float and 4.0 for an
    // int. The empty object in extras still yields an element, made up of defaults.
    Outfit o = MapOutfit(R"({"name": "Red Gala", "price": 250, "shine": 2, "rare": true,
                              "scores": [3, 4.0], "hat": {"color": "gold"},
                              "extras": [{"sparkle": 7}, {}], "designer": "unknown", "weight": null})",
                         errors);
    EXPECT_FALSE(errors.Any()) << errors.Text();
    EXPECT_EQ(o.name, "Red Gala");
    EXPECT_EQ(o.price, 250);
    EXPECT_FLOAT_EQ(o.shine, 2.0f);
    EXPECT_TRUE(o.rare);
    EXPECT_EQ(o.scores, (std::vector<int>{3, 4}));
    EXPECT_EQ(o.hat.color, "gold");
    EXPECT_EQ(o.hat.sparkle, 1);  // missing inside the nested record
    ASSERT_EQ(o.extras.size(), 2u);
    EXPECT_EQ(o.extras[0].sparkle, 7);
    EXPECT_EQ(o.extras[0].color, "none");
    EXPECT_EQ(o.extras[1].sparkle, 1);
    // Missing, and null, keep the defaults.
    EXPECT_DOUBLE_EQ(o.weight, 1.0);
    EXPECT_EQ(o.tags, std::vector<std::string>{"default"});
}

TEST(JsonRead, TypeErrorNamesKeyPathAndContextAndKeepsDefault) {
    struct Case {
        const char* text;
        const char* keyInMessage;
    };
    // Each text holds one bad value. 3.5 has a fraction, 3000000000 is beyond the int maximum of
    // 2147483647, and 1e300 fits a double but not a float, whose maximum is about 3.4e38. Nested
    // failures must be reported with their full path, such as 'extras[1].sparkle'.
    const Case cases[] = {
        {R"({"price": "ten"})", "key 'price'"},
        {R"({"price": 3.5})", "key 'price'"},
        {R"({"price": 3000000000})", "key 'price'"},
        {R"({"price": -3000000000})", "key 'price'"},
        {R"({"shine": 1e300})", "key 'shine'"},
        {R"({"name": 5})", "key 'name'"},
        {R"({"rare": 1})", "key 'rare'"},
        {R"({"weight": "heavy"})", "key 'weight'"},
        {R"({"tags": "solo"})", "key 'tags'"},
        {R"({"tags": ["a", 2]})", "key 'tags[1]'"},
        {R"({"hat": "gold"})", "key 'hat'"},
        {R"({"hat": {"color": 5}})", "key 'hat.color'"},
        {R"({"extras": [{}, {"sparkle": "lots"}]})", "key 'extras[1].sparkle'"},
        {R"({"extras": [{}, 4]})", "key 'extras[1]'"},
    };
    const Outfit defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JsonErrors errors("outfits/red.json");
        Outfit o = MapOutfit(c.text, errors);
        // Exactly one message is expected, so a failure inside a nested record must not be
        // reported again for the record around it.
        ASSERT_EQ(errors.Messages().size(), 1u) << errors.Text();
        const std::string& message = errors.Messages()[0];
        EXPECT_NE(message.find("outfits/red.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.keyInMessage), std::string::npos) << message;
        EXPECT_EQ(o.price, defaults.price);
        EXPECT_EQ(o.name, defaults.name);
        EXPECT_FLOAT_EQ(o.shine, defaults.shine);
        EXPECT_EQ(o.rare, defaults.rare);
        // For ["a", 2] this means the valid "a" must not be kept either: one bad element leaves
        // the whole default list in place.
        EXPECT_EQ(o.tags, defaults.tags);
        EXPECT_EQ(o.hat.color, defaults.hat.color);
    }
}

TEST(JsonRead, ReadingFromANonObjectIsAnError) {
    JsonErrors errors;
    int price = 10;
    // The value read from is an array, so there is no key to look up; the call must return false
    // and leave price untouched.
    EXPECT_FALSE(Json::Read(nlohmann::json::array({1, 2}), "price", price, errors));
    EXPECT_EQ(price, 10);
    ASSERT_TRUE(errors.Any());
    EXPECT_NE(errors.Text().find("key 'price'"), std::string::npos) << errors.Text();
}

TEST(JsonParse, ReportsContextAndPositionWithoutThrowing) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7"},
        {"{\"a\": 1} trailing", "line 1, column 12"},
        {"[1, 2", "line 1, column 6"},
        {"\"\xff\"", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as a failure whose text lacks the file prefix, so if Parse threw and assigned
        // nothing, the prefix check below would fail as well.
        Result<nlohmann::json> parsed = Result<nlohmann::json>::Fail("not run");
        EXPECT_NO_THROW(parsed = Json::Parse(c.text, "levels/one.json"));
        ASSERT_FALSE(parsed.ok());
        // rfind with position 0 can match at the start alone, which makes this a prefix test.
        EXPECT_EQ(parsed.error().rfind("levels/one.json: ", 0), 0u) << parsed.error();
        EXPECT_NE(parsed.error().find(c.fragment), std::string::npos) << parsed.error();
        // The JSON library starts its own exception texts with "[json.exception."; that tag must
        // not reach the caller.
        EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos) << parsed.error();
    }
}

TEST(JsonParse, RefusesAbsurdNestingInsteadOfOverflowingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto parsed = Json::Parse(deep, "deep.json");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("deep.json"), std::string::npos);

    // Exactly MaxDepth levels must still parse; tooDeep below has one more.
    const std::string fine = std::string(Json::MaxDepth, '[') + std::string(Json::MaxDepth, ']');
    EXPECT_TRUE(Json::Parse(fine).ok());

    // Brackets inside strings do not count, and an escaped quote does not end one: the deep part after such
    // a string is still refused, and a string full of brackets is no nesting.
    const std::string tooDeep = std::string(Json::MaxDepth + 1, '[') + std::string(Json::MaxDepth + 1, ']');
    // The strings end in an escaped quote, in an escaped backslash before the real closing quote,
    // and in plain brackets. A scanner that misjudged where one ends would take the deep part for
    // string content and miss it.
    for (const std::string& before : {std::string(R"("a\"")"), std::string(R"("\\")"), std::string(R"("[{")")}) {
        auto refused = Json::Parse("[" + before + ", " + tooDeep + "]");
        EXPECT_FALSE(refused.ok()) << before;
        if (!refused.ok()) {
            EXPECT_NE(refused.error().find("nested deeper"), std::string::npos) << refused.error();
        }
    }
    EXPECT_TRUE(Json::Parse(R"(["[[[[[[[[", "}}}]]]", {"a\"": "[{"}])").ok());
}

TEST(JsonDump, IsCompactAndSurvivesInvalidUtf8) {
    auto parsed = Json::Parse(R"({ "b": [true, null, 1.5], "a": "x" })");
    ASSERT_TRUE(parsed.ok());
    // The keys come out sorted because nlohmann::json keeps objects in a std::map by default, so
    // "a" precedes "b" whatever the input order.
    EXPECT_EQ(Json::Dump(*parsed), R"({"a":"x","b":[true,null,1.5]})");

    // A lone 0xe9 byte is not valid UTF-8, and the library's dump throws on it in its default
    // strict mode. Json::Dump must instead return text that parses again.
    nlohmann::json bad = {{"name", std::string("caf\xe9")}};
    std::string text;
    EXPECT_NO_THROW(text = Json::Dump(bad));
    EXPECT_TRUE(Json::Parse(text).ok()) << text;
}

}  // namespace
}  // namespace Engine
