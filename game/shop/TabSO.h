#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CostType.h"
#include "platform/core/MathUtil.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Core::Models {

// One shop element: a cell of a tab's grid. The owned and reserved flags are run-time only; the shop
// controller rebuilds them from the player record at start-up.
class TabElementSO {
public:
    TabElementSO() = default;
    TabElementSO(const TabElementSO&) = default;
    TabElementSO& operator=(const TabElementSO&) = default;
    virtual ~TabElementSO() = default;

    std::string name;  // the asset's name, for the log
    Engine::SpritePtr sprite;
    Engine::Color mainColor = Engine::Color::White();
    Engine::SpritePtr lockSprite;
    int cost = -1;  // not used: tab prices live in the player record
    bool defaultOpen = false;

    void SetOpened(bool value) { opened = value; }
    bool IsOpened() const { return opened; }
    void SetWaitForARewardedAd(bool value) { waitForARewardedAd = value; }
    bool MustWaitForARewardedAd() const { return waitForARewardedAd; }

private:
    bool opened = false;
    bool waitForARewardedAd = false;
};

// An element that can also be won on the runway: what the gift box shows and the rare item offer's picture.
class AccessoryTabElementSO : public TabElementSO {
public:
    int elementID = 0;  // tab index * 100 + index in the tab
    Engine::Template collectableAccessoryPrefab;
    Engine::SpritePtr rareItemFoundUISprite;
};

// One shop tab: its look, how its elements are obtained and its elements in cell order.
class TabSO {
public:
    std::string tabName = "Name";
    Engine::Template tabElementPrefab;
    Engine::Template tabElementContainerPrefab;
    std::vector<std::shared_ptr<TabElementSO>> tabElements;
    Engine::SpritePtr background;
    Engine::SpritePtr topButtonActiveSprite;
    Engine::SpritePtr topButtonInactiveSprite;
    CostType costType = CostType::withGem;
    int gridLayoutColoumCount = 4;
    bool useTakeOffElement = false;
    Engine::Template customTakeOffTabElement;
    bool multiSelection = false;
};

using TabList = std::vector<std::shared_ptr<TabSO>>;

// Element ids: tab index * 100 + index in the tab; a tab's take-off cell is -100 * tab.
constexpr int ElementsPerTab = 100;
constexpr int ElementId(int tabIndex, int index) {
    return tabIndex * ElementsPerTab + index;
}
constexpr int TakeOffId(int tabIndex) {
    return -ElementsPerTab * tabIndex;
}

}  // namespace Core::Models
