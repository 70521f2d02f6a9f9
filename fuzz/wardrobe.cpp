// The wardrobe catalogue: JSON text mapped onto variation meshes (parts, bones, slots, colours).
#include "game/content/characters/Wardrobe.h"

#include "fuzz/FuzzSupport.h"
#include "platform/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    auto json = Engine::Json::Parse(Fuzz::Text(data, size), "Wardrobe.json");
    if (!json) return 0;
    auto wardrobe = Core::Content::Wardrobe::FromJson(*json, "Wardrobe.json");
    if (!wardrobe) return 0;
    // What the content tool writes back must load again, with the same variations.
    auto again = Core::Content::Wardrobe::FromJson(wardrobe->ToJson(), "Wardrobe.json (written)");
    Fuzz::Require(bool(again), "a loaded wardrobe written back loads again", again ? "" : again.error());
    Fuzz::Require(again->items().size() == wardrobe->items().size(), "the written wardrobe keeps its items");
    for (const auto& item : wardrobe->items())
        Fuzz::Require(again->Find(item.name) != nullptr, "the written wardrobe keeps every name");
    return 0;
}
