/*
 * Checks which addresses Url::Open hands to the system launcher and which it refuses with a logged
 * reason. The fixture swaps in a launcher that records its argument vectors and returns a preset
 * answer, so the first two tests start no program. The last test removes it to reach the headless
 * and missing-program paths. Captured log text outlives a single call, so it is cleared before
 * each test and each refused case.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Url.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCaptured();
        // The lambda holds `this`, so TearDown must remove it before the fixture is destroyed.
        Url::SetLauncherForTests([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return launcherAnswer_;
        });
    }
    void TearDown() override {
        Url::SetLauncherForTests(nullptr);
        Application::SetHeadless(true);
    }
    std::vector<std::vector<std::string>> launched_;
    // Read at each launch, so a test can switch it halfway to act out a launcher that fails.
    bool launcherAnswer_ = true;
};

TEST_F(OpenUrlTest, WebAndStoreAddressesReachTheLauncherAsOneArgument) {
    // Schemes match in either case, yet the address is passed on exactly as typed. The shell
    // characters in the last one must arrive untouched in the second of two arguments.
    for (const std::string url :
         {"http://example.com", "https://example.com/a?b=c&d=%20#top", "HTTPS://EXAMPLE.COM", "Http://x",
          "market://details?id=com.ovragames.runwayrivals", "https://example.com/$(reboot);`id`|x"}) {
        launched_.clear();
        EXPECT_TRUE(Url::Open(url)) << url;
        ASSERT_EQ(launched_.size(), 1u) << url;
        EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", url}));
    }
    launcherAnswer_ = false;
    EXPECT_FALSE(OpenURL("https://example.com"));
}

TEST_F(OpenUrlTest, OtherAddressesAreRefusedWithTheReason) {
    struct Case {
        // A std::string, because one case has a NUL inside: its explicit length of 10 keeps the
        // "y" that a plain C string would lose.
        std::string url;
        const char* logged;
    };
    const Case cases[] = {
        {"javascript:alert(1)", "'javascript'"},
        {"JavaScript:alert(1)", "'javascript'"},
        {"file:///etc/passwd", "'file'"},
        {"ftp://example.com", "'ftp'"},
        {"data:text/html,hi", "'data'"},
        {"mailto:a@b.c", "'mailto'"},
        {"", "empty"},
        {" http://x", "whitespace"},
        {"http://x y", "whitespace"},
        {"http://x\n", "control"},
        {std::string("http://x\0y", 10), "control"},
        {"http://x\x7f", "control"},
        {"http:x", "no host"},
        {"http://", "no host"},
        {"https:///etc/passwd", "no host"},
        {"example.com", "no scheme"},
        {"://x", "no scheme"},
        {"-http://x", "no scheme"},
        {"https://" + std::string(9000, 'a'), "longer"},
    };
    for (const Case& c : cases) {
        Log::ClearCaptured();
        EXPECT_FALSE(Url::Open(c.url)) << c.url;
        EXPECT_TRUE(Log::Contains("OpenURL refused")) << c.url;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.url << " should log " << c.logged;
    }
    EXPECT_TRUE(launched_.empty());
}

TEST_F(OpenUrlTest, WithoutLauncherHeadlessRunsOnlyLogAndAMissingXdgOpenIsLogged) {
    Url::SetLauncherForTests(nullptr);
    ASSERT_TRUE(Application::isHeadless());
    EXPECT_FALSE(Url::Open("https://example.com/headless"));
    EXPECT_TRUE(Log::Contains("not opened): https://example.com/headless"));

    // A PATH holding nothing: the spawn finds no xdg-open, so nothing can start.
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-url-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", pattern.c_str(), 1);
    Application::SetHeadless(false);
    // The result is checked only after PATH and the temporary directory have been cleaned up.
    const bool opened = Url::Open("https://example.com");
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(pattern);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Log::Contains("xdg-open is not installed"));
}

}  // namespace
}  // namespace Engine
