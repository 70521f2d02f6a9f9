// The shop catalogue: tabs with their elements, prices and pictures.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/shop/ShopCatalogue.h"
#include "platform/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Prepare();
    auto json = Engine::Json::Parse(Fuzz::Text(data, size), "Shop.json");
    if (!json) return 0;
    auto catalogue = Core::Data::ShopCatalogue::FromJson(*json, "Shop.json");
    if (!catalogue) return 0;
    // A catalogue that passed every rule is written back the same.
    const std::string written =
        catalogue->ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto reread = Engine::Json::Parse(written, "Shop.json (written)");
    Fuzz::Require(bool(reread), "a written catalogue parses");
    auto again = Core::Data::ShopCatalogue::FromJson(*reread, "Shop.json (written)");
    Fuzz::Require(bool(again), "a loaded catalogue written back loads again");
    Fuzz::Require(again->ToJson() == catalogue->ToJson(), "the written catalogue keeps its content");
    return 0;
}
