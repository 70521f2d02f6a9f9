/*
 * Builds a LevelObject from a level's JSON asset and checks that its wardrobe trees are complete.
 * Load fetches and parses the text, then ReadJson descends through outfit, concept, layout and
 * clothing piece, one reader per depth, each passed as a callback to the reader above it. Problems
 * collect in a shared JsonErrors instead of stopping at the first, and a single one makes Load
 * fail. Levels that pass are cached by file path together with their text.
 */
#include "game/data/LevelObject.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/data/Resources.h"

namespace Core::Models {

// Compares with ToString's output, so case matters and the spelling is kept in one place. A new
// clothing type must also be added to this list, or its name is rejected as unknown.
std::optional<ClothingType> ClothingTypeFromName(std::string_view name) {
    for (ClothingType type : {ClothingType::Hair, ClothingType::Dress, ClothingType::Top,
                              ClothingType::Bottom, ClothingType::Shoes, ClothingType::Accessories})
        if (ToString(type) == name) return type;
    return std::nullopt;
}

namespace {

// A level offers one piece per platform and the panel shows three variations of it.
constexpr size_t PiecesPerLayout = 4;
constexpr size_t VariationsPerPiece = 3;

// Fills one piece from its type name and mesh names. An unknown type is recorded without stopping,
// so the variations are still checked in the same pass.
void ReadClothing(const nlohmann::json& json, OutfitTemplate::Clothing& clothing,
                  Engine::JsonErrors& errors) {
    std::string type;
    if (!Engine::Json::Read(json, "clothingType", type, errors))
        errors.Add("clothingType", "missing; expected Hair, Dress, Top, Bottom, Shoes or Accessories");
    else if (auto value = ClothingTypeFromName(type))
        clothing.clothingType = *value;
    else
        errors.Add("clothingType", "unknown clothing type '" + type + "'");
    std::vector<std::string> names;
    if (!Engine::Json::Read(json, "variations", names, errors)) {
        // Adds the "missing" message only when the key is absent; a key that is present but could
        // not be read gets no second message here.
        if (!json.contains("variations"))
            errors.Add("variations", "missing; expected the variation mesh names");
        return;
    }
    // Three is a minimum: longer lists are accepted and kept whole.
    if (names.size() < VariationsPerPiece)
        errors.Add("variations", "has " + std::to_string(names.size()) + "; a piece needs at least " +
                                     std::to_string(VariationsPerPiece));
    for (size_t i = 0; i < names.size(); ++i) {
        // Empty names are reported by position but still stored, so indices match the file: "a",
        // "", "c" gives an error at variations[1].
        if (names[i].empty()) errors.Add("variations[" + std::to_string(i) + "]", "empty mesh name");
        clothing.variations.push_back({names[i]});
    }
}

void ReadLayout(const nlohmann::json& json, OutfitTemplate::Level& level, Engine::JsonErrors& errors) {
    // An absent key gets the first message. When the key is present the size test runs whether or
    // not the read succeeded, so a list left empty is reported as an empty layout, and three
    // pieces as "has 3 pieces".
    if (!Engine::Json::Read(json, "clothes", level.clothes, errors, ReadClothing) &&
        !json.contains("clothes"))
        errors.Add("clothes", "missing; expected the layout's clothing pieces");
    else if (level.clothes.size() < PiecesPerLayout)
        errors.Add("clothes",
                   (level.clothes.empty() ? std::string("empty layout")
                                          : "has " + std::to_string(level.clothes.size()) + " pieces") +
                       "; a level offers " + std::to_string(PiecesPerLayout));
}

void ReadConcept(const nlohmann::json& json, OutfitTemplate::Concept& conceptData,
                 Engine::JsonErrors& errors) {
    std::string type;
    if (!Engine::Json::Read(json, "conceptType", type, errors))
        errors.Add("conceptType", "missing; expected a concept name such as \"NightClub\"");
    else if (auto value = ConceptTypeFromName(type))
        conceptData.conceptType = *value;
    else
        errors.Add("conceptType", "unknown concept '" + type + "'");
    // Same pattern as in ReadLayout: absent and empty get different messages, so a present but
    // empty list is not called missing.
    if (!Engine::Json::Read(json, "levels", conceptData.levels, errors, ReadLayout) &&
        !json.contains("levels"))
        errors.Add("levels", "missing; expected the concept's level layouts");
    else if (conceptData.levels.empty())
        errors.Add("levels", "empty; a concept needs at least one layout");
}

void ReadOutfit(const nlohmann::json& json, OutfitTemplate& outfit, Engine::JsonErrors& errors) {
    // An empty name counts as a missing one, since the template is identified by it.
    if (!Engine::Json::Read(json, "name", outfit.name, errors) || outfit.name.empty())
        errors.Add("name", "missing or empty; expected the outfit template's name");
    if (!Engine::Json::Read(json, "concepts", outfit.concepts, errors, ReadConcept) &&
        !json.contains("concepts"))
        errors.Add("concepts", "missing; expected the wardrobe tree per concept");
    else if (outfit.concepts.empty())
        errors.Add("concepts", "empty; expected the wardrobe tree per concept");
}

void ReadOutfitField(const nlohmann::json& json, std::string_view key, OutfitTemplate& field,
                     Engine::JsonErrors& errors) {
    // An explicit null is treated like an absent key, because both outfits are required.
    if (!json.contains(key) || json.at(std::string(key)).is_null()) {
        errors.Add(key, "missing; expected an outfit template object");
        return;
    }
    Engine::Json::Read(json, key, field, errors, ReadOutfit);
}

}  // namespace

void ReadJson(const nlohmann::json& json, LevelObject& level, Engine::JsonErrors& errors) {
    // Load makes this test too, with a message naming the expected keys; this one covers direct
    // callers and stops before any key is looked up.
    if (!json.is_object()) {
        errors.Add("", "expected a JSON object, got " + Engine::Json::Detail::Describe(json));
        return;
    }
    Engine::Json::Read(json, "id", level.id, errors);
    ReadOutfitField(json, "myOutfit", level.myOutfit, errors);
    ReadOutfitField(json, "aiOutfit", level.aiOutfit, errors);
}

// Returns a checked level or one error text covering the problems found. The id comes from the
// file, and the asset field keeps its default of 0.
Engine::Result<LevelObject> LevelObject::Load(std::string_view path) {
    using R = Engine::Result<LevelObject>;
    auto asset = Engine::Resources::Load(path);
    if (!asset) return R::Fail(asset.error());
    // Every level start reads its asset again, and the start-up check reads them all: a file whose text is
    // the one last parsed from that place gives the level parsed then.
    struct Parsed {
        std::string text;
        LevelObject level;
    };
    static std::unordered_map<std::string, Parsed> parsed;
    const std::string file = asset->path.string();
    // The whole text is compared, not just the path, so a file edited while the program runs is
    // parsed again. The asset is still loaded on every call; only parsing and checking are saved.
    if (auto it = parsed.find(file); it != parsed.end() && it->second.text == asset->text)
        return R::Ok(it->second.level);
    auto json = Engine::Json::Parse(asset->text, asset->path.string());
    if (!json) return R::Fail(json.error());
    if (!json->is_object())
        return R::Fail(asset->path.string() +
                       ": expected a JSON object with \"myOutfit\" and \"aiOutfit\", got " +
                       Engine::Json::Detail::Describe(*json));
    LevelObject level;
    Engine::JsonErrors errors(asset->path.string());
    ReadJson(*json, level, errors);
    // Returns before the cache is touched, so a faulty file is never stored and reports its errors
    // again on every call.
    if (errors.Any()) return R::Fail(errors.Text());
    // Keeps the map at 16 entries or fewer: a new file arriving at 16 empties it and becomes the
    // only entry. The cost is parsing the others again when they are next loaded.
    if (parsed.size() >= 16) parsed.clear();  // the shipped levels are a handful
    // An edited file has the same key as before, so its entry must be overwritten; a plain insert
    // would keep the old text and level. The level is copied here because it is still returned
    // below.
    parsed.insert_or_assign(file, Parsed{std::move(asset->text), level});
    return R::Ok(std::move(level));
}

}  // namespace Core::Models
