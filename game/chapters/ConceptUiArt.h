#pragma once

#include <vector>

#include "game/chapters/ConceptUi.h"
#include "game/core/ConceptType.h"
#include "platform/render/Texture.h"

namespace Core::Ui {

// The title card's backgrounds, drawn in code: a rounded card with a thick white outline, a two-colour
// gradient and a motif per concept (disco dots for the night club, waves for the beach, snow for winter...).
class ConceptUiArt {
public:
    static constexpr int Width = 760;
    static constexpr int Height = 172;

    // Made once per concept and process, then shared.
    static Engine::SpritePtr Background(ConceptType conceptType);
    // One set per concept, in enumeration order.
    static std::vector<Models::ConceptSpriteSet> BackgroundSets();
};

}  // namespace Core::Ui
