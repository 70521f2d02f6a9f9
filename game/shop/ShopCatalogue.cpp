/*
 * Turns the shop's JSON into a ShopCatalogue and back. Load fetches and parses the asset, FromJson
 * reads tabs and elements through ReadTab and ReadElement, and CheckRules then tests what spans
 * several elements. Problems are gathered in one JsonErrors object, so a single failure can report
 * several mistakes. ToJson writes the same keys, and writes an accessory's keys for accessories
 * alone, because reading tells the two kinds apart by them.
 */
#include "game/shop/ShopCatalogue.h"

#include <array>

#include "platform/data/Json.h"
#include "platform/data/Resources.h"

namespace Core::Data {

namespace {

// ReadTab compares the JSON text with ToString of these entries, so a cost type that is not listed
// here is reported as unknown.
constexpr std::array<CostType, 3> CostTypes{CostType::withGem, CostType::withRewarded, CostType::inGame};

void ReadElement(const nlohmann::json& json, ShopElementData& element, Engine::JsonErrors& errors) {
    Engine::Json::Read(json, "name", element.name, errors);
    Engine::Json::Read(json, "picture", element.picture, errors);
    Engine::Json::Read(json, "mainColor", element.mainColor, errors);
    Engine::Json::Read(json, "cost", element.cost, errors);
    Engine::Json::Read(json, "defaultOpen", element.defaultOpen, errors);
    // Reading an elementID is what makes an element an accessory; the JSON has no separate flag
    // for it.
    element.accessory = Engine::Json::Read(json, "elementID", element.elementID, errors);
    Engine::Json::Read(json, "collectable", element.collectable, errors);
    Engine::Json::Read(json, "rareItemPicture", element.rareItemPicture, errors);
    if (element.accessory && element.collectable.empty())
        errors.Add("collectable", "an accessory element needs the collectable its gift box shows");
}

void ReadTab(const nlohmann::json& json, ShopTabData& tab, Engine::JsonErrors& errors) {
    Engine::Json::Read(json, "tabName", tab.tabName, errors);
    std::string costType;
    if (Engine::Json::Read(json, "costType", costType, errors)) {
        bool known = false;
        for (CostType type : CostTypes)
            if (ToString(type) == costType) {
                tab.costType = type;
                known = true;
            }
        // On an unknown name the tab keeps its default cost type, but the error makes FromJson
        // fail, so that default does not reach the shop.
        if (!known) errors.Add("costType", "'" + costType + "' is not withGem, withRewarded or inGame");
    }
    Engine::Json::Read(json, "gridLayoutColoumCount", tab.gridLayoutColoumCount, errors);
    if (tab.gridLayoutColoumCount < 1) errors.Add("gridLayoutColoumCount", "must be at least 1");
    Engine::Json::Read(json, "useTakeOffElement", tab.useTakeOffElement, errors);
    Engine::Json::Read(json, "multiSelection", tab.multiSelection, errors);
    Engine::Json::Read(json, "background", tab.background, errors);
    if (!Engine::Json::Read(json, "elements", tab.elements, errors, ReadElement))
        errors.Add("elements", "missing; expected the tab's elements");
}

// The rules between tabs and elements: ids, sizes and where a take-off cell may stand.
void CheckRules(const std::vector<ShopTabData>& tabs, Engine::JsonErrors& errors) {
    if (tabs.size() != ShopCatalogue::TabCount) {
        errors.Add("tabs", std::to_string(tabs.size()) + " tabs, expected exactly " +
                               std::to_string(ShopCatalogue::TabCount));
        // With a wrong number of tabs the positions are in doubt, and the id checks below would
        // add misleading errors.
        return;
    }
    for (size_t t = 0; t < tabs.size(); ++t) {
        const ShopTabData& tab = tabs[t];
        const std::string key = "tabs[" + std::to_string(t) + "]";
        // Past 100 elements the ids would run into the next tab: tab 1, index 100 gives 200, which
        // is also tab 2, index 0.
        if (tab.elements.size() > ShopCatalogue::MaxElementsPerTab)
            errors.Add(key + ".elements", std::to_string(tab.elements.size()) +
                                              " elements; a tab holds at most 100 (ids are tab * 100 + index)");
        // On tab 0 the take-off cell's id (-100 * 0) would be element 0's.
        if (t == 0 && tab.useTakeOffElement)
            errors.Add(key + ".useTakeOffElement", "tab 0 cannot have a take-off cell");
        for (size_t i = 0; i < tab.elements.size(); ++i) {
            const ShopElementData& element = tab.elements[i];
            // Tab 2, index 7 gives 207. Moving an accessory within its tab therefore means
            // changing its elementID as well.
            const int expected = static_cast<int>(t * 100 + i);
            // Plain elements carry no id in the JSON; their place in the list decides it.
            if (element.accessory && element.elementID != expected)
                errors.Add(key + ".elements[" + std::to_string(i) + "].elementID",
                           std::to_string(element.elementID) + ", expected " + std::to_string(expected) +
                               " (tab * 100 + index)");
        }
        if (tab.costType == CostType::inGame) {
            // The first element not owned from the start is the first one a gift box offers.
            for (size_t i = 0; i < tab.elements.size(); ++i) {
                // Elements owned from the start are passed over, so they may be plain ones without
                // an elementID.
                if (tab.elements[i].defaultOpen) continue;
                if (!tab.elements[i].accessory)
                    errors.Add(key + ".elements[" + std::to_string(i) + "]",
                               "the first free element of an inGame tab must be an accessory (with an "
                               "elementID)");
                break;
            }
        }
    }
}

}  // namespace

// The context goes in front of the errors; Load passes the asset's path, so a message leads back
// to its source.
Engine::Result<ShopCatalogue> ShopCatalogue::FromJson(const nlohmann::json& json, std::string_view context) {
    using R = Engine::Result<ShopCatalogue>;
    Engine::JsonErrors errors{std::string(context)};
    if (!json.is_object()) return R::Fail(std::string(context) + ": expected a JSON object with \"tabs\"");
    ShopCatalogue catalogue;
    // The rules between tabs run only after a read without errors, so they do not judge values
    // that failed to load.
    if (!Engine::Json::Read(json, "tabs", catalogue.tabs, errors, ReadTab))
        errors.Add("tabs", "missing; expected the four shop tabs");
    else if (!errors.Any())
        CheckRules(catalogue.tabs, errors);
    if (errors.Any()) return R::Fail(errors.Text());
    return R::Ok(std::move(catalogue));
}

Engine::Result<ShopCatalogue> ShopCatalogue::Load(std::string_view path) {
    using R = Engine::Result<ShopCatalogue>;
    // Each of the three stages can fail, and the first failure is returned as it is; no partly
    // filled catalogue comes back.
    auto asset = Engine::Resources::Load(path);
    if (!asset) return R::Fail(asset.error());
    auto json = Engine::Json::Parse(asset->text, asset->path.string());
    if (!json) return R::Fail(json.error());
    return FromJson(*json, asset->path.string());
}

// ordered_json keeps keys in the order they are added, where plain nlohmann::json would sort them
// by name. The output therefore follows the order below, which suits a file edited by hand.
nlohmann::ordered_json ShopCatalogue::ToJson() const {
    nlohmann::ordered_json out;
    nlohmann::ordered_json tabList = nlohmann::ordered_json::array();
    for (const ShopTabData& tab : tabs) {
        nlohmann::ordered_json t;
        t["tabName"] = tab.tabName;
        t["costType"] = ToString(tab.costType);
        t["gridLayoutColoumCount"] = tab.gridLayoutColoumCount;
        t["useTakeOffElement"] = tab.useTakeOffElement;
        t["multiSelection"] = tab.multiSelection;
        t["background"] = tab.background;
        nlohmann::ordered_json elements = nlohmann::ordered_json::array();
        for (const ShopElementData& element : tab.elements) {
            nlohmann::ordered_json e;
            e["name"] = element.name;
            e["picture"] = element.picture;
            e["mainColor"] = element.mainColor;
            e["cost"] = element.cost;
            e["defaultOpen"] = element.defaultOpen;
            // Writing elementID: -1 for a plain element would turn it into an accessory when the
            // file is read again.
            if (element.accessory) {
                e["elementID"] = element.elementID;
                e["collectable"] = element.collectable;
                e["rareItemPicture"] = element.rareItemPicture;
            }
            elements.push_back(std::move(e));
        }
        t["elements"] = std::move(elements);
        tabList.push_back(std::move(t));
    }
    out["tabs"] = std::move(tabList);
    return out;
}

}  // namespace Core::Data
