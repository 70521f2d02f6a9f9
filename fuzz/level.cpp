// A level asset: JSON text mapped onto the two outfit templates with their wardrobe trees.
#include "fuzz/FuzzSupport.h"
#include "game/data/LevelObject.h"
#include "platform/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    auto json = Engine::Json::Parse(Fuzz::Text(data, size), "Level.json");
    if (!json) return 0;
    Core::Models::LevelObject level;
    Engine::JsonErrors errors("Level.json");
    Core::Models::ReadJson(*json, level, errors);
    if (errors.Any()) (void)errors.Text();
    return 0;
}
