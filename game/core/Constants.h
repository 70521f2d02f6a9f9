#pragma once

#include <array>
#include <string_view>

// Development switches, start values of a new player record, shop tab prices and a few preference keys.
class Constants {
public:
    Constants() = delete;

    // Development switches: off in the shipped game, set once at start (the --debug flag) before any scene.
    static inline bool IsDebug = false;
    static inline bool IsPrintsOn = false;
    static inline bool IsTestingConcept = false;  // with IsDebug: the concept-unlock test set

    static constexpr int InitialLevelId = 1;
    static constexpr int InitialFinishedLevelCountId = 0;
    static constexpr int BaseWinReward = 100;

    static constexpr std::string_view AppInstallTimeStampKey = "appInstallTimeStamp";
    static constexpr std::string_view IsInitialAppStartSentKey = "isInitialAppStartSent";

    static constexpr int InitialGem = 0;
    static constexpr int tabCount = 4;
    // By shop tab index; -1: the tab has no gem price.
    static constexpr std::array<int, tabCount> InitialTabCosts{500, 1000, -1, -1};
    static constexpr std::array<int, tabCount> TabCostInc{750, 1000, -1, -1};

    static constexpr std::string_view ShouldShowShopInstrucionUIKey = "ShouldShowShopInstrucionUI";
    static constexpr std::string_view giftboxTag = "giftBox";
    // The shop's stage stands off the runway, out of sight but inside the podium's view: it is on a layer of
    // its own that the main camera draws only while the shop is open.
    static constexpr int ShopStageLayer = 8;

    // Sets the three switches together and says so in the log, so a development build is never mistaken
    // for the shipped one.
    static void SetDevelopmentSwitches(bool isDebug, bool isPrintsOn, bool isTestingConcept);
};
