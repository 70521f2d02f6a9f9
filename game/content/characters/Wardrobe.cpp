/*
 * Reads, writes and shares the catalogue of variation meshes, and loads the clothing pictures.
 * Load first tries PlainReader, which fills the records straight from the text or gives up without
 * a reason; only then does the text go through a JSON tree and FromJson, which collects every
 * fault it finds into one message. What PlainReader accepts never reaches FromJson, so a rule
 * tightened in one has to be tightened in the other. Shared keeps one catalogue for the process in
 * SharedSlot, which LoadShared replaces and ResetShared empties.
 */
#include "game/content/characters/Wardrobe.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "game/content/characters/CharacterRig.h"
#include "game/data/LevelObject.h"
#include "platform/app/Screenshot.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace Core::Content {

namespace {

// Both readers check a part's shape against this list. ReadPart's message for a missing shape
// spells the names out again, so a new shape belongs in both places.
constexpr std::array<std::string_view, 7> Shapes{"box",  "sphere", "capsule", "cylinder",
                                                 "cone", "torus",  "frustum"};

// Alpha is not written. Adding 0.5 before the cut to an integer rounds to nearest: 0.5 becomes
// 127.5 + 0.5 = 128, written as 80.
std::string HexText(const Engine::Color& c) {
    auto channel = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Room for '#', six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

std::optional<Engine::Color> ParseHex(std::string_view text) {
    // Exactly '#' and six digits; short forms and an alpha pair are refused.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (char ch : text.substr(1)) {
        int digit = -1;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up by four bits, so "#ff00aa" ends as 0xff00aa; upper
        // and lower case read alike.
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    return Engine::Color::FromHex(rgb);
}

// Four decimals are finer than any primitive's detail and keep the file readable.
double Round(float v) {
    // Worked out in double so the text stays short: 0.1f widened is 0.10000000149, which becomes
    // 1000 after scaling and rounding and is written as 0.1.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// Leaves `out` as it was when the key gives no value or the count is wrong, so the record's
// default stands.
void ReadVec(const nlohmann::json& obj, std::string_view key, glm::vec3& out, Engine::JsonErrors& errors) {
    std::vector<float> values;
    if (!Engine::Json::Read(obj, key, values, errors)) return;
    if (values.size() != 3) {
        errors.Add(key, "expected three numbers");
        return;
    }
    out = {values[0], values[1], values[2]};
}

void ReadSlot(const nlohmann::json& json, WardrobeSlot& slot, Engine::JsonErrors& errors) {
    Engine::Json::Read(json, "name", slot.name, errors);
    if (slot.name.empty()) errors.Add("name", "missing; every material slot needs a name");
    std::string color;
    // The colour is optional: ToJson writes none for the skin slot, and a slot without one keeps
    // its default.
    if (Engine::Json::Read(json, "color", color, errors)) {
        if (auto parsed = ParseHex(color))
            slot.color = *parsed;
        else
            errors.Add("color", "expected a colour like \"#ff00aa\", got \"" + color + "\"");
    }
}

void ReadPart(const nlohmann::json& json, WardrobePart& part, Engine::JsonErrors& errors) {
    // A part without a shape would be drawn as some default primitive: an error like an unknown one.
    if (!Engine::Json::Read(json, "shape", part.shape, errors)) {
        if (!json.contains("shape") || json.at("shape").is_null())
            errors.Add("shape", "missing; expected box, sphere, capsule, cylinder, cone, torus or frustum");
    } else if (std::find(Shapes.begin(), Shapes.end(), part.shape) == Shapes.end()) {
        errors.Add("shape", "unknown shape '" + part.shape + "'");
    }
    std::string bone;
    // The chain stores the index while testing it: BoneIndex gives -1 for an unknown name, and the
    // error recorded then makes FromJson fail, so such a part never gets into a catalogue.
    if (!Engine::Json::Read(json, "bone", bone, errors))
        errors.Add("bone", "missing; expected a bone of the rig");
    else if ((part.bone = CharacterRig::BoneIndex(bone)) < 0)
        errors.Add("bone", "unknown bone '" + bone + "'");
    ReadVec(json, "position", part.position, errors);
    ReadVec(json, "rotation", part.rotation, errors);
    ReadVec(json, "scale", part.scale, errors);
    Engine::Json::Read(json, "slot", part.slot, errors);
    Engine::Json::Read(json, "taper", part.taper, errors);
}

// Goes on after a fault instead of returning, so one run reports everything wrong with the item.
void ReadItem(const nlohmann::json& json, WardrobeItem& item, Engine::JsonErrors& errors) {
    Engine::Json::Read(json, "name", item.name, errors);
    if (item.name.empty()) errors.Add("name", "missing; every variation needs its mesh name");
    std::string text;
    if (!Engine::Json::Read(json, "clothingType", text, errors))
        errors.Add("clothingType", "missing");
    else if (auto type = Models::ClothingTypeFromName(text))
        item.clothingType = *type;
    else
        errors.Add("clothingType", "unknown clothing type '" + text + "'");
    // The concept may be left out; only a name that is present but unknown is an error.
    if (Engine::Json::Read(json, "concept", text, errors)) {
        if (auto value = ConceptTypeFromName(text))
            item.conceptType = *value;
        else
            errors.Add("concept", "unknown concept '" + text + "'");
    }
    Engine::Json::Read(json, "slots", item.slots, errors, ReadSlot);
    Engine::Json::Read(json, "parts", item.parts, errors, ReadPart);
    if (item.slots.empty()) errors.Add("slots", "empty; a variation needs at least one material slot");
    if (item.parts.empty()) errors.Add("parts", "empty; a variation needs at least one part");
    // Can only run once both lists are read, since a part's slot is an index into this item's own
    // slots: with two slots, 0 and 1 pass, while -1 and 2 are reported.
    for (size_t i = 0; i < item.parts.size(); ++i)
        if (item.parts[i].slot < 0 || item.parts[i].slot >= static_cast<int>(item.slots.size()))
            errors.Add("parts[" + std::to_string(i) + "].slot", "no such material slot");
}

// Reads a catalogue text in the plain form the content tool writes straight into the records, without
// building a JSON tree first. It takes only what it can be sure of: ASCII strings without escapes, the
// known keys once each, every value valid. Anything else makes it give up, and the caller reads the text
// the general way, which names every fault.
class PlainReader {
public:
    // Keeps a view, not a copy, so the text has to outlive the reader. The finished records own
    // their strings and do not depend on it.
    explicit PlainReader(std::string_view text) : text_(text) {}

    // The position only moves forward. A false from any nested reader passes up through all
    // callers and ends here as nullopt, so a half-filled record is dropped, never returned.
    std::optional<Wardrobe> Read() {
        std::vector<WardrobeItem> items;
        bool sawVariations = false;
        bool ok = Object([&](std::string_view key) {
            // The exchange marks the key as seen and tells whether it already was, so a second
            // "variations" gives up like an unknown key.
            if (key != "variations" || std::exchange(sawVariations, true)) return false;
            return Array([&] {
                // The element is filled in place; the list grows only between elements, so the
                // reference handed to Item stays valid while it reads.
                items.emplace_back();
                return Item(items.back());
            });
        });
        SkipSpace();
        // The whole text must be used up: anything but white space after the closing brace gives
        // up.
        if (!ok || !sawVariations || at_ != text_.size()) return std::nullopt;
        Wardrobe wardrobe;
        for (WardrobeItem& item : items) {
            // Add would let a second item of the same name take over the lookup, so the duplicate
            // is left to FromJson, which names it.
            if (wardrobe.Find(item.name)) return std::nullopt;
            wardrobe.Add(std::move(item));
        }
        return wardrobe;
    }

private:
    std::string_view text_;
    size_t at_ = 0;

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' ||
                                      text_[at_] == '\t'))
            ++at_;
    }
    // Skips white space first and moves on only on a match, so a failed Take can be followed by a
    // test for another character.
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool Peek(char c) {
        SkipSpace();
        return at_ < text_.size() && text_[at_] == c;
    }

    // An object whose every key `value(key)` reads the value of; false from it gives up.
    template <typename Value>
    bool Object(Value&& value) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        // A comma must be followed by another key, so a trailing comma fails in String.
        do {
            std::string_view key;
            if (!String(key) || !Take(':') || !value(key)) return false;
        } while (Take(','));
        return Take('}');
    }
    // A non-empty array whose every element `element()` reads.
    template <typename Element>
    bool Array(Element&& element) {
        // An empty list gives up here: slots and parts must not be empty, and an empty
        // "variations" is left to the general way.
        if (!Take('[') || Peek(']')) return false;
        do {
            if (!element()) return false;
        } while (Take(','));
        return Take(']');
    }

    // Gives a view into the text without its quotes. That is exact only because escapes are
    // refused: the raw bytes are then the string's value.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const size_t start = at_;
        while (at_ < text_.size()) {
            // Compared as unsigned, so the range tests mean the same whether or not char is
            // signed.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                out = text_.substr(start, at_ - start);
                ++at_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++at_;
        }
        return false;
    }
    bool String(std::string& out) {
        std::string_view view;
        if (!String(view)) return false;
        out.assign(view);
        return true;
    }

    // A JSON number token; `whole` when it has neither fraction nor exponent.
    bool NumberToken(std::string_view& out, bool& whole) {
        SkipSpace();
        const size_t start = at_;
        auto digits = [&] {
            const size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ - from;
        };
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        // A leading zero stands alone, as JSON demands: "05" yields the token "0", and the caller
        // then fails on the 5 where it expects a comma or a bracket.
        if (at_ < text_.size() && text_[at_] == '0')
            ++at_;
        else if (digits() == 0)
            return false;
        whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            // A point or an exponent needs at least one digit after it, so "1." and "1e" are
            // refused.
            if (digits() == 0) return false;
            whole = false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (digits() == 0) return false;
            whole = false;
        }
        out = text_.substr(start, at_ - start);
        return true;
    }
    // A whole token is an integer to JSON and becomes a float through it: "-0" is +0.
    bool Number(float& out) {
        std::string_view token;
        bool whole = false;
        // At most 15 characters, so a whole token always fits into a long long; longer ones go the
        // general way.
        if (!NumberToken(token, whole) || token.size() > 15) return false;
        double value = 0;
        if (whole) {
            long long integer = 0;
            if (std::from_chars(token.data(), token.data() + token.size(), integer).ec != std::errc{}) return false;
            value = static_cast<double>(integer);
        } else if (std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc{}) {
            return false;
        }
        // Checked while still a double, because converting a value beyond float's range is
        // undefined: "1e39" parses as a double but exceeds FLT_MAX, about 3.4e38.
        if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
        out = static_cast<float>(value);
        return true;
    }
    bool Number(int& out) {
        std::string_view token;
        bool whole = false;
        // Nine characters reach at most 999999999, which fits a 32-bit int. "1.0" is refused
        // because it is not a whole token.
        if (!NumberToken(token, whole) || !whole || token.size() > 9) return false;
        return std::from_chars(token.data(), token.data() + token.size(), out).ec == std::errc{};
    }
    // Writes component by component, so a failure may leave `out` partly changed; the whole record
    // is discarded then.
    bool Vec(glm::vec3& out) {
        return Take('[') && Number(out.x) && Take(',') && Number(out.y) && Take(',') && Number(out.z) &&
               Take(']');
    }

    // Each key at most once: a repeated key means its last value to JSON.
    static bool Once(unsigned& seen, unsigned bit) {
        // Each key of an object has its own bit in `seen`, which afterwards also tells which
        // required keys were present.
        if (seen & bit) return false;
        seen |= bit;
        return true;
    }

    bool Slot(WardrobeSlot& slot) {
        unsigned seen = 0;
        std::string_view color;
        bool hasColor = false;
        if (!Object([&](std::string_view key) {
                if (key == "name") return Once(seen, 1) && String(slot.name);
                // The assignment doubles as the result: a colour that is not a plain string ends
                // the object at once.
                if (key == "color") return Once(seen, 2) && (hasColor = String(color));
                return false;
            }))
            return false;
        if (slot.name.empty()) return false;
        // Without the key the slot's default colour stays, as in ReadSlot.
        if (hasColor) {
            auto parsed = ParseHex(color);
            if (!parsed) return false;
            slot.color = *parsed;
        }
        return true;
    }

    // The slot index is not checked here, because "parts" may come before "slots" in the text;
    // Item does it when both are known.
    bool Part(WardrobePart& part) {
        unsigned seen = 0;
        std::string_view bone;
        if (!Object([&](std::string_view key) {
                if (key == "shape") return Once(seen, 1) && String(part.shape);
                if (key == "bone") return Once(seen, 2) && String(bone);
                if (key == "position") return Once(seen, 4) && Vec(part.position);
                if (key == "rotation") return Once(seen, 8) && Vec(part.rotation);
                if (key == "scale") return Once(seen, 16) && Vec(part.scale);
                if (key == "slot") return Once(seen, 32) && Number(part.slot);
                if (key == "taper") return Once(seen, 64) && Number(part.taper);
                return false;
            }))
            return false;
        // Bits 1 and 2 are shape and bone, the two keys a part cannot do without; the others fall
        // back on the record's defaults.
        if ((seen & 3) != 3 || std::find(Shapes.begin(), Shapes.end(), part.shape) == Shapes.end()) return false;
        part.bone = CharacterRig::BoneIndex(bone);
        return part.bone >= 0;
    }

    bool Item(WardrobeItem& item) {
        unsigned seen = 0;
        // Type and concept are kept as views and turned into values after the object is read, so
        // the keys may come in any order.
        std::string_view type, conceptName;
        if (!Object([&](std::string_view key) {
                if (key == "name") return Once(seen, 1) && String(item.name);
                if (key == "clothingType") return Once(seen, 2) && String(type);
                if (key == "concept") return Once(seen, 4) && String(conceptName);
                if (key == "slots")
                    return Once(seen, 8) && Array([&] {
                               item.slots.emplace_back();
                               return Slot(item.slots.back());
                           });
                if (key == "parts")
                    return Once(seen, 16) && Array([&] {
                               item.parts.emplace_back();
                               return Part(item.parts.back());
                           });
                return false;
            }))
            return false;
        // Required are clothingType (2), slots (8) and parts (16), together 26; the concept's bit
        // 4 is left out because that key is optional.
        if (item.name.empty() || (seen & (2 | 8 | 16)) != (2 | 8 | 16)) return false;
        auto clothingType = Models::ClothingTypeFromName(type);
        if (!clothingType) return false;
        item.clothingType = *clothingType;
        if (seen & 4) {
            auto conceptType = ConceptTypeFromName(conceptName);
            if (!conceptType) return false;
            item.conceptType = *conceptType;
        }
        for (const WardrobePart& part : item.parts)
            if (part.slot < 0 || part.slot >= static_cast<int>(item.slots.size())) return false;
        return true;
    }
};

// A static inside a function is made on first use, so the slot is ready even for a call during
// static initialisation.
std::unique_ptr<Wardrobe>& SharedSlot() {
    static std::unique_ptr<Wardrobe> shared;
    return shared;
}

}  // namespace

void Wardrobe::Add(WardrobeItem item) {
    // The size before the push is the new item's index, and the name is read before the item is
    // moved from. A repeated name points to the later item, while both stay in the list, so
    // callers check Find first.
    byName_[item.name] = items_.size();
    items_.push_back(std::move(item));
}

// Gives null for an unknown name, otherwise a pointer to the catalogue's own item, valid only
// while the catalogue lives.
const WardrobeItem* Wardrobe::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &items_[it->second];
}

Engine::Result<Wardrobe> Wardrobe::FromJson(const nlohmann::json& json, std::string_view context) {
    using R = Engine::Result<Wardrobe>;
    Engine::JsonErrors errors{std::string(context)};
    if (!json.is_object())
        return R::Fail(std::string(context) + ": expected a JSON object with \"variations\"");
    std::vector<WardrobeItem> items;
    if (!Engine::Json::Read(json, "variations", items, errors, ReadItem))
        errors.Add("variations", "missing; expected the list of variation meshes");
    Wardrobe wardrobe;
    // Find has to run before Add, or every item would meet itself. Nameless items are passed over,
    // as ReadItem has already reported them. If the third item repeats a name, the key reads
    // "variations[2].name".
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].name.empty() && wardrobe.Find(items[i].name))
            errors.Add("variations[" + std::to_string(i) + "].name", "'" + items[i].name + "' appears twice");
        wardrobe.Add(std::move(items[i]));
    }
    // Decided only at the end, so faults from the items and repeated names arrive in one message.
    if (errors.Any()) return R::Fail(errors.Text());
    return R::Ok(std::move(wardrobe));
}

// nullopt means that the text is not in the plain form, not that it is wrong; the same text may
// still pass FromJson.
std::optional<Wardrobe> Wardrobe::FromPlainText(std::string_view text) {
    return PlainReader(text).Read();
}

Engine::Result<Wardrobe> Wardrobe::Load(std::string_view path) {
    using R = Engine::Result<Wardrobe>;
    auto asset = Engine::Resources::Load(path);
    if (!asset) return R::Fail(asset.error());
    // The quick way first; when it gives up, the same text is parsed from the start, so nothing of
    // the first attempt carries over.
    if (auto plain = FromPlainText(asset->text)) return R::Ok(std::move(*plain));
    auto json = Engine::Json::Parse(asset->text, asset->path.string());
    if (!json) return R::Fail(json.error());
    return FromJson(*json, asset->path.string());
}

// Writes a form that both readers take, but not without loss: numbers keep four decimals, colours
// eight bits a channel, and the skin slot's colour is dropped.
nlohmann::json Wardrobe::ToJson() const {
    nlohmann::json variations = nlohmann::json::array();
    for (const WardrobeItem& item : items_) {
        nlohmann::json slots = nlohmann::json::array();
        for (const WardrobeSlot& slot : item.slots) {
            nlohmann::json s{{"name", slot.name}};
            if (slot.name != SkinSlot) s["color"] = HexText(slot.color);
            slots.push_back(std::move(s));
        }
        nlohmann::json parts = nlohmann::json::array();
        for (const WardrobePart& part : item.parts) {
            // part.bone is used as an array index unchecked, so it must be a bone of the rig, as
            // both readers ensure; a part built in code has to keep to that too.
            nlohmann::json p{{"shape", part.shape},
                             {"bone", CharacterRig::BoneNames[static_cast<size_t>(part.bone)]},
                             {"position", Vec(part.position)},
                             {"rotation", Vec(part.rotation)},
                             {"scale", Vec(part.scale)},
                             {"slot", part.slot}};
            // Other shapes get no taper key, so theirs reads back as the default.
            if (part.shape == "frustum") p["taper"] = Round(part.taper);
            parts.push_back(std::move(p));
        }
        variations.push_back({{"name", item.name},
                              {"clothingType", ToString(item.clothingType)},
                              {"concept", ToString(item.conceptType)},
                              {"slots", std::move(slots)},
                              {"parts", std::move(parts)}});
    }
    return {{"variations", std::move(variations)}};
}

// Loads on first use and returns the kept catalogue afterwards. The reference does not survive
// LoadShared or ResetShared, which destroy that object.
const Wardrobe& Wardrobe::Shared() {
    std::unique_ptr<Wardrobe>& shared = SharedSlot();
    if (shared) return *shared;
    auto loaded = Load();
    if (!loaded) {
        // Not kept: the next model built tries again, so one bad asset root does not stick for the process.
        Engine::Log::Error("Wardrobe: {}", loaded.error());
        // Static, since the returned reference must outlive the call; lookups in it simply find
        // nothing.
        static const Wardrobe empty;
        return empty;
    }
    shared = std::make_unique<Wardrobe>(std::move(*loaded));
    return *shared;
}

Engine::Status Wardrobe::LoadShared() {
    auto loaded = Load();
    // Returns before touching the slot, so a failed load leaves the present catalogue in use.
    if (!loaded) return Engine::Status::Fail(loaded.error());
    // Destroys the old catalogue, and with it every item pointer taken from it. Geometry that
    // CharacterFactory keeps by name is not renewed by this; its ClearCache does that.
    SharedSlot() = std::make_unique<Wardrobe>(std::move(*loaded));
    return Engine::Status::Ok();
}

// Empties the slot, so the next Shared call loads the file again.
void Wardrobe::ResetShared() {
    SharedSlot().reset();
}

// Reads an index of picture sheets and cuts each into named sprites. An unreadable index gives an
// empty list; a sheet that cannot be opened costs only its own sprites, as the loop goes on with
// the next.
std::vector<Engine::SpritePtr> Wardrobe::LoadClothingSprites(std::string_view indexPath) {
    std::vector<Engine::SpritePtr> sprites;
    auto asset = Engine::Resources::Load(indexPath);
    if (!asset) {
        Engine::Log::Error("Clothing pictures: {}", asset.error());
        return sprites;
    }
    auto json = Engine::Json::Parse(asset->text, asset->path.string());
    if (!json || !json->is_object() || !json->contains("atlases") || !(*json)["atlases"].is_array()) {
        Engine::Log::Error("Clothing pictures: {}: expected an object with \"atlases\"",
                           json ? asset->path.string() : json.error());
        return sprites;
    }
    for (const nlohmann::json& atlas : (*json)["atlases"]) {
        const std::string file = atlas.value("file", std::string());
        const std::filesystem::path path = Engine::Resources::Root() / file;
        // Without a file name the path would be the resource root itself, so that case becomes an
        // error before anything is opened.
        auto texture = file.empty() ? Engine::Result<Engine::TexturePtr>::Fail("no file named")
                                    : Engine::Screenshot::OpenPng(path);
        if (!texture) {
            Engine::Log::Error("Clothing pictures: cannot read '{}': {}", path.string(), texture.error());
            continue;
        }
        // All sprites cut from one sheet share this texture.
        Engine::TexturePtr sheet = *texture;
        sheet->name = file;
        const auto w = static_cast<float>(sheet->width), h = static_cast<float>(sheet->height);
        if (!atlas.contains("sprites") || !atlas["sprites"].is_object()) continue;
        for (const auto& [name, rect] : atlas["sprites"].items()) {
            if (!rect.is_array() || rect.size() != 4 || !rect[0].is_number()) {
                Engine::Log::Error("Clothing pictures: {}: key 'sprites.{}': expected [x, y, width, height]",
                                   asset->path.string(), name);
                continue;
            }
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = name;
            sprite->texture = sheet;
            // Pixel rectangles become fractions of the sheet: on a 512 x 256 sheet, [128, 64, 64,
            // 32] gives u from 0.25 to 192 / 512 = 0.375 and v from 0.25 to 96 / 256 = 0.375.
            sprite->u0 = rect[0].get<float>() / w;
            sprite->v0 = rect[1].get<float>() / h;
            sprite->u1 = (rect[0].get<float>() + rect[2].get<float>()) / w;
            sprite->v1 = (rect[1].get<float>() + rect[3].get<float>()) / h;
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

}  // namespace Core::Content
