/*
 * Sends small textures through PNG files in a temporary folder and checks how saving, loading and
 * capturing fail. LoadPng hands back pixels at once, while OpenPng gives the size first and
 * decodes on LoadPixels, so the file must still be on disk at that point. Failures come back as
 * false results, and frame capture goes through a hook shared by all drivers.
 */
#include <gtest/gtest.h>

#include "platform/app/GameDriver.h"
#include "platform/app/Screenshot.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

using DataTesting::TempDir;

TEST(ScreenshotTest, PngKeepsEveryPixelAndItsAlpha) {
    TempDir dir;
    Texture image(3, 2);
    // Six pixels of four bytes make 24 values from 0 to 230, all different, so a swapped row, a
    // swapped channel or an altered alpha would show in the comparison.
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 10);
    ASSERT_TRUE(Screenshot::SavePng(image, dir / "nested" / "shot.png")) << "missing folders are made";
    auto loaded = Screenshot::LoadPng(dir / "nested" / "shot.png");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value()->width, 3);
    EXPECT_EQ(loaded.value()->height, 2);
    EXPECT_EQ(loaded.value()->rgba, image.rgba) << "row 0 stays the top row";
}

TEST(ScreenshotTest, AnOpenedPngDecodesWhenItsPixelsAreFirstWanted) {
    TempDir dir;
    Texture image(5, 3);
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 3);
    ASSERT_TRUE(Screenshot::SavePng(image, dir / "sheet.png"));
    auto opened = Screenshot::OpenPng(dir / "sheet.png");
    ASSERT_TRUE(opened) << opened.error();
    const TexturePtr& t = opened.value();
    EXPECT_EQ(t->width, 5);
    EXPECT_EQ(t->height, 3);
    EXPECT_FALSE(t->hasPixels()) << "only the header is read at first";
    EXPECT_FALSE(t->readable);
    ASSERT_TRUE(t->LoadPixels());
    EXPECT_EQ(t->rgba, image.rgba);

    // Dropped, then the file goes: asking again fails with the file named, and the texture stays empty.
    t->DropPixels();
    // The order matters: while pixels are held LoadPixels has nothing to read, so they must be
    // dropped before the missing file can be noticed.
    std::filesystem::remove(dir / "sheet.png");
    EXPECT_FALSE(t->LoadPixels());
    EXPECT_FALSE(t->hasPixels());
    EXPECT_TRUE(Log::Contains("sheet.png"));

    EXPECT_FALSE(Screenshot::OpenPng(dir / "missing.png")) << "a file that is not there fails at once";
}

TEST(ScreenshotTest, FailuresAreReportedNotWritten) {
    TempDir dir;
    EXPECT_FALSE(Screenshot::SavePng(Texture(), dir / "empty.png"));
    EXPECT_FALSE(Screenshot::LoadPng(dir / "missing.png"));
    // This file exists, so the load fails on its content and not on the path as above.
    DataTesting::WriteFile(dir / "junk.png", "not a png");
    EXPECT_FALSE(Screenshot::LoadPng(dir / "junk.png"));

    // Headless there is no frame to capture; the driver hook says so instead of writing a file.
    GameDriver driver;
    InstallRenderSystem(driver.world(), std::make_unique<NullRenderBackend>());
    Screenshot::InstallDriverHook();
    EXPECT_FALSE(driver.Screenshot((dir / "frame.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png"));
    // The hook is static and would outlive this driver; an empty function clears it for later
    // tests.
    GameDriver::SetScreenshotHook({});
}

}  // namespace
}  // namespace Engine
