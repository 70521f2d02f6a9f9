/*
 * Checks how Resources turns a request such as "Data/Levels/Level1" into a file below its root,
 * and which requests it turns down. The fixture builds a small asset tree in a temporary directory
 * and points the shared root at it, then restores the former root. Refusals and failures are
 * looked for in the returned result and in the captured log. The last test does without the
 * fixture and covers how the default root depends on the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

using DataTesting::TempDir;
using DataTesting::WriteFile;

// Assets live in <tmp>/root; <tmp>/outside.json sits next to it, where "../outside" would land.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before SetRoot() below replaces it; TearDown() puts it back for tests
        // that run later.
        previousRoot_ = Resources::Root();
        root_ = tmp_ / "root";
        WriteFile(root_ / "Data/Levels/Level1.json", R"({"name": "Opening Night", "rounds": 3})");
        WriteFile(root_ / "Data/Levels/Broken.json", "{\"name\": \"Broken\",\n \"rounds\": }");
        WriteFile(root_ / "Data/Notes/credits.txt", "Thanks for playing");
        WriteFile(root_ / "Data/Raw/palette.csv", "red,green");
        WriteFile(tmp_ / "outside.json", R"({"secret": true})");
        Resources::SetRoot(root_);
        Log::ClearCaptured();
    }
    void TearDown() override { Resources::SetRoot(previousRoot_); }

    TempDir tmp_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

// A request without an extension finds the .json or .txt file; one that carries its extension is
// matched as written.
TEST_F(ResourcesTest, FindsAssetsByUnityStylePath) {
    struct Case {
        const char* request;
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"Data/Levels/Level1", "Data/Levels/Level1.json", R"({"name": "Opening Night", "rounds": 3})"},
        {"Data/Notes/credits", "Data/Notes/credits.txt", "Thanks for playing"},
        {"Data/Raw/palette.csv", "Data/Raw/palette.csv", "red,green"},
        {"Data/Levels/Level1.json", "Data/Levels/Level1.json", R"({"name": "Opening Night", "rounds": 3})"},
        {"./Data/Notes/credits", "Data/Notes/credits.txt", "Thanks for playing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        auto asset = Resources::Load(c.request);
        ASSERT_TRUE(asset.ok()) << asset.error();
        // Asks the file system whether both paths lead to the same file, so a different spelling,
        // as with "./", doesn't matter.
        EXPECT_TRUE(std::filesystem::equivalent(asset->path, root_ / c.file)) << asset->path;
        EXPECT_EQ(asset->text, c.text);
    }
}

// A path is refused for its form, not for where it ends: "Data/Levels/../Levels/Level1" would lead
// back to an existing asset and is still refused.
TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheRoot) {
    // This file exists, so the failure can't come from a missing file.
    const std::string absolute = (tmp_ / "outside.json").string();
    const std::string cases[] = {absolute,
                                 "/etc/passwd",
                                 "../outside",
                                 "../outside.json",
                                 "Data/../../outside",
                                 "Data/..",
                                 "..",
                                 "Data/Levels/../Levels/Level1",
                                 "",
                                 std::string("Data\0x", 6)};
    // Held as std::string so that the last case keeps its NUL: all 6 characters must turn up again
    // in the error and in the log.
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        Log::ClearCaptured();
        auto asset = Resources::Load(path);
        ASSERT_FALSE(asset.ok());
        EXPECT_NE(asset.error().find("refused"), std::string::npos) << asset.error();
        EXPECT_NE(asset.error().find("'" + path + "'"), std::string::npos) << asset.error();
        EXPECT_TRUE(Log::Contains("refused asset path '" + path + "'"));
        EXPECT_FALSE(Resources::LoadJson(path).ok());
    }
}

TEST_F(ResourcesTest, RefusesSymlinksResolvingOutsideTheRoot) {
    // None of the requests below contains "..", so the links have to be resolved to see where they
    // lead. "Data/up" points to the directory above the root, which makes "Data/up/outside" reach
    // outside.json.
    std::filesystem::create_symlink(tmp_ / "outside.json", root_ / "Data/escape.json");
    std::filesystem::create_directory_symlink(tmp_.Path(), root_ / "Data/up");
    std::filesystem::create_directory_symlink(root_ / "Data/Levels", root_ / "Data/Stages");

    for (const char* path : {"Data/escape", "Data/up/outside"}) {
        SCOPED_TRACE(path);
        auto asset = Resources::Load(path);
        ASSERT_FALSE(asset.ok());
        EXPECT_NE(asset.error().find("outside"), std::string::npos) << asset.error();
        EXPECT_TRUE(Log::Contains(std::string("refused asset '") + path + "'"));
    }
    // A link that stays inside the root is an ordinary asset.
    EXPECT_TRUE(Resources::Load("Data/Stages/Level1").ok());
}

TEST_F(ResourcesTest, MissingAssetIsNullAndLogged) {
    // "Data/Levels" does exist, but a directory is no asset and is reported as missing.
    for (const char* path : {"Data/Levels/Level9", "Data/Levels", "Nowhere/At/All"}) {
        SCOPED_TRACE(path);
        Log::ClearCaptured();
        EXPECT_FALSE(Resources::Load(path).ok());
        EXPECT_TRUE(Log::Contains(std::string("no asset '") + path + "'"));
    }
}

TEST_F(ResourcesTest, LoadJsonParsesAssetOrNamesFileAndError) {
    auto level = Resources::LoadJson("Data/Levels/Level1");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ((*level)["name"], "Opening Night");
    EXPECT_EQ((*level)["rounds"], 3);

    auto broken = Resources::LoadJson("Data/Levels/Broken");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("Broken.json"), std::string::npos) << broken.error();
    EXPECT_NE(broken.error().find("line 2"), std::string::npos) << broken.error();
    EXPECT_TRUE(Log::Contains("Broken.json"));
    EXPECT_TRUE(Log::Contains("line 2"));
}

// Sets an environment variable, or unsets it for a null value, and restores the former state on
// destruction. The name is kept as a bare pointer, so it must outlive the object, as a string
// literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, since setenv() may invalidate the text getenv() returned. old_
        // stays empty if the variable wasn't set, which differs from holding "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ResourcesDefaultRoot, PrefersEnvironmentThenBuildTreeAssets) {
    {
        ScopedEnv env("RR_ASSETS_DIR", "/opt/rr/assets");
        EXPECT_EQ(Resources::DefaultRoot(), "/opt/rr/assets");
    }
    {
        // A variable that is set but empty counts as unset, so the build's directory is used.
        ScopedEnv env("RR_ASSETS_DIR", "");
        EXPECT_EQ(Resources::DefaultRoot(), RR_DEFAULT_ASSETS_DIR);
    }
    ScopedEnv env("RR_ASSETS_DIR", nullptr);
    EXPECT_EQ(Resources::DefaultRoot(), RR_DEFAULT_ASSETS_DIR);
}

}  // namespace
}  // namespace Engine
