/*
 * These tests cover reading typed data from assets, writing generated level files and cloning
 * lists. Reading reports a failure as an empty result plus a log line, while writing returns a
 * status. The writer works relative to the current directory, so its tests run inside a temporary
 * one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/data/Extensions.h"
#include "game/data/FileReader.h"
#include "game/data/FileWriter.h"
#include "game/data/LevelObject.h"
#include "tests/game/GameTesting.h"

namespace {

using OVRA::Utils::FileReader;
using OVRA::Utils::FileWriter;

using FileReaderTest = GameTesting::GameTest;

TEST_F(FileReaderTest, ReadsAnAssetWithOrWithoutItsExtension) {
    // The extension is dropped from the path, so both spellings of a name lead to the same asset.
    EXPECT_EQ(FileReader::AssetPath("Level2.json", "Data/Levels"), "Data/Levels/Level2");
    for (const char* name : {"Level2", "Level2.json"}) {
        auto level = FileReader::GetDataFromFile<Core::Models::LevelObject>(name, "Data/Levels");
        ASSERT_TRUE(level.has_value()) << name;
        EXPECT_EQ(level->aiOutfit.name, "AiOutfit2");
    }
}

TEST_F(FileReaderTest, FailuresGiveNothingAndLogTheirKind) {
    GameTesting::ScopedAssetRoot assets;
    assets.Write("Data/Broken.json", "{\"myOutfit\": ");
    // This text is valid JSON but breaks two rules: the concept list is empty and aiOutfit is
    // absent. Both must be reported under a single logged error, so parsing does not stop at the
    // first fault.
    assets.Write("Data/Incomplete.json", R"({"myOutfit": {"name": "A", "concepts": []}})");
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"Missing", "<color=red>ERROR</color> occured - no asset 'Data/Missing'"},
                          Case{"Broken", "<color=red>JSON ERROR</color> occured - "},
                          Case{"Incomplete", "<color=red>JSON ERROR</color> occured - "}}) {
        // Clears the log so that the count of 1 belongs to this case alone.
        Engine::Log::ClearCaptured();
        EXPECT_FALSE(FileReader::GetDataFromFile<Core::Models::LevelObject>(c.name, "Data").has_value());
        EXPECT_EQ(Engine::Log::Count(c.line), 1) << c.name;
    }
    EXPECT_TRUE(Engine::Log::Contains("Incomplete.json: key 'myOutfit.concepts': empty"));
    EXPECT_TRUE(Engine::Log::Contains("Incomplete.json: key 'aiOutfit': missing"));
}

// Works in a temporary working directory: the development file lands relative to it.
class FileWriterTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The old directory has to be noted before the switch, or TearDown could not go back to
        // it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }
    void TearDown() override {
        // Goes back before the temporary directory is destroyed along with the fixture, so the
        // process is not left in a directory that no longer exists.
        std::filesystem::current_path(previous);
        GameTest::TearDown();
    }
    Engine::DataTesting::TempDir dir;
    std::filesystem::path previous;
};

// The last argument chooses between appending (true) and replacing (false), and each write ends
// its text with a newline. The third write therefore leaves only "third", and the three writes log
// three messages.
TEST_F(FileWriterTest, WritesOrAppendsALineAndPrintsInGreen) {
    Constants::IsPrintsOn = true;
    ASSERT_TRUE(FileWriter::WriteFile("first", 7, false).ok());
    ASSERT_TRUE(FileWriter::WriteFile("second", 7, true).ok());
    const auto file = dir / "Assets/StreamingAssets/GeneratedLevels/Level7.json";
    EXPECT_EQ(Engine::DataTesting::ReadFile(file), "first\nsecond\n");
    ASSERT_TRUE(FileWriter::WriteFile("third", 7, false).ok());
    EXPECT_EQ(Engine::DataTesting::ReadFile(file), "third\n");
    EXPECT_EQ(Engine::Log::Count("<color=green>FILE SAVED: Level 7</color>"), 3);
}

TEST(ExtensionsTest, CloneGivesIndependentCopiesInOrder) {
    // Its Clone adds one to the count, so a copied element that shows 1 went through Clone, while
    // a plain copy would show 0.
    struct Counted {
        int value = 0;
        int clones = 0;
        Counted Clone() const { return Counted{value, clones + 1}; }
    };
    std::vector<std::string> names{"Ada", "Bea", "Cem"};
    auto copy = Core::Utility::Extensions::Clone(names);
    copy[0] = "Zed";
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bea", "Cem"}));
    EXPECT_EQ(copy, (std::vector<std::string>{"Zed", "Bea", "Cem"}));

    auto cloned = Core::Utility::Extensions::Clone(std::vector<Counted>{{1}, {2}});
    ASSERT_EQ(cloned.size(), 2u);
    EXPECT_EQ(cloned[1].value, 2);
    EXPECT_EQ(cloned[1].clones, 1) << "an element's own Clone is used";
}

}  // namespace
