/*
 * Checks the shop's tab catalogue as plain data, with no game scene running. The shipped catalogue
 * must load in the expected shape, copies of it with one rule broken must be refused, and freshly
 * built records must carry their defaults. Loading and parsing both hand back a result that is
 * tested with ok() before its value is used; on failure error() holds the text. The broken copies
 * come from the shipped catalogue written back to JSON, so a refusal can be traced to the single
 * change made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/Level.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/TabSO.h"

namespace {

using Core::Data::ShopCatalogue;

// The trip through dump() and parse() gives the mutations a plain nlohmann::json to edit. A failed
// load is reported but does not stop the test; the caller then gets a null value.
nlohmann::json Shipped() {
    auto loaded = ShopCatalogue::Load();
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded ? nlohmann::json::parse(loaded->ToJson().dump()) : nlohmann::json();
}

TEST(ShopCatalogueTest, TheShippedCatalogueHasItsFourTabs) {
    auto loaded = ShopCatalogue::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const auto& tabs = loaded->tabs;
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0].costType, CostType::withGem);
    EXPECT_FALSE(tabs[0].multiSelection);
    EXPECT_GE(tabs[0].elements.size(), 8u);
    EXPECT_TRUE(tabs[0].elements[0].defaultOpen);
    EXPECT_EQ(tabs[1].costType, CostType::inGame);
    EXPECT_TRUE(tabs[1].multiSelection);
    EXPECT_TRUE(tabs[1].useTakeOffElement);
    EXPECT_GE(tabs[1].elements.size(), 8u);
    for (size_t i = 0; i < tabs[1].elements.size(); ++i) {
        EXPECT_TRUE(tabs[1].elements[i].accessory);
        // An accessory's id is its tab times 100 plus its position, so element 3 of tab 1 must
        // carry 103.
        EXPECT_EQ(tabs[1].elements[i].elementID, static_cast<int>(100 + i));
    }
    // The record prices tabs 2 and 3 at -1: they are not sold for gems.
    EXPECT_NE(tabs[2].costType, CostType::withGem);
    EXPECT_NE(tabs[3].costType, CostType::withGem);
}

TEST(ShopCatalogueTest, EachBrokenRuleFailsNamingTheKey) {
    struct Case {
        const char* name;
        void (*mutate)(nlohmann::json&);
        const char* key;
    };
    const Case cases[] = {
        {"three tabs", [](nlohmann::json& j) { j["tabs"].erase(3); }, "key 'tabs'"},
        {"accessory id", [](nlohmann::json& j) { j["tabs"][1]["elements"][3]["elementID"] = 104; },
         "tabs[1].elements[3].elementID"},
        {"101 elements",
         [](nlohmann::json& j) {
             // Fills the tab with copies of its first element up to 101. Position 100 in tab 2
             // would give id 300, which is already the first id of tab 3.
             auto& e = j["tabs"][2]["elements"];
             while (e.size() < 101) e.push_back(e[0]);
         },
         "tabs[2].elements"},
        {"take-off on tab 0", [](nlohmann::json& j) { j["tabs"][0]["useTakeOffElement"] = true; },
         "tabs[0].useTakeOffElement"},
        {"plain first free in-game element",
         [](nlohmann::json& j) {
             // Without an elementID the entry is no accessory, and it is not open by default
             // either. The last check of this test makes the same removal but sets defaultOpen,
             // and that version is accepted.
             auto& e = j["tabs"][1]["elements"][0];
             e.erase("elementID");
         },
         "tabs[1].elements[0]"},
        {"unknown cost type", [](nlohmann::json& j) { j["tabs"][2]["costType"] = "withCoins"; }, "costType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one mutation from leaking into the next.
        nlohmann::json json = Shipped();
        c.mutate(json);
        auto loaded = ShopCatalogue::FromJson(json, "Data/Shop.json");
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().find("Data/Shop.json"), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.key), std::string::npos) << loaded.error();
    }
    // A default-open first element may stand before the first accessory of an in-game tab.
    nlohmann::json json = Shipped();
    json["tabs"][1]["elements"][0].erase("elementID");
    json["tabs"][1]["elements"][0]["defaultOpen"] = true;
    EXPECT_TRUE(ShopCatalogue::FromJson(json, "Data/Shop.json").ok());
}

TEST(ShopCatalogueTest, RecordDefaultsAndIds) {
    const Core::Models::TabSO tab;
    EXPECT_EQ(tab.tabName, "Name");
    EXPECT_EQ(tab.gridLayoutColoumCount, 4);
    EXPECT_EQ(tab.costType, CostType::withGem);
    EXPECT_FALSE(tab.useTakeOffElement);
    EXPECT_FALSE(tab.multiSelection);
    const Core::Models::TabElementSO element;
    EXPECT_EQ(element.cost, -1);
    EXPECT_FALSE(element.IsOpened());
    EXPECT_FALSE(element.MustWaitForARewardedAd());
    EXPECT_EQ(element.mainColor.r, 1.0f);
    EXPECT_EQ(element.mainColor.a, 1.0f);
    // The take-off id is the negated first id of the tab: tab 1 starts at 100, so its take-off
    // cell is -100.
    EXPECT_EQ(Core::Models::ElementId(1, 3), 103);
    EXPECT_EQ(Core::Models::TakeOffId(1), -100);
}

TEST(LevelRecordTest, TextFormListsThePens) {
    // Pens are written in the order they are stored, not sorted, and the heading stays even when
    // there are none.
    EXPECT_EQ((Core::Models::Level{7, {3, 1}}).ToString(), "Level 7:\nPENS\nPen 3\nPen 1\n");
    EXPECT_EQ((Core::Models::Level{2, {}}).ToString(), "Level 2:\nPENS\n");
}

}  // namespace
