#pragma once

#include <array>

#include "game/core/ConceptType.h"
#include "game/core/Enums.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// The progress screens' pictures, drawn in code and made once per process: the locked concepts' badges,
// the chapter cities and the chapter crowns.
class ProgressArt {
public:
    enum class ConceptState { Empty, Filled, Unlocked };

    // The six concepts that unlock through play, in unlock order.
    static constexpr std::array<ConceptType, 6> UnlockableConcepts{
        ConceptType::Beach,    ConceptType::Eighties, ConceptType::PyjamaParty,
        ConceptType::Bohemian, ConceptType::School,   ConceptType::Winter};

    // A round badge with the concept's icon: an outline on a dim disc (empty), in the concept's colours
    // (filled; shown over the empty one with a rising fill), and framed in gold with sparkles (unlocked).
    // Null for the concepts that are never locked.
    static Engine::SpritePtr Concept(ConceptType conceptType, ConceptState state);
    // A round picture of the city's sky and landmark.
    static Engine::SpritePtr City(Enums::City city);
    // The crown slot over a chapter node: a faint outline (empty) or the gold crown (full).
    static Engine::SpritePtr Crown(bool full);
};

}  // namespace Core::Content
