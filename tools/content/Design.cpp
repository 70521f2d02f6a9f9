/*
 * Turns a hand-written table of fashion concepts into the wardrobe items and the level files that
 * name them. The table gives garment kinds and colours; MakePlans crosses these into named designs
 * and deals them out by side and layout without reusing one. BuildCatalogue then builds a wardrobe
 * item for each planned design, while BuildLevelAsset writes just the names as JSON. Both start
 * from their own call to MakePlans, which depends on nothing but the constant tables, so the names
 * in a level asset match the catalogue as long as neither function forms names by itself.
 */
#include "tools/content/Design.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content/Garments.h"

namespace RrContent {

using Core::Content::Wardrobe;
using Core::Content::WardrobeItem;
using Engine::Color;

namespace {

struct Swatch {
    // Becomes the last part of the item name, so the names within one palette must differ. Two
    // equal ones would give two designs the same name, and BuildCatalogue would build just the
    // first.
    const char* name;
    uint32_t hex;
};

// The length of the two lists decides whether MakePlans succeeds. A type that occurs in n layouts
// needs 4n good designs and 2n wrong ones. Shoes occur in three, so they need 12 and 6, which is
// exactly three kinds times four palette colours and three kinds times two clash colours. With two
// shoe kinds MakePlans would throw.
struct PieceDesign {
    ClothingType type;
    std::vector<const char*> good;   // kinds that suit the concept
    std::vector<const char*> wrong;  // plausible garments that clash with it
};

struct ConceptDesign {
    ConceptType conceptType;
    // The order matters: a design's accent is the palette colour after its main one, wrapping at
    // the end. In the night club palette Magenta gets a Cyan accent and Silver gets Magenta.
    std::array<Swatch, 4> palette;
    std::array<Swatch, 2> clash;  // the colours its wrong pieces come in
    bool paletteHair;             // hair in the palette's colours rather than natural ones
    // Looked up by type later, so the order of the entries is free, but a type that a layout asks
    // for must be present or the lookup in MakePlans throws.
    std::vector<PieceDesign> pieces;
    bool dressFirst = false;  // the dress layout opens the concept
};

// Main colours for good hair where paletteHair is false; the accent, used for bands and clips,
// still comes from the concept's palette.
constexpr std::array<Swatch, 4> NaturalHair{
    {{"Chestnut", 0x7b4a2a}, {"Blonde", 0xf2cf5b}, {"Auburn", 0xa0422a}, {"Raven", 0x221c22}}};
// Main colours for wrong hair in every concept, whatever paletteHair says, because the clash
// colours are meant for clothes.
constexpr std::array<Swatch, 2> OddHair{{{"Ash", 0x9a9aa0}, {"Ginger", 0xd2691e}}};

using T = ClothingType;

// One palette per concept, the right pieces and the clashing ones.
const std::vector<ConceptDesign>& Concepts() {
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it. The kind names are plain strings that the compiler can't check against the garment list;
    // a misspelt one shows up as an exception from Combine.
    static const std::vector<ConceptDesign> concepts{
        {ConceptType::NightClub,
         {{{"Magenta", 0xe4007c}, {"Cyan", 0x00d8e8}, {"Black", 0x1b1b22}, {"Silver", 0xc9ccd6}}},
         {{{"Olive", 0x7a7a3a}, {"Beige", 0xd8c8a8}}},
         true,
         {{T::Hair, {"Bob", "LongWaves"}, {"Curlers", "Pigtails"}},
          {T::Top, {"CropTop", "Corset"}, {"Puffer", "PyjamaTop"}},
          {T::Bottom, {"MiniSkirt", "Leggings"}, {"CargoShorts", "SnowPants"}},
          {T::Dress, {"SequinMini", "MiniDress"}, {"Onesie", "Raincoat"}},
          {T::Shoes, {"Platforms", "Heels", "KneeBoots"}, {"HikingBoots", "Slippers", "RainBoots"}},
          {T::Accessories, {"ChokerNecklace", "SunGlasses"}, {"KnitHat", "MittenGloves"}}}},
        {ConceptType::Sport,
         {{{"Lime", 0x9be22d}, {"White", 0xf4f6f8}, {"Royal", 0x2952e3}, {"Sky", 0x5ec8ff}}},
         {{{"Burgundy", 0x800020}, {"Gold", 0xd4a017}}},
         false,
         {{T::Hair, {"Ponytail", "Buzz"}, {"Updo", "BigCurls"}},
          {T::Top, {"Jersey", "CropTop"}, {"Corset", "Puffer"}},
          {T::Bottom, {"TrackPants", "Shorts"}, {"PencilSkirt", "Tutu"}},
          {T::Dress, {"MiniDress", "Swimsuit"}, {"BallGown", "Gown"}},
          {T::Shoes, {"Sneakers", "HikingBoots", "FlipFlops"}, {"Heels", "Platforms", "KneeBoots"}},
          {T::Accessories, {"CapHat", "SkiGlasses"}, {"PearlNecklace", "SatinGloves"}}}},
        {ConceptType::Gala,
         {{{"Gold", 0xd4a017}, {"Burgundy", 0x800020}, {"Ivory", 0xfff4dc}, {"Midnight", 0x1f1b3a}}},
         {{{"Khaki", 0xa89f6b}, {"Neon", 0x39ff14}}},
         false,
         {{T::Hair, {"Updo", "LongWaves"}, {"Mohawk", "Curlers"}},
          {T::Top, {"Corset", "Blouse"}, {"Hoodie", "Jersey"}},
          {T::Bottom, {"PencilSkirt", "PleatedSkirt"}, {"CargoShorts", "TrackPants"}},
          {T::Dress, {"BallGown", "Gown"}, {"Onesie", "Swimsuit"}},
          {T::Shoes, {"Heels", "Platforms", "Sandals"}, {"FlipFlops", "Sneakers", "RainBoots"}},
          {T::Accessories, {"PearlNecklace", "SatinGloves"}, {"CapHat", "HardHat"}}},
         true},
        {ConceptType::Formal,
         {{{"Navy", 0x1f2a5a}, {"Charcoal", 0x36454f}, {"White", 0xf5f5f5}, {"Wine", 0x6d213c}}},
         {{{"NeonPink", 0xff2fb9}, {"NeonLime", 0xb8ff2e}}},
         false,
         {{T::Hair, {"Bob", "Updo"}, {"Mohawk", "Pigtails"}},
          {T::Top, {"Blazer", "Blouse"}, {"BikiniTop", "CropTop"}},
          {T::Bottom, {"PencilSkirt", "Trousers"}, {"Tutu", "CargoShorts"}},
          {T::Dress, {"MiniDress", "SlipDress"}, {"Swimsuit", "Onesie"}},
          {T::Shoes, {"Heels", "Loafers", "KneeBoots"}, {"RainBoots", "FlipFlops", "Slippers"}},
          {T::Accessories, {"ReadingGlasses", "TieNecklace"}, {"FlowerCrownHat", "BoxingGloves"}}}},
        {ConceptType::Date,
         {{{"Rose", 0xff7aa2}, {"Cream", 0xfff3e0}, {"Red", 0xd7263d}, {"Blush", 0xf7c6d0}}},
         {{{"Grey", 0x8d8d8d}, {"HiVis", 0xffdd00}}},
         false,
         {{T::Hair, {"LongWaves", "Updo"}, {"Curlers", "Mohawk"}},
          {T::Top, {"Blouse", "CropTop"}, {"Hoodie", "Puffer"}},
          {T::Bottom, {"MiniSkirt", "PleatedSkirt"}, {"TrackPants", "SnowPants"}},
          {T::Dress, {"SlipDress", "MiniDress"}, {"Onesie", "Raincoat"}},
          {T::Shoes, {"Sandals", "Heels", "Loafers"}, {"SnowBoots", "HikingBoots", "RainBoots"}},
          {T::Accessories, {"ChainNecklace", "CatEyeGlasses"}, {"HardHat", "SkiGlasses"}}}},
        {ConceptType::Beach,
         {{{"Turquoise", 0x20c4c4}, {"Coral", 0xff7f6a}, {"Sand", 0xe9d3a3}, {"Sunny", 0xffd23f}}},
         {{{"Charcoal", 0x3a3a44}, {"Tweed", 0x7b5e3b}}},
         false,
         {{T::Hair, {"LongWaves", "Ponytail"}, {"Curlers", "Updo"}},
          {T::Top, {"BikiniTop", "CropTop"}, {"Sweater", "Puffer"}},
          {T::Bottom, {"Sarong", "Shorts"}, {"SnowPants", "PencilSkirt"}},
          {T::Dress, {"Swimsuit", "SlipDress"}, {"Raincoat", "BallGown"}},
          {T::Shoes, {"Sandals", "FlipFlops", "Platforms"}, {"KneeBoots", "SnowBoots", "HikingBoots"}},
          {T::Accessories, {"SunHat", "SunGlasses"}, {"WoolScarf", "MittenGloves"}}}},
        {ConceptType::Eighties,
         {{{"HotPink", 0xff3ea5}, {"Purple", 0x8f00ff}, {"Yellow", 0xffe600}, {"Aqua", 0x2de2e6}}},
         {{{"Grey", 0x9a9a9a}, {"Taupe", 0x8b7d6b}}},
         true,
         {{T::Hair, {"BigCurls", "Ponytail"}, {"Buzz", "Updo"}},
          {T::Top, {"ShoulderPads", "CropTop"}, {"Blazer", "Puffer"}},
          {T::Bottom, {"Leggings", "MiniSkirt"}, {"Trousers", "CargoShorts"}},
          {T::Dress, {"SequinMini", "MiniDress"}, {"Raincoat", "Onesie"}},
          {T::Shoes, {"Sneakers", "Platforms", "KneeBoots"}, {"HikingBoots", "Loafers", "Slippers"}},
          {T::Accessories, {"SunGlasses", "ChainNecklace"}, {"TieNecklace", "HardHat"}}}},
        {ConceptType::PyjamaParty,
         {{{"Lilac", 0xc8a2c8}, {"BabyBlue", 0x89cff0}, {"Peach", 0xffcba4}, {"Mint", 0xb5ead7}}},
         {{{"Black", 0x1b1b22}, {"Camo", 0x5b6b3a}}},
         false,
         {{T::Hair, {"Curlers", "Pigtails"}, {"Mohawk", "Updo"}},
          {T::Top, {"PyjamaTop", "Hoodie"}, {"Blazer", "Corset"}},
          {T::Bottom, {"PyjamaPants", "Shorts"}, {"PencilSkirt", "CargoShorts"}},
          {T::Dress, {"Onesie", "SlipDress"}, {"BallGown", "Raincoat"}},
          {T::Shoes, {"Slippers", "FlipFlops", "Sneakers"}, {"HikingBoots", "Heels", "KneeBoots"}},
          {T::Accessories, {"SleepMaskGlasses", "KnitHat"}, {"HardHat", "TieNecklace"}}}},
        {ConceptType::Bohemian,
         {{{"Terracotta", 0xc8553d}, {"Olive", 0x708238}, {"Mustard", 0xe1ad01}, {"Cream", 0xf3e5c0}}},
         {{{"Neon", 0x39ff14}, {"Chrome", 0xc0c8d8}}},
         false,
         {{T::Hair, {"LongWaves", "Afro"}, {"Buzz", "Mohawk"}},
          {T::Top, {"FringeVest", "Blouse"}, {"Blazer", "Jersey"}},
          {T::Bottom, {"Flares", "Sarong"}, {"TrackPants", "PencilSkirt"}},
          {T::Dress, {"MaxiDress", "SlipDress"}, {"Swimsuit", "Raincoat"}},
          {T::Shoes, {"Sandals", "KneeBoots", "FlipFlops"}, {"Sneakers", "Platforms", "RainBoots"}},
          {T::Accessories, {"FlowerCrownHat", "SunGlasses"}, {"HardHat", "BoxingGloves"}}}},
        {ConceptType::School,
         {{{"PlaidRed", 0xb22222}, {"Navy", 0x1f2a5a}, {"White", 0xf7f7f7}, {"Camel", 0xc19a6b}}},
         {{{"Gold", 0xe8b923}, {"Hot", 0xff3ea5}}},
         false,
         {{T::Hair, {"Pigtails", "Ponytail"}, {"Mohawk", "BigCurls"}},
          {T::Top, {"Blouse", "Sweater"}, {"BikiniTop", "Corset"}},
          {T::Bottom, {"PleatedSkirt", "Trousers"}, {"Tutu", "Shorts"}},
          {T::Dress, {"MiniDress", "MaxiDress"}, {"BallGown", "Swimsuit"}},
          {T::Shoes, {"Loafers", "Sneakers", "KneeBoots"}, {"Heels", "FlipFlops", "Platforms"}},
          {T::Accessories, {"TieNecklace", "BeretHat"}, {"ChokerNecklace", "BoxingGloves"}}}},
        {ConceptType::Winter,
         {{{"IceBlue", 0xa5d8ff}, {"White", 0xfbfbff}, {"DeepRed", 0x9b1d20}, {"Forest", 0x2f5d50}}},
         {{{"Coral", 0xff7f6a}, {"Straw", 0xe9cf7a}}},
         false,
         {{T::Hair, {"LongWaves", "Bob"}, {"Mohawk", "Curlers"}},
          {T::Top, {"Puffer", "Sweater"}, {"BikiniTop", "CropTop"}},
          {T::Bottom, {"SnowPants", "Jeans"}, {"Shorts", "Tutu"}},
          {T::Dress, {"LongCoat", "MaxiDress"}, {"Swimsuit", "SlipDress"}},
          {T::Shoes, {"SnowBoots", "KneeBoots", "HikingBoots"}, {"Sandals", "FlipFlops", "Heels"}},
          {T::Accessories, {"KnitHat", "MittenGloves"}, {"SunHat", "LeiNecklace"}}}},
    };
    return concepts;
}

// The three layout shapes: four distinct piece types each, one piece per platform.
const std::array<std::array<T, 4>, 3>& Layouts(bool dressFirst) {
    // Both sets hold the same three shapes with the first two swapped. Each type therefore occurs
    // equally often in either: shoes three times, the dress once, the others twice. The list
    // lengths in the concept table rely on these counts, so a changed shape may need more kinds
    // there.
    static const std::array<std::array<T, 4>, 3> usual{{{T::Hair, T::Top, T::Bottom, T::Shoes},
                                                        {T::Hair, T::Dress, T::Accessories, T::Shoes},
                                                        {T::Accessories, T::Top, T::Bottom, T::Shoes}}};
    static const std::array<std::array<T, 4>, 3> dress{{{T::Hair, T::Dress, T::Accessories, T::Shoes},
                                                        {T::Hair, T::Top, T::Bottom, T::Shoes},
                                                        {T::Accessories, T::Top, T::Bottom, T::Shoes}}};
    return dressFirst ? dress : usual;
}

struct Design {
    std::string name;
    // Points into the static list behind AllGarments, which outlives any plan; the design doesn't
    // own it.
    const GarmentKind* kind;
    Look look;
};

// Kind × colour pairs in an order where neighbours differ in both.
template <size_t N>
std::vector<Design> Combine(const std::string& prefix, const std::vector<const char*>& kinds,
                            const std::array<Swatch, N>& colours, const std::array<Swatch, 4>& accents) {
    std::vector<Design> designs;
    // The outer loop shifts the colours by one on each pass, so after N passes each kind has met
    // each colour exactly once and no pair repeats.
    for (size_t d = 0; d < N; ++d)
        for (size_t k = 0; k < kinds.size(); ++k) {
            // With two kinds and four colours the order is kind 0 in colour 0, kind 1 in colour 1,
            // then kind 0 in colour 1, kind 1 in colour 2, and so on. MakePlans takes good designs
            // in twos from an even index, and such a pair differs in kind and in colour, also with
            // the three shoe kinds.
            const size_t c = (k + d) % N;
            const GarmentKind* kind = FindGarment(kinds[k]);
            if (!kind) throw std::runtime_error(std::string("no garment kind ") + kinds[k]);
            // The accent is taken from the palette even when the main colour is a clash or hair
            // colour. For c = 3 the index (3 + 1) % 4 wraps to 0.
            designs.push_back({prefix + kinds[k] + "_" + colours[c].name,
                               kind,
                               {Color::FromHex(colours[c].hex), Color::FromHex(accents[(c + 1) % 4].hex)}});
        }
    return designs;
}

struct Piece {
    ClothingType type;
    std::array<Design, 3> variations;  // two good ones, then the wrong one
};
struct Plan {
    ConceptType conceptType;
    std::array<std::vector<std::array<Piece, 4>>, 2> layouts;  // [side][layout]
};

// Works concept by concept in two steps: first a pool of good and wrong designs for each clothing
// type, then a walk over the layouts that deals from these pools. Nothing is random, so repeated
// calls give equal plans, which the level assets depend on.
std::vector<Plan> MakePlans() {
    std::vector<Plan> plans;
    for (const ConceptDesign& c : Concepts()) {
        Plan plan{c.conceptType, {}};
        const std::string conceptName(ToString(c.conceptType));
        std::map<T, std::pair<std::vector<Design>, std::vector<Design>>> pools;
        for (const PieceDesign& piece : c.pieces) {
            const std::string prefix = conceptName + "_" + std::string(ToString(piece.type)) + "_";
            const bool hair = piece.type == T::Hair;
            // The extra "wrong_" in the prefix keeps a wrong design from sharing a name with a
            // good one, even if both lists held the same kind and colour name.
            pools[piece.type] = {hair && !c.paletteHair ? Combine(prefix, piece.good, NaturalHair, c.palette)
                                                        : Combine(prefix, piece.good, c.palette, c.palette),
                                 hair ? Combine(prefix + "wrong_", piece.wrong, OddHair, c.palette)
                                      : Combine(prefix + "wrong_", piece.wrong, c.clash, c.palette)};
        }
        // Counts how often each type has been dealt in this concept. It must live outside the
        // layout loop: reset per layout, each layout would get the same designs again.
        std::map<T, int> occurrences;
        for (const auto& shape : Layouts(c.dressFirst)) {
            // The design pointers in here start out unset; the loops below fill all four pieces of
            // both sides before anything is copied into the plan.
            std::array<std::array<Piece, 4>, 2> sides;
            for (size_t i = 0; i < shape.size(); ++i) {
                const int occurrence = occurrences[shape[i]]++;
                auto& [good, wrong] = pools.at(shape[i]);
                for (size_t side = 0; side < 2; ++side) {
                    // Numbers the sets so that no two places share one: the first side takes the
                    // even sets, the second the odd ones. Shoes in the third layout have
                    // occurrence 2, so the sides get sets 4 and 5; set 5 takes good designs 10 and
                    // 11 and wrong design 5, the last of each pool.
                    const size_t set = static_cast<size_t>(occurrence) * 2 + side;
                    // Checks the higher of the two good indices, which covers the lower one too. A
                    // table with too few kinds stops here with the concept and type in the message
                    // instead of reading past the pool.
                    if (2 * set + 1 >= good.size() || set >= wrong.size())
                        throw std::runtime_error(conceptName + ": too few designs for " +
                                                 std::string(ToString(shape[i])));
                    sides[side][i] = {shape[i], {good[2 * set], good[2 * set + 1], wrong[set]}};
                }
            }
            for (size_t side = 0; side < 2; ++side) plan.layouts[side].push_back(sides[side]);
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace

// Walks concepts, sides, layouts, pieces and variations, so items are added in plan order. Each
// concept plans 2 x 3 x 4 x 3 = 72 designs.
Wardrobe BuildCatalogue() {
    Wardrobe wardrobe;
    for (const Plan& plan : MakePlans())
        for (const auto& side : plan.layouts)
            for (const auto& layout : side)
                for (const Piece& piece : layout)
                    for (const Design& design : piece.variations) {
                        // A name is built once: if it is in the wardrobe already, the first item
                        // stays and this design is passed over.
                        if (wardrobe.Find(design.name)) continue;
                        WardrobeItem item;
                        item.name = design.name;
                        item.clothingType = piece.type;
                        item.conceptType = plan.conceptType;
                        // The garment's builder fills in the slots and parts; it gets a fresh
                        // item, so slot numbers start at 0 for each design.
                        design.kind->build(item, design.look);
                        wardrobe.Add(std::move(item));
                    }
    return wardrobe;
}

// Assets are variants of the same plans, not new designs. The layout order repeats after three
// assets and the picture swap after two, so asset 7 would equal asset 1 apart from its names; the
// five in use all differ.
nlohmann::json BuildLevelAsset(int k) {
    nlohmann::json asset;
    const std::vector<Plan> plans = MakePlans();
    for (size_t side = 0; side < 2; ++side) {
        nlohmann::json concepts = nlohmann::json::array();
        for (const Plan& plan : plans) {
            const auto& layouts = plan.layouts[side];
            nlohmann::json levels = nlohmann::json::array();
            // Each asset starts the concept at another layout and swaps the two good pictures on even ones.
            for (size_t l = 0; l < layouts.size(); ++l) {
                // For k = 2 the levels take layouts 1, 2, 0, and k = 4 is back at 0, 1, 2. k must
                // be at least 1, since k - 1 is cast to an unsigned type.
                const auto& layout = layouts[(l + static_cast<size_t>(k - 1)) % layouts.size()];
                nlohmann::json clothes = nlohmann::json::array();
                for (const Piece& piece : layout) {
                    // Only the first two names trade places; the wrong one keeps index 2 in each
                    // asset, so that position can be relied on.
                    const bool swap = k % 2 == 0;
                    clothes.push_back({{"clothingType", ToString(piece.type)},
                                       {"variations",
                                        {piece.variations[swap ? 1 : 0].name,
                                         piece.variations[swap ? 0 : 1].name, piece.variations[2].name}}});
                }
                levels.push_back({{"clothes", std::move(clothes)}});
            }
            concepts.push_back({{"conceptType", ToString(plan.conceptType)}, {"levels", std::move(levels)}});
        }
        const std::string name = (side == 0 ? "PlayerOutfit" : "AiOutfit") + std::to_string(k);
        asset[side == 0 ? "myOutfit" : "aiOutfit"] = {{"name", name}, {"concepts", std::move(concepts)}};
    }
    return asset;
}

}  // namespace RrContent
