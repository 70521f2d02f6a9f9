/*
 * Checks how the runway is laid out and how it behaves while the player walks: where parts, gift
 * and podium stand, when a level has a gift, what touching the box grants, and how the pull
 * variant brings the next piece near. The tests follow one order: make the scene for a level and
 * variant, build the runway, then move the root or touch the box and compare positions. Touching a
 * box stores the level as shown, which changes what a later build creates. In the pull variant it
 * also brings the next part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/shop/TabSO.h"
#include "game/runway/GiftBox.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/runway/PlatformTesting.h"

namespace {

using PlatformTesting::PlatformTest;

struct LayoutCase {
    const char* name;
    // True for the variant that pulls pieces towards the player, false for slow motion.
    bool pull;
    bool gift;
    std::vector<float> partZ;
    float giftZ;  // unused without a gift
    float podiumZ;
};

class PlatformLayoutTest : public PlatformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PlatformLayoutTest, PartsGiftAndPodiumStandAlongTheRunway) {
    const LayoutCase& c = GetParam();
    // Level 10 carries a gift as long as it has not been shown, and level 11 has none.
    MakeScene(c.gift ? 10 : 11, 0, c.pull);
    Build();
    // Stops the test before parts are read by index.
    ASSERT_EQ(platforms->createdPlatformParts.size(), c.partZ.size());
    for (size_t i = 0; i < c.partZ.size(); ++i) {
        EXPECT_FLOAT_EQ(PartZ(i), c.partZ[i]) << i;
        EXPECT_FLOAT_EQ(Part(i).transform().position().y, 0.0f) << i;
    }
    EXPECT_EQ(platforms->isShowingGiftOnCurrentLevel, c.gift);
    // The reference must be empty without a gift, and the position below is read only when there
    // is one.
    ASSERT_EQ(static_cast<bool>(platforms->instantiatedGiftPlatform), c.gift);
    if (c.gift) {
        EXPECT_FLOAT_EQ(platforms->instantiatedGiftPlatform->transform().position().z, c.giftZ);
        // Only the choice platforms are parts of the runway's count.
        EXPECT_NE(platforms->instantiatedGiftPlatform.Get(), &Part(1).gameObject());
    }
    ASSERT_NE(platforms->GetPodium(), nullptr);
    EXPECT_FLOAT_EQ(platforms->GetPodium()->transform().position().z, c.podiumZ);
}

// Parts start at z 8. Slow motion adds 12 for each, so four parts end at 44 and the podium stands
// at 56. The pull variant adds 36: 8, 44, 80, 116, then 152. With a gift there, the gift takes 44
// and part 1 follows 9 behind it at 53, which moves all later pieces by 9, up to the podium at
// 161.
INSTANTIATE_TEST_SUITE_P(
    Variants, PlatformLayoutTest,
    ::testing::Values(LayoutCase{"SlowMotion", false, false, {8, 20, 32, 44}, 0, 56},
                      // The slow-motion gift platform shares part 1's place; its box lies just before it.
                      LayoutCase{"SlowMotionGift", false, true, {8, 20, 32, 44}, 20, 56},
                      LayoutCase{"Pull", true, false, {8, 44, 80, 116}, 0, 152},
                      LayoutCase{"PullGift", true, true, {8, 53, 89, 125}, 44, 161}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, PlainLevelBuildsFourNamedPartsWithTheirIconsAndAPodium) {
    MakeScene(11, 0, false);
    Build();
    ASSERT_EQ(platforms->createdPlatformParts.size(), 4u);
    // In the order of the types that Build passes in, since part i shows the icon of type i.
    const char* icons[] = {"HairIcon", "TopIcon", "BottomIcon", "ShoesIcon"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Part(i).gameObject().name, "PlatformPart" + std::to_string(i));
        ASSERT_TRUE(Part(i).spriteRenderer);
        ASSERT_TRUE(Part(i).spriteRenderer->sprite);
        EXPECT_EQ(Part(i).spriteRenderer->sprite->name, icons[i]);
    }
    EXPECT_FALSE(platforms->isShowingGiftOnCurrentLevel);
    EXPECT_FALSE(platforms->instantiatedGiftPlatform);
    EXPECT_NE(platforms->GetPodium(), nullptr);

    // A rebuild replaces the whole runway.
    Engine::Ref<Engine::GameObject> previous = platforms->lastCreatedPlatformParent;
    Build();
    // The old runway is checked after a frame has passed, so that its removal can take effect and
    // the reference turns empty.
    driver.Frame();
    EXPECT_FALSE(previous);
    EXPECT_EQ(platforms->createdPlatformParts.size(), 4u);
    // Searches the whole scene, so a podium left over from the first build would be counted too.
    EXPECT_EQ(Engine::FindObjectsOfType<Core::Models::Podium>().size(), 1u);
}

TEST_F(PlatformTest, IconFollowsTheClothingTypeAndShowsNothingForAnUnknownOne) {
    MakeScene(11, 0, false);
    Build();
    Core::Models::PlatformPart& part = Part(0);
    const std::pair<ClothingType, const char*> cases[] = {
        {ClothingType::Hair, "HairIcon"},   {ClothingType::Dress, "DressIcon"},
        {ClothingType::Top, "TopIcon"},     {ClothingType::Bottom, "BottomIcon"},
        {ClothingType::Shoes, "ShoesIcon"}, {ClothingType::Accessories, "AccessoriesIcon"}};
    for (auto [type, name] : cases) {
        part.UpdateSprite(type);
        ASSERT_TRUE(part.spriteRenderer->sprite) << name;
        EXPECT_EQ(part.spriteRenderer->sprite->name, name);
        // A width above 0 shows that an image stands behind the sprite and not just a name.
        EXPECT_GT(part.spriteRenderer->sprite->texture->width, 0);
    }
    // The accessories icon is still set from the loop, so an empty sprite means that the unknown
    // type cleared it.
    part.UpdateSprite(static_cast<ClothingType>(42));
    EXPECT_FALSE(part.spriteRenderer->sprite);
}

TEST_F(PlatformTest, GiftLevelOffersItsBoxOnceAndARetryBuildsNone) {
    MakeScene(10, 0, false);
    Build();
    ASSERT_TRUE(platforms->isShowingGiftOnCurrentLevel);
    Core::Models::GiftBox* box = Box();
    ASSERT_NE(box, nullptr);
    // No shop in this scene, so no free item: the box stands empty and knows its platform manager.
    EXPECT_FALSE(box->accessoryTabElementSO);
    EXPECT_EQ(box->giftBoxController.Get(), platforms);
    const float partOneZ = PartZ(1);
    auto item = std::make_shared<Core::Models::AccessoryTabElementSO>();
    // Element 100 is passed on to the look as runway effect 0.
    item->elementID = 100;
    box->SetElement(item, platforms);

    box->Collide();
    // This stored level is what makes the build below leave out the gift.
    EXPECT_EQ(data->Player().lastGiftboxShownLevelId, 10);
    EXPECT_TRUE(runner->myPersonality->gotGift);
    EXPECT_EQ(platforms->LastSO(), item);
    EXPECT_EQ(look->calls, std::vector<std::string>{"runway 0"});
    EXPECT_FLOAT_EQ(PartZ(1), partOneZ);  // slow motion pulls nothing

    // The same level again, as on a retry.
    Build();
    EXPECT_FALSE(platforms->isShowingGiftOnCurrentLevel);
    EXPECT_FALSE(platforms->instantiatedGiftPlatform);
}

struct GiftLevelCase {
    int levelId, lastShown;
    bool gift;
};

class GiftLevelTest : public PlatformTest, public ::testing::WithParamInterface<GiftLevelCase> {};

// The number of parts is the same with and without a gift, because the gift platform is not one of
// them.
TEST_P(GiftLevelTest, OnlyTheListedLevelsNotYetShownHaveAGift) {
    const GiftLevelCase& c = GetParam();
    MakeScene(c.levelId, c.lastShown, false);
    Build();
    EXPECT_EQ(platforms->isShowingGiftOnCurrentLevel, c.gift);
    EXPECT_EQ(static_cast<bool>(platforms->instantiatedGiftPlatform), c.gift);
    EXPECT_EQ(platforms->createdPlatformParts.size(), 4u);
}

// Levels 5, 15 and 20 have a gift, also when an earlier level's was the last one shown. Level 10
// has none once 10 itself is stored, and 4 and 25 have none at all.
INSTANTIATE_TEST_SUITE_P(Levels, GiftLevelTest,
                         ::testing::Values(GiftLevelCase{5, 0, true}, GiftLevelCase{15, 10, true},
                                           GiftLevelCase{20, 0, true}, GiftLevelCase{10, 10, false},
                                           GiftLevelCase{4, 0, false}, GiftLevelCase{25, 0, false}));

TEST_F(PlatformTest, TouchingTheBoxTwiceGrantsAndLogsOnce) {
    // The line counted below is wanted in the log, so printing is switched on before the box is
    // touched.
    Constants::IsPrintsOn = true;
    MakeScene(10, 0, false);
    Build();
    Core::Models::GiftBox* box = Box();
    ASSERT_NE(box, nullptr);
    auto item = std::make_shared<Core::Models::AccessoryTabElementSO>();
    item->name = "StarTrail";
    item->elementID = 103;
    box->SetElement(item, platforms);

    box->Collide();
    // The second touch must change nothing: one log line and one call to the look are expected
    // after both.
    box->Collide();
    EXPECT_EQ(Engine::Log::Count("Collided 103"), 1);
    // Element 103 becomes runway effect 3, as 100 becomes 0.
    EXPECT_EQ(look->calls, std::vector<std::string>{"runway 3"});
    EXPECT_EQ(platforms->LastSO(), item);
    EXPECT_EQ(data->Player().lastGiftboxShownLevelId, 10);

    // The box opens into its burst at once and is gone a second later.
    EXPECT_FALSE(box->boxMeshRenderer->gameObject().activeSelf());
    // The burst's object has to be active up to its root, so the box object itself stays on while
    // its mesh is already hidden.
    EXPECT_TRUE(box->particleSystem->gameObject().activeInHierarchy());
    EXPECT_TRUE(box->particleSystem->isPlaying());
    // The checks at 0.9 s and 1.1 s enclose the moment when the box goes.
    driver.Advance(0.9f);
    EXPECT_TRUE(box->gameObject().activeSelf());
    driver.Advance(0.2f);
    EXPECT_FALSE(box->gameObject().activeSelf());

    // Once the item has been shown to the player, the manager lets go of it.
    platforms->RareItemUIShown();
    EXPECT_FALSE(platforms->LastSO());
}

TEST_F(PlatformTest, LastPullBringsThePodiumAndHidesTheLastTwoPartsPaths) {
    MakeScene(11, 0, true);
    Build();
    // The root is moved before the pull, because the target is taken from where it stands: 30 + 2
    // = 32.
    root->SetPosition({0.0f, 0.0f, 30.0f});
    const float partThreeZ = PartZ(3);
    platforms->PullPlatformsTowardsPlayer(3);
    EXPECT_FLOAT_EQ(platforms->GetPodium()->transform().position().z, 32.0f);
    // After the last part there is no next one, so the podium comes and part 3 keeps its place.
    EXPECT_FLOAT_EQ(PartZ(3), partThreeZ);
    for (size_t i = 0; i < 4; ++i) {
        // Parts 0 and 1 keep their side paths, parts 2 and 3 lose both.
        const bool shown = i < 2;
        EXPECT_EQ(Part(i).leftPath->activeSelf(), shown) << i;
        EXPECT_EQ(Part(i).rightPath->activeSelf(), shown) << i;
    }
}

TEST_F(PlatformTest, PullVariantBringsTheGiftThenEachNextPartThenThePodium) {
    MakeScene(10, 0, true);
    Build();
    const float podiumZ = platforms->GetPodium()->transform().position().z;
    // Reads the position anew at each call, since the gift moves during the test.
    auto giftZ = [this] { return platforms->instantiatedGiftPlatform->transform().position().z; };
    const float partOneZ = PartZ(1);

    root->SetPosition({0.0f, 0.0f, 10.0f});
    // With a gift waiting, the first pull takes the gift to 10 + 2 = 12 and leaves part 1 for
    // later.
    platforms->PullPlatformsTowardsPlayer(0);
    EXPECT_FLOAT_EQ(giftZ(), 12.0f);
    EXPECT_FLOAT_EQ(PartZ(1), partOneZ);
    EXPECT_TRUE(platforms->hasPulledGiftPlatform);

    root->SetPosition({0.0f, 0.0f, 14.0f});
    Box()->SetElement(std::make_shared<Core::Models::AccessoryTabElementSO>(), platforms);
    // Touching the box is what brings part 1, to 14 + 2 = 16. The gift stays at 12.
    Box()->Collide();
    EXPECT_FLOAT_EQ(PartZ(1), 16.0f);
    EXPECT_FLOAT_EQ(giftZ(), 12.0f);

    // Index 1 brings part 2 to 22 and index 2 brings part 3 to 42, while the podium waits for
    // index 3.
    for (int index = 1; index <= 2; ++index) {
        root->SetPosition({0.0f, 0.0f, 20.0f * static_cast<float>(index)});
        platforms->PullPlatformsTowardsPlayer(index);
        EXPECT_FLOAT_EQ(PartZ(static_cast<size_t>(index) + 1), 20.0f * static_cast<float>(index) + 2.0f);
        EXPECT_FLOAT_EQ(platforms->GetPodium()->transform().position().z, podiumZ);
    }
    root->SetPosition({0.0f, 0.0f, 70.0f});
    platforms->PullPlatformsTowardsPlayer(3);
    EXPECT_FLOAT_EQ(platforms->GetPodium()->transform().position().z, 72.0f);
    EXPECT_FLOAT_EQ(giftZ(), 12.0f);  // the gift is pulled once only
}

TEST_F(PlatformTest, PullWithoutAGiftBringsTheNextPartStraightAway) {
    MakeScene(11, 0, true);
    Build();
    root->SetPosition({0.0f, 0.0f, 10.0f});
    platforms->PullPlatformsTowardsPlayer(0);
    // The same pull as in the gift test, but here it moves part 1 to 12 at once.
    EXPECT_FLOAT_EQ(PartZ(1), 12.0f);
    EXPECT_FALSE(platforms->hasPulledGiftPlatform);
}

}  // namespace
