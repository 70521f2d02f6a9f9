#include <gtest/gtest.h>

#include "platform/app/GameDriver.h"
#include "platform/app/Screenshot.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

using DataTesting::TempDir;

TEST(ScreenshotTest, PngKeepsEveryPixelAndItsAlpha) {
    TempDir dir;
    Texture image(3, 2);
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 10);
    ASSERT_TRUE(Screenshot::SavePng(image, dir / "nested" / "shot.png")) << "missing folders are made";
    auto loaded = Screenshot::LoadPng(dir / "nested" / "shot.png");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value()->width, 3);
    EXPECT_EQ(loaded.value()->height, 2);
    EXPECT_EQ(loaded.value()->rgba, image.rgba) << "row 0 stays the top row";
}

TEST(ScreenshotTest, FailuresAreReportedNotWritten) {
    TempDir dir;
    EXPECT_FALSE(Screenshot::SavePng(Texture(), dir / "empty.png"));
    EXPECT_FALSE(Screenshot::LoadPng(dir / "missing.png"));
    DataTesting::WriteFile(dir / "junk.png", "not a png");
    EXPECT_FALSE(Screenshot::LoadPng(dir / "junk.png"));

    // Headless there is no frame to capture; the driver hook says so instead of writing a file.
    GameDriver driver;
    InstallRenderSystem(driver.world(), std::make_unique<NullRenderBackend>());
    Screenshot::InstallDriverHook();
    EXPECT_FALSE(driver.Screenshot((dir / "frame.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png"));
    GameDriver::SetScreenshotHook({});
}

}  // namespace
}  // namespace Engine
