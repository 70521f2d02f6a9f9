#pragma once

#include "game/shop/ShopCatalogue.h"

namespace RrContent {

// The shop's four tabs: body models for gems, walk effects won on the runway, and two tabs still to come.
// Element i of tab 0 is body model i, element i of tab 1 is walk effect i.
Core::Data::ShopCatalogue BuildShopCatalogue();

}  // namespace RrContent

namespace Engine {
class GameObject;
}  // namespace Engine

namespace RrContent {

// A small still life of walk effect i (stars, hearts, bubbles, a halo ...) under `root`, for its picture.
void BuildEffectPreview(Engine::GameObject& root, int effect);

}  // namespace RrContent
