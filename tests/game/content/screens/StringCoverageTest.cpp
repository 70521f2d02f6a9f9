#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "platform/core/World.h"
#include "platform/render/TextMesh.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "sdk/core/StartupScenes.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/prompts/AppTrackingTransparencyUi.h"
#include "sdk/prompts/CrossPromoInterstitialUi.h"
#include "sdk/prompts/GdprUi.h"
#include "sdk/prompts/ReviewUi.h"
#include "sdk/prompts/ToastUi.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Engine::Language;
using Engine::StringTable;
using Network = Engine::Services::LocalMediationNetwork;

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name;
    for (const Engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The ad network's debugger is a developer's screen (it opens only with --debug): its lines are diagnostics
// built from unit ids, keys and settings, and stay in English like the debuggers of real networks.
bool InDeveloperScreen(const Engine::GameObject& object) {
    return PathOf(object).rfind(Network::DebuggerPath, 0) == 0;
}

bool IsText(const std::string& drawn, const std::string& wording) {
    return !wording.empty() && (drawn == wording || drawn == Engine::Text::ToUpperInvariant(wording));
}

// The entries' English wordings (as they stand and upper-cased) by key, for the entries that have a Chinese
// one too: under a Chinese interface such a text is a literal that bypassed the table, or a lookup pinned to
// English.
std::map<std::string, std::string> EnglishOnlyWordings() {
    std::map<std::string, std::string> wordings;
    for (const std::string& key : StringTable::Keys()) {
        const std::string en = StringTable::In(key, Language::English),
                          zh = StringTable::In(key, Language::Chinese);
        if (zh == en) continue;
        for (const std::string& form : {en, Engine::Text::ToUpperInvariant(en)})
            if (!IsText(form, zh)) wordings.emplace(form, key);
    }
    return wordings;
}

template <typename Label>
bool DrawsUnder(const Engine::Transform& root, const std::string& wording) {
    for (const Label* label : root.gameObject().GetComponentsInChildren<Label>(true))
        if (IsText(label->text, wording)) return true;
    return false;
}

// The smaller English line of a bilingual title sits beside its Chinese line (within the title's object).
bool BesideItsChinese(const Engine::GameObject& object, const std::string& key) {
    const Engine::Transform* around = object.transform().parent();
    if (around && around->parent()) around = around->parent();
    if (!around) return false;
    const std::string zh = StringTable::In(key, Language::Chinese);
    return DrawsUnder<Engine::Text>(*around, zh) || DrawsUnder<Engine::TextMesh>(*around, zh);
}

// Looks at every label of every screen, the game's and the SDK's, shown or not: each text must come from the
// string table unless it shows the player's data, and under Chinese none may be an entry's English wording
// alone. Screens added later are walked the same way, and a miss names the text and the object that drew it,
// ready to add to assets/Data/Strings.json (the SDK's to assets/Tavik/TavikStrings.json, the ad network's to
// assets/Services/AdNetworkStrings.json).
class StringCoverageTest : public FlowTesting::GameSceneTest, public ::testing::WithParamInterface<Language> {
protected:
    std::map<std::string, std::string> missing;  // "text" at path → when first seen

    void SetUp() override {
        FlowTesting::GameSceneTest::SetUp();
        StringTable::SetLanguage(GetParam());
    }
    void TearDown() override {
        StringTable::SetLanguage(Language::English);
        FlowTesting::GameSceneTest::TearDown();
    }

    void Look(const std::string& when) {
        const auto englishOnly = StringTable::language() == Language::Chinese
                                     ? EnglishOnlyWordings()
                                     : std::map<std::string, std::string>{};
        auto check = [&](const Engine::Component& c, const std::string& text, bool fromData) {
            if (fromData || text.empty() || InDeveloperScreen(c.gameObject())) return;
            if (!StringTable::Covers(text)) {
                missing.emplace("\"" + text + "\" at " + PathOf(c.gameObject()), when);
                return;
            }
            const auto english = englishOnly.find(text);
            if (english != englishOnly.end() && !BesideItsChinese(c.gameObject(), english->second))
                missing.emplace(
                    "\"" + text + "\" in English (" + english->second + ") at " + PathOf(c.gameObject()),
                    when);
        };
        for (const Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>(true))
            check(*text, text->text, text->fromData);
        for (const Engine::TextMesh* text : Engine::FindObjectsOfType<Engine::TextMesh>(true))
            check(*text, text->text, text->fromData);
    }

    void ExpectNothingMissing() {
        std::string report;
        for (const auto& [where, when] : missing) report += "\n  " + where + " (" + when + ")";
        EXPECT_TRUE(missing.empty()) << missing.size() << " texts without a string-table entry:" << report;
    }

    static Engine::Services::AdNetworkSettings EveryAdFills() {
        auto loaded = Engine::Services::AdNetworkSettings::Load();
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        Engine::Services::AdNetworkSettings settings = loaded.value();
        settings.banner = settings.interstitial = settings.rewarded = {1.0f, 0.5f};
        settings.displayFailure = 0.0f;
        settings.region = "none";
        return settings;
    }
};

TEST_P(StringCoverageTest, EveryTextOnEveryScreenHasAnEntry) {
    Network& network = Network::Install(EveryAdFills(), 7);
    StartGame();
    auto* bot = driver.world().CreateGameObject("AutoPlayer");
    driver.world().DontDestroyOnLoad(bot);
    bot->AddComponent<Core::AutoPlay::AutoPlayer>()->mode = Core::AutoPlay::AutoPlayMode::Mixed;
    // A won level, then losses (the lost screen, its revenge offer): the bot plays through the real UI, with
    // the banner under the menu and the videos it takes on the ad network's overlays.
    constexpr float Step = 0.25f, Limit = 300.0f;
    const int start = Record().finishedLevelCount;
    bool sawVideo = false;
    for (float t = 0.0f; t < Limit && Record().finishedLevelCount < start + 3; t += Step) {
        driver.Advance(Step);
        sawVideo = sawVideo || network.IsShowingFullscreen();
        Look("t=" + std::to_string(static_cast<int>(t)) + "s, level " + std::to_string(Record().levelId));
    }
    EXPECT_GE(Record().finishedLevelCount, start + 3) << "the bot did not get through the levels";
    EXPECT_TRUE(network.IsBannerVisible() || sawVideo) << "no ad overlay was seen";
    ExpectNothingMissing();
}

// The dialogs and overlays the bot meets only now and then (or a desktop never opens by itself), each opened
// over the game the way its owner opens it.
TEST_P(StringCoverageTest, EverySdkScreenAndAdOverlayHasAnEntry) {
    using namespace TavikSdk::Internal::Ui;
    Network& network = Network::Install(EveryAdFills(), 7);
    StartGame();
    TavikSdk::Api::Tavik& tavik = *TavikSdk::Api::Tavik::Instance();
    driver.Advance(3.0f);  // ads start and load behind the menu
    Look("menu with the banner");

    tavik.ShowToast(TavikSdk::Internal::Utilities::TavikTexts::Get(OpinionUi::ThanksKey), 2.0f);
    tavik.ShowToast(StringTable::Format("facebook.toast.failed", {"(#190) session expired"}), 1.5f);
    tavik.ShowNoInternetToast();
    driver.Advance(0.2f);
    Look("toasts");

    tavik.OpenReviewUi(TavikSdk::Api::Enums::ReviewUiType::ReviewAndFeedback);
    Engine::Instantiate(AppTrackingTransparencyUi::Template());
    Engine::Instantiate(CrossPromoInterstitialUi::Template());
    GdprUi& consent = GdprUi::Build();
    consent.Initialize(nullptr);
    driver.Advance(0.3f);
    Look("review, tracking, cross-promotion and consent dialogs");
    consent.OnToggleValueChanged(true);
    driver.Frame();
    Look("consent box ticked");

    ASSERT_TRUE(network.IsReady(network.settings.rewardedUnit));
    network.Show(network.settings.rewardedUnit);
    driver.Advance(1.0f);
    Look("rewarded video counting down");
    ASSERT_TRUE(driver.Tap(Network::CloseButtonPath));
    driver.Frame();
    ASSERT_TRUE(network.IsConfirmOpen());
    Look("close question");
    ASSERT_TRUE(driver.Tap(Network::ConfirmResumePath));
    ASSERT_TRUE(driver.AdvanceUntil([&] { return network.IsRewardGranted(); }, 40.0f));
    driver.Frame();
    Look("reward granted");
    ExpectNothingMissing();
}

TEST_P(StringCoverageTest, TheStartUpScenesHaveEntries) {
    ASSERT_NE(TavikSdk::Api::CreateTavikObject(), nullptr);
    TavikSdk::Api::RegisterStartupScenes(driver.world());
    using TavikSdk::Internal::Utilities::TavikTexts;
    const std::pair<const char*, const char*> scenes[] = {
        {TavikSdk::Api::SplashSceneName, "tavik.splash.name"},
        {TavikSdk::Api::LoadingSceneName, "tavik.loading.text"}};
    for (const auto& [scene, key] : scenes) {
        driver.world().LoadSceneNow(driver.world().SceneIndex(scene));
        driver.Frame();
        bool shown = false;
        for (const Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>(true))
            shown = shown || text->text == TavikTexts::Get(key);
        EXPECT_TRUE(shown) << scene << " shows no " << key;
        Look(scene);
    }
    ExpectNothingMissing();
}

// The SDK keeps the English wording of a few texts beside its keys; the table must say exactly that.
TEST(SdkStringTableTest, TheQuotedEnglishTextsStandInTheTable) {
    using namespace TavikSdk::Internal::Ui;
    using TavikSdk::Internal::Utilities::TavikTexts;
    const std::pair<const char*, const char*> quoted[] = {
        {GdprUi::ToggleActiveKey, GdprUi::toggleActiveText},
        {GdprUi::ToggleDeactiveKey, GdprUi::toggleDeactiveText},
        {OpinionUi::ThanksKey, OpinionUi::ThanksMessage},
        {"tavik.att.body", AppTrackingTransparencyUi::NsUserTrackingDescription},
        {"facebook.toast.success", "Success! Logged in to Facebook."},
    };
    ASSERT_TRUE(StringTable::EnsureLoaded(Core::Content::StringsTablePath));
    for (const auto& [key, english] : quoted) {
        TavikTexts::Get(key);  // loads the SDK's table
        EXPECT_EQ(StringTable::In(key, Language::English), english) << key;
        EXPECT_NE(StringTable::In(key, Language::Chinese), english) << key << " has no Chinese text";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StringCoverageTest, ::testing::Values(Language::English, Language::Chinese),
                         [](const auto& info) { return info.param == Language::English ? "en" : "zh"; });

}  // namespace
