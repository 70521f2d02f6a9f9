/*
 * Checks the shipped level assets, clothing catalogue and pictures against each other, and the two
 * ways of reading the catalogue against one another. Wardrobe::FromPlainText reads without a JSON
 * tree and gives no value for text it leaves alone; the JSON read handles the rest and names the
 * faults. Load must match the JSON read in both result and error text, which ThroughJson and
 * ExpectSameCatalogue are there to compare. Tests that need other files write them into a
 * ScopedAssetRoot before they load anything.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/content/characters/Wardrobe.h"
#include "game/data/DataManager.h"
#include "game/data/LevelObject.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Content::Wardrobe;
using Core::Models::LevelObject;
using Core::Models::OutfitTemplate;

using WardrobeTest = GameTesting::GameTest;

// The mark may stand anywhere in the name but must be lower case, as in T_Hair_wrong_Mohawk.
bool IsWrong(const std::string& name) {
    return name.find("wrong") != std::string::npos;
}

// Every shipped level asset must be playable with the shipped catalogue: the runway, the choice panel and
// the opponent's rule all index into these trees.
TEST_F(WardrobeTest, ShippedLevelAssetsWearOnlyCatalogueMeshesAndFollowTheNamingRules) {
    auto wardrobe = Wardrobe::Load();
    ASSERT_TRUE(wardrobe.ok()) << wardrobe.error();
    // Collects the raw text of each level. A set drops repeats, so it ends up smaller than
    // LevelAssetCount when two assets are the same.
    std::set<std::string> texts;
    for (int k = 1; k <= Core::Managers::DataManager::LevelAssetCount; ++k) {
        SCOPED_TRACE("Level" + std::to_string(k));
        auto level = LevelObject::Load("Data/Levels/Level" + std::to_string(k));
        ASSERT_TRUE(level.ok()) << level.error();
        // Filled while the player's outfit is walked and read while the opponent's is, so the loop
        // below has to take myOutfit first. It starts empty for each level, so different levels
        // may share names.
        std::set<std::string> playerNames;
        for (const OutfitTemplate* outfit : {&level->myOutfit, &level->aiOutfit}) {
            std::set<ConceptType> seen;
            for (const auto& concept_ : outfit->concepts) {
                seen.insert(concept_.conceptType);
                ASSERT_FALSE(concept_.levels.empty());
                for (const auto& layout : concept_.levels) {
                    ASSERT_EQ(layout.clothes.size(), 4u) << ToString(concept_.conceptType);
                    // Four pieces with four different types give a set of four; a repeated type
                    // makes it smaller.
                    std::set<ClothingType> types;
                    for (const auto& piece : layout.clothes) {
                        types.insert(piece.clothingType);
                        ASSERT_EQ(piece.variations.size(), 3u);
                        int good = 0;
                        for (const auto& variation : piece.variations) {
                            // Find gives null for an unknown name, so the assertion has to come
                            // before item is used.
                            const auto* item = wardrobe->Find(variation.mesh);
                            ASSERT_NE(item, nullptr) << variation.mesh << " is not in the catalogue";
                            EXPECT_EQ(item->clothingType, piece.clothingType) << variation.mesh;
                            good += IsWrong(variation.mesh) ? 0 : 1;
                            if (outfit == &level->myOutfit)
                                playerNames.insert(variation.mesh);
                            else
                                EXPECT_FALSE(playerNames.contains(variation.mesh))
                                    << "shared with the player";
                        }
                        // Two good pictures to choose between and the wrong one the opponent wears when
                        // losing.
                        EXPECT_EQ(good, 2) << piece.variations[0].mesh;
                        // With exactly two good names among three, this puts the wrong one at
                        // index 2 and the good ones at 0 and 1.
                        EXPECT_TRUE(IsWrong(piece.variations[2].mesh)) << piece.variations[0].mesh;
                    }
                    EXPECT_EQ(types.size(), 4u) << "piece types repeat in a layout";
                }
            }
            // Counts different concept types, so an outfit passes only if it covers as many as
            // AllConceptTypes lists.
            EXPECT_EQ(seen.size(), AllConceptTypes.size());
        }
        // Both templates offer the same piece types, layout by layout, so the jury compares like with like.
        ASSERT_EQ(level->myOutfit.concepts.size(), level->aiOutfit.concepts.size());
        // Concepts and layouts are compared index by index, so their order in the two outfits
        // matters as well. The piece index can run to 4 without a check, because the loop above
        // ends the test at a layout of any other size.
        for (size_t c = 0; c < level->myOutfit.concepts.size(); ++c) {
            const auto& mine = level->myOutfit.concepts[c];
            const auto& theirs = level->aiOutfit.concepts[c];
            ASSERT_EQ(mine.conceptType, theirs.conceptType);
            ASSERT_EQ(mine.levels.size(), theirs.levels.size());
            for (size_t l = 0; l < mine.levels.size(); ++l)
                for (size_t p = 0; p < 4; ++p)
                    EXPECT_EQ(mine.levels[l].clothes[p].clothingType,
                              theirs.levels[l].clothes[p].clothingType);
        }
        auto text = Engine::Resources::Load("Data/Levels/Level" + std::to_string(k));
        ASSERT_TRUE(text.ok());
        texts.insert(text->text);
    }
    EXPECT_EQ(texts.size(), static_cast<size_t>(Core::Managers::DataManager::LevelAssetCount))
        << "identical assets";
}

TEST_F(WardrobeTest, EveryCatalogueVariationHasItsPicture) {
    auto wardrobe = Wardrobe::Load();
    ASSERT_TRUE(wardrobe.ok()) << wardrobe.error();
    std::set<std::string> pictures;
    for (const auto& sprite : Wardrobe::LoadClothingSprites()) {
        ASSERT_NE(sprite->texture, nullptr);
        // The strict comparison rules out an empty or flipped cell, and the upper bounds keep it
        // from reaching past the atlas.
        EXPECT_LT(sprite->u0, sprite->u1);
        EXPECT_LT(sprite->v0, sprite->v1);
        EXPECT_LE(sprite->u1, 1.0f);
        EXPECT_LE(sprite->v1, 1.0f);
        pictures.insert(sprite->name);
    }
    // Pictures belong to items by name. A picture that no item uses is allowed.
    for (const auto& item : wardrobe->items()) EXPECT_TRUE(pictures.contains(item.name)) << item.name;
    // The loader returns only the sprites and reports trouble in the log, so the log has to be
    // checked too.
    EXPECT_FALSE(Engine::Log::Contains("Clothing pictures"));
}

TEST_F(WardrobeTest, OnlyTheAtlasOfAWantedCardIsDecoded) {
    const auto sprites = Wardrobe::LoadClothingSprites();
    ASSERT_FALSE(sprites.empty());
    // Sprites can be cut from an atlas whose pixels are not loaded yet, so listing the pictures
    // costs no decoding.
    for (const auto& sprite : sprites) ASSERT_FALSE(sprite->texture->hasPixels()) << "decoded up front";
    const Engine::SpritePtr& card = sprites.front();
    const Engine::TexturePtr& atlas = card->texture;
    ASSERT_TRUE(atlas->LoadPixels());
    // The card's own cell shows a picture, not a hole.
    int covered = 0;
    // Turns the card's texture coordinates back into pixels: u0 of 0.25 in an atlas 512 wide
    // starts at column 128. Each pixel takes four bytes, so offset 3 is its alpha, and a pixel
    // counts as covered when that is above zero.
    for (int y = static_cast<int>(card->v0 * atlas->height); y < static_cast<int>(card->v1 * atlas->height); ++y)
        for (int x = static_cast<int>(card->u0 * atlas->width); x < static_cast<int>(card->u1 * atlas->width); ++x)
            covered += atlas->rgba[(static_cast<size_t>(y) * atlas->width + x) * 4 + 3] > 0;
    EXPECT_GT(covered, 100) << card->name;
    // Sprites cut from the same atlas share its texture object, so they are passed over; the other
    // atlases must still be without pixels.
    for (const auto& sprite : sprites) {
        if (sprite->texture != atlas) {
            EXPECT_FALSE(sprite->texture->hasPixels()) << sprite->texture->name;
        }
    }
}

TEST_F(WardrobeTest, BadCatalogueIsAnErrorNamingTheFileAndKey) {
    // A valid part, used where the fault lies elsewhere, so that the reader gets as far as the key
    // under test.
    const std::string part = R"({"shape": "sphere", "bone": "Head", "position": [0, 0, 0], "slot": 0})";
    auto catalogue = [&](const std::string& item) { return R"({"variations": [)" + item + "]}"; };
    auto variation = [&](const std::string& slots, const std::string& parts,
                         const std::string& type = "Hair") {
        return R"({"name": "A_Hair_Bob", "clothingType": ")" + type + R"(", "slots": )" + slots +
               R"(, "parts": )" + parts + "}";
    };
    const std::string slots = R"([{"name": "hair", "color": "#3b2418"}])";
    struct Case {
        std::string json;
        std::string fragment;
    };
    // Each fragment holds the full path of the key, indices included. The variation has one
    // material slot, so 0 is the only valid slot number and 3 is refused. In the last case the
    // same item stands twice, and the error points to the second one, at index 1.
    for (const Case& c : {
             Case{R"({"items": []})", "Wardrobe.json: key 'variations': missing"},
             Case{catalogue(variation(slots, "[" + part + "]", "Socks")),
                  "key 'variations[0].clothingType': unknown clothing type 'Socks'"},
             Case{catalogue(variation(slots, R"([{"shape": "blob", "bone": "Head"}])")),
                  "key 'variations[0].parts[0].shape': unknown shape 'blob'"},
             Case{catalogue(variation(slots, R"([{"bone": "Head"}])")),
                  "key 'variations[0].parts[0].shape': missing"},
             Case{catalogue(variation(slots, R"([{"shape": "box", "bone": "Tail"}])")),
                  "key 'variations[0].parts[0].bone': unknown bone 'Tail'"},
             Case{catalogue(variation(slots, R"([{"shape": "box", "bone": "Head", "slot": 3}])")),
                  "key 'variations[0].parts[0].slot': no such material slot"},
             Case{catalogue(variation(R"([{"name": "hair", "color": "brown"}])", "[" + part + "]")),
                  "key 'variations[0].slots[0].color': expected a colour"},
             Case{catalogue(variation(slots, "[" + part + "]") + "," + variation(slots, "[" + part + "]")),
                  "key 'variations[1].name': 'A_Hair_Bob' appears twice"},
         }) {
        // Made anew for each case, so the file of one case cannot be read by the next.
        GameTesting::ScopedAssetRoot assets;
        assets.Write("Data/Wardrobe.json", c.json);
        auto wardrobe = Wardrobe::Load();
        ASSERT_FALSE(wardrobe.ok()) << c.json;
        // Looks for the fragment anywhere in the message, so the path in front of it does not
        // matter.
        EXPECT_NE(wardrobe.error().find(c.fragment), std::string::npos) << wardrobe.error();
    }
}

// Gives the comparison integers to work on. As floats the two zeros are equal, but their bits are
// 0x00000000 and 0x80000000.
std::array<uint32_t, 3> Bits(const glm::vec3& v) {
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}

// Field by field, floats to the bit: -0 and +0 differ here.
void ExpectSameCatalogue(const Wardrobe& a, const Wardrobe& b) {
    // The sizes are asserted before anything is indexed. A failed assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(a.items().size(), b.items().size());
    for (size_t i = 0; i < a.items().size(); ++i) {
        const auto& x = a.items()[i];
        const auto& y = b.items()[i];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.clothingType, y.clothingType);
        EXPECT_EQ(x.conceptType, y.conceptType);
        ASSERT_EQ(x.slots.size(), y.slots.size());
        for (size_t s = 0; s < x.slots.size(); ++s) {
            EXPECT_EQ(x.slots[s].name, y.slots[s].name);
            EXPECT_EQ(x.slots[s].color, y.slots[s].color);
        }
        ASSERT_EQ(x.parts.size(), y.parts.size());
        for (size_t p = 0; p < x.parts.size(); ++p) {
            EXPECT_EQ(x.parts[p].shape, y.parts[p].shape);
            EXPECT_EQ(x.parts[p].bone, y.parts[p].bone);
            EXPECT_EQ(Bits(x.parts[p].position), Bits(y.parts[p].position));
            EXPECT_EQ(Bits(x.parts[p].rotation), Bits(y.parts[p].rotation));
            EXPECT_EQ(Bits(x.parts[p].scale), Bits(y.parts[p].scale));
            EXPECT_EQ(x.parts[p].slot, y.parts[p].slot);
            EXPECT_EQ(std::bit_cast<uint32_t>(x.parts[p].taper), std::bit_cast<uint32_t>(y.parts[p].taper));
        }
        // Compares addresses: Find must lead to the item inside b itself. Catalogues are returned
        // by value, so a lookup that still pointed into an earlier copy would fail here.
        EXPECT_EQ(b.Find(x.name), &y);
    }
}

// Either step can fail, broken JSON in the first and a bad catalogue in the second, and both come
// back as the error of the one Result. The context is the file name used in those messages.
Engine::Result<Wardrobe> ThroughJson(const std::string& text, const std::string& context = "Wardrobe.json") {
    auto json = Engine::Json::Parse(text, context);
    if (!json) return Engine::Result<Wardrobe>::Fail(json.error());
    return Wardrobe::FromJson(*json, context);
}

// The shipped catalogue is read without a JSON tree, and to the bit as the tree reads it.
TEST_F(WardrobeTest, ShippedCatalogueReadsPlainlyAsThroughJson) {
    auto asset = Engine::Resources::Load(Wardrobe::AssetPath);
    ASSERT_TRUE(asset.ok()) << asset.error();
    auto plain = Wardrobe::FromPlainText(asset->text);
    // The shipped file has to stay within what the plain read accepts. An escape in a name, for
    // instance, would fail here even though Load could still read the file.
    ASSERT_TRUE(plain.has_value());
    auto json = ThroughJson(asset->text);
    ASSERT_TRUE(json.ok()) << json.error();
    ExpectSameCatalogue(*plain, *json);
}

// Texts the plain read must either leave to the JSON read or read as it does: what JSON makes of a repeated
// key, an escape, "-0" as an integer, an integer slot written 1.0, a byte order mark or a stray key; and
// every fault, which only the JSON read names. Load gives what the JSON read gives, either way.
TEST_F(WardrobeTest, PlainReadTakesOnlyWhatItReadsAsJsonDoes) {
    // The item text goes in front of the slots key, so it must end with a comma. There are two
    // slots, which makes 0 and 1 valid and 2 a fault.
    auto catalogue = [](const std::string& part, const std::string& item = "") {
        return R"({"variations": [{"name": "A_Hair_Bob", "clothingType": "Hair", )" + item +
               R"("slots": [{"name": "hair", "color": "#3b2418"}, {"name": "skin"}], "parts": [)" + part + "]}]}";
    };
    const std::string part = R"({"shape": "sphere", "bone": "Head", "position": [0.5, -1, 2e-1], "slot": 1})";
    struct Case {
        std::string text;
        bool plain;  // read without a JSON tree
    };
    // In the position [-0, -0.0, 0] the first number is an integer and loses its sign, while the
    // second keeps it, and the plain read must do the same. Among the faults, 01 is not a JSON
    // number, and 1e39 is too large for a float, which ends near 3.4e38.
    for (const Case& c : {
             Case{catalogue(part), true},
             Case{catalogue(part, R"("concept": "Gala", )"), true},
             Case{" \n\t" + catalogue(part) + "\r\n", true},
             Case{catalogue(R"({"shape": "frustum", "bone": "Head", "taper": 0.25, "scale": [1E2, 0.1, 3]})"), true},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "position": [-0, -0.0, 0]})"), true},
             Case{catalogue(part, R"("name": "B_Hair_Bob", )"), false},
             Case{catalogue(part, R"("concept": "Gala", "concept": "NightClub", )"), false},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "slot": 0, "slot": 1})"), false},
             Case{R"({"variations": [{"name": "A_Hair_\u0042ob", "clothingType": "Hair", "slots": [{"name": "s"}], )"
                  R"("parts": [{"shape": "box", "bone": "Head"}]}]})",
                  false},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "slot": 1.0})"), false},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "note": "x"})"), false},
             Case{catalogue(part, R"("concept": null, )"), false},
             Case{"\xEF\xBB\xBF" + catalogue(part), false},
             // faults
             Case{catalogue(R"({"shape": "box", "bone": "Head", "position": [0, 0]})"), false},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "position": [01, 0, 0]})"), false},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "scale": [1e39, 0, 0]})"), false},
             Case{catalogue(R"({"shape": "box", "bone": "Head", "slot": 2})"), false},
             Case{catalogue(R"({"shape": "box", "bone": "Tail"})"), false},
             Case{catalogue(R"({"bone": "Head"})"), false},
             Case{catalogue(part) + "]", false},
             Case{catalogue(part, R"("clothingType": "Socks", )"), false},
             Case{R"({"variations": [{"name": "A", "clothingType": "Hair", "slots": [], "parts": []}]})", false},
         }) {
        SCOPED_TRACE(c.text);
        auto plain = Wardrobe::FromPlainText(c.text);
        EXPECT_EQ(plain.has_value(), c.plain);
        GameTesting::ScopedAssetRoot assets;
        assets.Write("Data/Wardrobe.json", c.text);
        // Load puts the asset's path into its errors, so the JSON read gets the same path as
        // context; otherwise the error texts could not be equal. The file must already be written
        // for the path to be found.
        auto json = ThroughJson(c.text, Engine::Resources::Load(Wardrobe::AssetPath)->path.string());
        // Text that the plain read accepts must also be valid for the JSON read, with the same
        // result. When it declines, only the comparison with Load below remains.
        if (plain) {
            ASSERT_TRUE(json.ok()) << json.error();
            ExpectSameCatalogue(*plain, *json);
        }
        auto loaded = Wardrobe::Load();
        // Both must agree on success first, so the else branch can rely on each of them holding an
        // error.
        ASSERT_EQ(loaded.ok(), json.ok());
        if (json.ok()) {
            ExpectSameCatalogue(*loaded, *json);
        } else {
            EXPECT_EQ(loaded.error(), json.error());
        }
    }
}

TEST_F(WardrobeTest, MissingPictureFileIsLoggedByNameAndTheRestStillLoads) {
    GameTesting::ScopedAssetRoot assets;
    // DefaultRoot leads to the shipped files even while the scoped root is in place. Binary mode
    // matters because text mode may change line-end bytes on Windows and spoil the picture.
    std::ifstream png(Engine::Resources::DefaultRoot() / "Wardrobe/Gala.png", std::ios::binary);
    std::stringstream bytes;
    bytes << png.rdbuf();
    assets.Write("Wardrobe/Gala.png", bytes.str());
    // Gone.png is never written, and its atlas comes first, so the loader has to get past the
    // failure to reach the second one.
    assets.Write("Wardrobe/Pictures.json", R"({"atlases": [
        {"file": "Wardrobe/Gone.png", "sprites": {"A": [0, 0, 128, 128]}},
        {"file": "Wardrobe/Gala.png", "sprites": {"B": [128, 0, 128, 128]}}]})");
    const auto sprites = Wardrobe::LoadClothingSprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->name, "B");
    // The cell of B starts 128 pixels from the left, so its u0 is 128 divided by the atlas width;
    // zero would mean the offset was lost.
    EXPECT_GT(sprites[0]->u0, 0.0f);
    EXPECT_TRUE(Engine::Log::Contains("Wardrobe/Gone.png"));
}

}  // namespace
