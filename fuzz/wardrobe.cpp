// The wardrobe catalogue: JSON text mapped onto variation meshes (parts, bones, slots, colours).
#include "game/content/characters/Wardrobe.h"

#include "fuzz/FuzzSupport.h"
#include "platform/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    const auto text = Fuzz::Text(data, size);
    auto plain = Core::Content::Wardrobe::FromPlainText(text);
    auto json = Engine::Json::Parse(text, "Wardrobe.json");
    Fuzz::Require(!plain || bool(json), "a text read plainly is valid JSON");
    if (!json) return 0;
    auto wardrobe = Core::Content::Wardrobe::FromJson(*json, "Wardrobe.json");
    Fuzz::Require(!plain || bool(wardrobe), "a text read plainly is a valid catalogue");
    if (!wardrobe) return 0;
    // The plain read gives what the JSON read gives (the written form rounds alike on both).
    if (plain) Fuzz::Require(plain->ToJson() == wardrobe->ToJson(), "the plain read matches the JSON read");
    // What the content tool writes back must load again, with the same variations.
    auto again = Core::Content::Wardrobe::FromJson(wardrobe->ToJson(), "Wardrobe.json (written)");
    Fuzz::Require(bool(again), "a loaded wardrobe written back loads again", again ? "" : again.error());
    Fuzz::Require(again->items().size() == wardrobe->items().size(), "the written wardrobe keeps its items");
    for (const auto& item : wardrobe->items())
        Fuzz::Require(again->Find(item.name) != nullptr, "the written wardrobe keeps every name");
    return 0;
}
