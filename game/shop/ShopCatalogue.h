#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CostType.h"
#include "platform/core/Result.h"

namespace Core::Data {

// The shop catalogue as a person edits it (assets/Data/Shop.json): four tabs in the player record's tab
// order, each with its elements in cell order. Pictures are named, not embedded; the content side turns
// this into the tab assets the shop controller works with.
struct ShopElementData {
    std::string name;
    std::string picture;  // sprite name in the shop's picture atlas
    std::string mainColor = "#ffffff";
    int cost = -1;
    bool defaultOpen = false;
    // Accessory elements (won on the runway) carry an id, a collectable and a rare-item picture.
    bool accessory = false;
    int elementID = -1;
    std::string collectable;
    std::string rareItemPicture;
};

struct ShopTabData {
    std::string tabName = "Name";
    CostType costType = CostType::withGem;
    int gridLayoutColoumCount = 4;
    bool useTakeOffElement = false;
    bool multiSelection = false;
    std::string background = "#17c2b3";  // the page's colour while the tab is open
    std::vector<ShopElementData> elements;
};

class ShopCatalogue {
public:
    static constexpr std::string_view AssetPath = "Data/Shop";
    static constexpr int TabCount = 4;
    static constexpr int MaxElementsPerTab = 100;

    std::vector<ShopTabData> tabs;

    // Every rule the shop relies on is checked here; the error names the file and the key.
    static Engine::Result<ShopCatalogue> Load(std::string_view path = AssetPath);
    static Engine::Result<ShopCatalogue> FromJson(const nlohmann::json& json, std::string_view context);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Core::Data
