/*
 * Checks when a deferred texture makes its pixels: at the first LoadPixels, not while they are
 * held, and again after a drop. The source counts its calls through a shared counter, which tells
 * a fresh build from pixels that were already there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Texture.h"

namespace Engine {
namespace {

// A 2 x 2 deferred texture whose source counts its calls and fills `value` (or fails, or fills too little).
TexturePtr Counted(std::shared_ptr<int> calls, int filled = 16, uint8_t value = 7) {
    // Four pixels of four bytes need 16 bytes. A fill of 8 still reports success, so only a check
    // of the size can turn it down, while 0 reports failure itself.
    return Texture::Deferred(2, 2, "counted", [calls, filled, value](Texture& t) {
        ++*calls;
        t.rgba.assign(static_cast<size_t>(filled), value);
        return filled > 0;
    });
}

TEST(TextureTest, DeferredPixelsAreMadeOnceWhenWantedAndAgainAfterADrop) {
    auto calls = std::make_shared<int>(0);
    TexturePtr t = Counted(calls);
    EXPECT_FALSE(t->readable);
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(*calls, 0) << "nothing is made up front";
    ASSERT_TRUE(t->LoadPixels());
    EXPECT_EQ(t->rgba, std::vector<uint8_t>(16, 7));
    EXPECT_TRUE(t->LoadPixels());
    EXPECT_EQ(*calls, 1) << "pixels that are there are not made again";
    t->DropPixels();
    EXPECT_FALSE(t->hasPixels());
    // Clearing a vector keeps its capacity, so an empty size alone would not prove this.
    EXPECT_EQ(t->rgba.capacity(), 0u) << "dropping gives the memory back";
    ASSERT_TRUE(t->LoadPixels());
    EXPECT_EQ(*calls, 2);
}

TEST(TextureTest, WhatCannotBeMadeStaysEmpty) {
    struct Case {
        const char* what;
        int filled;  // bytes the source writes; 0 makes it report failure
    };
    for (const Case& c : {Case{"a failing source", 0}, Case{"a source that fills too little", 8}}) {
        auto calls = std::make_shared<int>(0);
        TexturePtr t = Counted(calls, c.filled);
        EXPECT_FALSE(t->LoadPixels()) << c.what;
        EXPECT_FALSE(t->hasPixels()) << c.what << ": no half-made pixels are kept";
    }
    Texture plain;  // neither size nor source
    EXPECT_FALSE(plain.LoadPixels());
}

TEST(TextureTest, RunsThatWantNoPixelsNeverMakeThem) {
    auto calls = std::make_shared<int>(0);
    TexturePtr t = Counted(calls);
    TexturePixels::SetNeeded(false);
    const bool loaded = t->LoadPixels();
    // The switch is global and other tests need it on, so it goes back before the results are
    // judged.
    TexturePixels::SetNeeded(true);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(*calls, 0);
}

}  // namespace
}  // namespace Engine
