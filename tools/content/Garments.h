#pragma once

#include <string>
#include <vector>

#include "game/content/characters/Wardrobe.h"

namespace RrContent {

// The colours one variation is made in.
struct Look {
    Engine::Color main;
    Engine::Color accent;
};

// Fills a catalogue item's slots and parts with one garment kind (a bob, a ball gown, knee boots…).
using GarmentFn = void (*)(Core::Content::WardrobeItem& item, const Look& look);

struct GarmentKind {
    const char* name;  // goes into the variation name, e.g. "SunHat"
    ClothingType type;
    GarmentFn build;
};

// Every kind the wardrobe is made of; nullptr when the name is unknown.
const GarmentKind* FindGarment(const std::string& name);
const std::vector<GarmentKind>& AllGarments();

}  // namespace RrContent
