/*
 * Checks that a sprite sheet is cut into frames, that a clip loads from a JSON descriptor, and
 * that a player steps through the frames by time. Sheet draws a small texture in memory; the
 * cutting and player tests use it directly, and the loading test saves it as PNG files under a
 * temporary resource root. The player tests can read the visible frame back from the image's
 * sprite through Shown, which does not rely on the player's own frame counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/GameDriver.h"
#include "platform/app/Screenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/ui/ClipPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/VideoClip.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

// A 4 x 2 sheet of 10 x 10 frames, each frame's pixels holding its index in red.
TexturePtr Sheet(int columns = 4, int rows = 2) {
    auto sheet = std::make_shared<Texture>(columns * 10, rows * 10);
    sheet->name = "Sheet";
    for (int y = 0; y < sheet->height; ++y)
        for (int x = 0; x < sheet->width; ++x) {
            // Pixels are stored row by row with four bytes each: on the 40 wide sheet, (10, 10)
            // starts at byte (10 * 40 + 10) * 4 = 1640.
            uint8_t* px = &sheet->rgba[(static_cast<size_t>(y) * sheet->width + x) * 4];
            // Integer division finds the cell: x 15, y 12 with 4 columns gives 1 * 4 + 1 = 5.
            px[0] = static_cast<uint8_t>((y / 10) * columns + x / 10);
            px[3] = 255;
        }
    return sheet;
}

TEST(VideoClipTest, CutsFramesLeftToRightTopToBottomAndRefusesWhatDoesNotFit) {
    auto clip = VideoClip::FromSheet(Sheet(), 10, 10, 7, 12.0f, "Seven");
    ASSERT_TRUE(clip.ok()) << clip.error();
    ASSERT_EQ((*clip)->frames().size(), 7u);
    const Sprite& fifth = *(*clip)->frames()[5];  // second row, second column
    // Column 1 of 4 runs from u 1/4 to 2/4, and row 1 of 2 from v 1/2 to 2/2, so v grows downwards
    // with the rows.
    EXPECT_FLOAT_EQ(fifth.u0, 0.25f);
    EXPECT_FLOAT_EQ(fifth.u1, 0.5f);
    EXPECT_FLOAT_EQ(fifth.v0, 0.5f);
    EXPECT_FLOAT_EQ(fifth.v1, 1.0f);
    EXPECT_EQ(fifth.texture, (*clip)->sheet);  // one texture for every frame
    // The length counts the 7 frames asked for, not the 8 cells of the sheet.
    EXPECT_FLOAT_EQ((*clip)->length(), 7.0f / 12.0f);

    struct Case {
        const char* name;
        int frameWidth, frameHeight, frameCount;
        float frameRate;
    };
    // The sheet is 40 by 20 and holds 8 frames of 10 by 10, so 9 is one too many and a 50 wide
    // frame does not fit even once.
    for (const Case& c : {Case{"more frames than the sheet holds", 10, 10, 9, 12.0f},
                          Case{"frames wider than the sheet", 50, 10, 1, 12.0f}, Case{"no frames", 10, 10, 0, 12.0f},
                          Case{"no frame rate", 10, 10, 4, 0.0f}, Case{"an absurd frame rate", 10, 10, 4, 1e9f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(VideoClip::FromSheet(Sheet(), c.frameWidth, c.frameHeight, c.frameCount, c.frameRate).ok());
    }
    EXPECT_FALSE(VideoClip::FromSheet(nullptr, 10, 10, 1, 12.0f).ok());
}

TEST(VideoClipTest, LoadsADescriptorAndOnlyASheetBesideIt) {
    DataTesting::TempDir dir;
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(dir.Path());
    std::filesystem::create_directories(dir / "Clips");
    ASSERT_TRUE(Screenshot::SavePng(*Sheet(), dir / "Clips/Sheet.png"));
    ASSERT_TRUE(Screenshot::SavePng(*Sheet(), dir / "Outside.png"));
    const auto write = [&](const std::string& sheet) {
        // The sheet name is pasted in as it is, so it must not contain characters that JSON would
        // need escaped.
        DataTesting::WriteFile(dir / "Clips/Clip.json", R"({"sheet": ")" + sheet +
                                                            R"(", "frameWidth": 10, "frameHeight": 10, "frameCount": 8, "frameRate": 8})");
    };
    write("Sheet.png");
    auto clip = VideoClip::Load("Clips/Clip");
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ((*clip)->frameCount, 8);
    EXPECT_EQ((*clip)->name, "Clip");

    // The first file exists but lies outside the descriptor's folder, the second is an absolute
    // path, and the third was never written.
    for (const char* sheet : {"../Outside.png", "/tmp/Outside.png", "Missing.png"}) {
        SCOPED_TRACE(sheet);
        write(sheet);
        EXPECT_FALSE(VideoClip::Load("Clips/Clip").ok());
    }
    DataTesting::WriteFile(dir / "Clips/Clip.json", R"({"sheet": "Sheet.png", "frameWidth": "ten"})");
    EXPECT_FALSE(VideoClip::Load("Clips/Clip").ok());
    Resources::SetRoot(previous);
}

class ClipPlayerTest : public ::testing::Test {
protected:
    // Sets image as well as making the player, so it must run before Shown, which reads through
    // that pointer.
    ClipPlayer& MakePlayer(bool looping) {
        GameObject* object = GameObject::Create("Video");
        image = object->AddComponent<Image>();
        auto* player = object->AddComponent<ClipPlayer>();
        // The result is dereferenced without a check, which relies on valid arguments: 8 frames
        // exactly fill the default sheet.
        player->clip = *VideoClip::FromSheet(Sheet(), 10, 10, 8, 10.0f);  // 0.8 s
        player->isLooping = looping;
        return *player;
    }
    int Shown() const { return image->sprite ? FrameOf(*image->sprite) : -1; }
    // Turns a sprite's corner back into its index. For u0 0.25 and v0 0.5 it gives 0.25 * 4 + 0.5
    // = 1.5, cut to 1, plus 4 for the second row, so 5. This holds only for a sheet of 4 columns
    // and 2 rows.
    static int FrameOf(const Sprite& s) { return static_cast<int>(s.u0 * 4.0f + 0.5f) + (s.v0 > 0.25f ? 4 : 0); }

    GameDriver driver;
    Image* image = nullptr;
};

TEST_F(ClipPlayerTest, LoopsAtItsFrameRateOnUnscaledTime) {
    ClipPlayer& player = MakePlayer(true);
    driver.Frame();
    EXPECT_EQ(Shown(), -1);  // nothing before Play
    player.Play();
    EXPECT_EQ(Shown(), 0);
    Time::SetTimeScale(0.1f);  // slow motion on the runway does not slow the clip
    // At 10 frames a second, 0.35 s is the middle of frame 3. Scaled time would have moved only
    // 0.035 s and still be on frame 0.
    driver.Advance(0.35f);
    EXPECT_EQ(player.frame(), 3);
    driver.Advance(0.6f);  // 0.95 s: round the loop to frame 1
    EXPECT_EQ(player.frame(), 1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(player.isPlaying());
    Time::SetTimeScale(1.0f);

    player.Pause();
    driver.Advance(0.5f);
    EXPECT_EQ(player.frame(), 1);
    // Stop rewinds to frame 0, where Pause kept frame 1.
    player.Stop();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, AClipThatDoesNotLoopStopsOnItsLastFrameAndDisablingStopsIt) {
    ClipPlayer& player = MakePlayer(false);
    player.Play();
    // 2 s is 20 frames, well past the end. Wrapping would show 20 % 8 = 4, but the player must
    // hold frame 7.
    driver.Advance(2.0f);
    EXPECT_EQ(player.frame(), 7);
    EXPECT_FALSE(player.isPlaying());

    player.isLooping = true;
    player.Play();
    // No driver frame runs after this, so playback must end during the deactivation itself.
    player.gameObject().SetActive(false);
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace Engine
