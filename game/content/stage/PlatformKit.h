#pragma once

#include "game/core/ClothingType.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// Where the runway's platforms put things, in units along +z from a platform's own origin.
//
// Variant A (slow motion): the start zone slows the run 1 → 0.1 over 2 s; the dash line sits where the
// runner is at ~0.14 of full speed (1.6 s, 3.4 units on). Even a 6.5 s timeout and the 1 s speed-up end by
// ~9.5 units, so the next start zone at 12 is always met at full speed.
// Variant B (platform pull): no slow-down, so the panel's 6.5 s run 29 units past the dash line; the next
// long part starts at 36. A pulled part lands at root + 2, i.e. 0.4 behind the player's model, which leaves
// its dash line 3 units ahead.
namespace PlatformLayout {
inline constexpr float NormalDistance = 12.0f;
inline constexpr float LongDistance = 36.0f;
inline constexpr float GiftDistance = 9.0f;  // what the gift platform takes in the pull variant
inline constexpr float ZoneDepth = 1.0f;     // deep enough that a long frame step still overlaps
inline constexpr float StartZoneZ = 0.5f;    // zone centres
inline constexpr float DashLineZ = 3.9f;
// The box of the slow-motion gift platform sits in the gap before the part it shares a position with; the
// pulled one sits ahead of the runner.
inline constexpr float ShortGiftBoxZ = -2.6f;
inline constexpr float LongGiftBoxZ = 5.0f;
inline constexpr float PlayerLaneX = -0.7f;
}  // namespace PlatformLayout

// The platform templates: each carries a PlatformPart with the six clothing-type icons, an icon gate, side
// paths and (choice platforms) the start and dash-line trigger zones, or (gift platforms) a gift box.
class PlatformKit {
public:
    static Engine::Template NormalPart();
    static Engine::Template LongPart();
    static Engine::Template GiftShort();
    static Engine::Template GiftLong();
    // A round badge with the type's glyph, drawn once per process; named "<Type>Icon".
    static Engine::SpritePtr ClothingIcon(ClothingType type);
};

}  // namespace Core::Content
