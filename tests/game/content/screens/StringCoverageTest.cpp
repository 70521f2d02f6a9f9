#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "platform/core/World.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Engine::Language;
using Engine::StringTable;

// The SDK's own screens keep their own texts: the SDK cannot read the game's table.
bool InSdkScreen(const Engine::GameObject& object) {
    const Engine::Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    const std::string& root = t->gameObject().name;
    return root == "CrossPromoBannerUi" || root == "AdNetworkCanvas" || root.rfind("Tavik", 0) == 0;
}

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name;
    for (const Engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Plays levels with the bot and looks at every label of every screen, shown or not, a few times a second:
// each text must come from the string table unless it shows the player's data. Screens added later are
// walked the same way, and a miss names the text and the object that drew it, ready to add to
// assets/Data/Strings.json.
class StringCoverageTest : public FlowTesting::GameSceneTest, public ::testing::WithParamInterface<Language> {
protected:
    std::map<std::string, std::string> missing;  // "text" at path → when first seen

    void TearDown() override {
        StringTable::SetLanguage(Language::English);
        FlowTesting::GameSceneTest::TearDown();
    }

    void Look(const std::string& when) {
        auto check = [&](const Engine::Component& c, const std::string& text, bool fromData) {
            if (fromData || text.empty() || StringTable::Covers(text) || InSdkScreen(c.gameObject())) return;
            missing.emplace("\"" + text + "\" at " + PathOf(c.gameObject()), when);
        };
        for (const Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>(true))
            check(*text, text->text, text->fromData);
        for (const Engine::TextMesh* text : Engine::FindObjectsOfType<Engine::TextMesh>(true))
            check(*text, text->text, text->fromData);
    }
};

TEST_P(StringCoverageTest, EveryTextOnEveryScreenHasAnEntry) {
    StringTable::SetLanguage(GetParam());
    StartGame();
    auto* bot = driver.world().CreateGameObject("AutoPlayer");
    driver.world().DontDestroyOnLoad(bot);
    bot->AddComponent<Core::AutoPlay::AutoPlayer>()->mode = Core::AutoPlay::AutoPlayMode::Mixed;
    // A won level, then losses (the lost screen, its revenge offer): the bot plays through the real UI.
    constexpr float Step = 0.25f, Limit = 300.0f;
    const int start = Record().finishedLevelCount;
    for (float t = 0.0f; t < Limit && Record().finishedLevelCount < start + 3; t += Step) {
        driver.Advance(Step);
        Look("t=" + std::to_string(static_cast<int>(t)) + "s, level " + std::to_string(Record().levelId));
    }
    EXPECT_GE(Record().finishedLevelCount, start + 3) << "the bot did not get through the levels";
    std::string report;
    for (const auto& [where, when] : missing) report += "\n  " + where + " (" + when + ")";
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts without a string-table entry:" << report;
}

INSTANTIATE_TEST_SUITE_P(Languages, StringCoverageTest, ::testing::Values(Language::English, Language::Chinese),
                         [](const auto& info) { return info.param == Language::English ? "en" : "zh"; });

}  // namespace
