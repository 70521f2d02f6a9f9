/*
 * Builds garments out of simple shapes attached to the bones of the character rig. AllGarments
 * pairs each kind name with a builder, and FindGarment looks a kind up by that name. A builder
 * takes an empty item and a two-colour Look, registers named colour slots through B and adds parts
 * that refer to those slots by index. Shared helpers for shells, torsos, sleeves, legs, skirts and
 * shoe uppers keep garments of one sort fitting the same body, mostly through a grow value.
 * Positions are relative to a part's bone, with +z to the front and limbs running down -y.
 */
#include "tools/content/Garments.h"

#include <cmath>

#include "game/content/characters/CharacterRig.h"

namespace RrContent {

using Core::Content::WardrobeItem;
using Core::Content::WardrobePart;
using Engine::Color;
using glm::vec3;
namespace Rig = Core::Content::CharacterRig;

namespace {

// Darkens for f below 1; nothing is clamped here, so a factor above 1 could push a channel past
// its usual range. The builders use 0.35 and 0.8.
Color Shade(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f);
}
// t is the share of b: 0 gives a and 1 gives b. Mix(Lens, accent, 0.3) is therefore 70 percent
// Lens.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
}
// Fixed colours for details that should look the same whatever the Look says, or that serve as a
// base for Mix.
const Color Sole = Color::FromHex(0x2a2230);
const Color White = Color::FromHex(0xfaf7f2);
const Color Gold = Color::FromHex(0xe8b923);
const Color Silver = Color::FromHex(0xd0d4dc);
const Color Lens = Color::FromHex(0x2c2f4a);

// Slots by name, parts on bones: the vocabulary every garment below is written in.
struct B {
    // A reference, and the sole state of B. A second B on the same item sees the slots that an
    // earlier builder made, which is how TopHoodie and DressSequinMini extend another garment. It
    // must not outlive the item.
    WardrobeItem& item;
    // Returns the index of the slot with this name, adding it if it is new. The first colour wins:
    // a later call with the same name ignores its colour argument. Builders may thus ask for a
    // slot inside a loop without creating duplicates. Parts store the index, so slots must not be
    // reordered or removed afterwards.
    int Slot(const std::string& name, Color color) {
        for (size_t i = 0; i < item.slots.size(); ++i)
            if (item.slots[i].name == name) return static_cast<int>(i);
        item.slots.push_back({name, color});
        return static_cast<int>(item.slots.size()) - 1;
    }
    // The slot must be an index that Slot returned for this same item; nothing is checked here,
    // nor is the shape name. Rotation is in degrees about x, y and z and defaults to zero. Taper
    // matters for the frustum calls and stays at 1 elsewhere.
    void Add(const char* shape, int bone, vec3 position, vec3 scale, int slot, vec3 rotation = {},
             float taper = 1.0f) {
        WardrobePart part;
        part.shape = shape;
        part.bone = bone;
        part.position = position;
        part.scale = scale;
        part.slot = slot;
        part.rotation = rotation;
        part.taper = taper;
        item.parts.push_back(part);
    }
};

// Turns the loop value -1 or 1 into a bone. Left goes with negative x, so a part offset by side *
// x lands on the outer side of the same limb it is attached to.
int Side(int left, int right, float side) {
    return side < 0 ? left : right;
}

// ---- hair (head bone space: the skull's centre is at y 0.19, radii 0.17 x 0.2 x 0.175) ----

void Shell(B& b, int s, float grow = 0.0f) {
    // Covers the skull but not the face. The sphere is wider than the skull, 0.385 against 0.34,
    // but is moved back by 0.04: its front ends near z 0.155 while the skull reaches 0.175. A
    // larger grow also moves that front edge forward and would start to cover the face.
    b.Add("sphere", Rig::Head, {0, 0.225f, -0.04f}, vec3(0.385f, 0.39f, 0.39f) + grow, s);
}
// Sits high on the forehead, with its lower edge at about y 0.265, clear of the glasses, whose
// rims are centred at y 0.19.
void Fringe(B& b, int s) {
    b.Add("sphere", Rig::Head, {0, 0.33f, 0.075f}, {0.32f, 0.13f, 0.18f}, s, {-10, 0, 0});
}
void HairBob(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    Shell(b, s);
    Fringe(b, s);
    // The side lobes reach down to about y 0.01, close to the bottom of the skull at -0.01, which
    // gives the bob its length.
    for (float side : {-1.0f, 1.0f})
        b.Add("sphere", Rig::Head, {side * 0.155f, 0.15f, 0.0f}, {0.11f, 0.28f, 0.26f}, s);
    b.Add("sphere", Rig::Head, {0, 0.15f, -0.1f}, {0.36f, 0.3f, 0.2f}, s);
    b.Add("torus", Rig::Head, {0, 0.35f, -0.02f}, {0.33f, 0.3f, 0.35f}, b.Slot("band", l.accent),
          {-18, 0, 0});
}
void HairPonytail(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    Shell(b, s);
    Fringe(b, s);
    // The tail hangs from the knot added next; the accent ring lies between the two, at z -0.22
    // against -0.2 for the knot and -0.26 for the tail.
    b.Add("capsule", Rig::Head, {0, 0.17f, -0.26f}, {0.12f, 0.2f, 0.12f}, s, {28, 0, 0});
    b.Add("sphere", Rig::Head, {0, 0.3f, -0.2f}, {0.14f, 0.14f, 0.14f}, s);
    b.Add("torus", Rig::Head, {0, 0.29f, -0.22f}, {0.12f, 0.3f, 0.12f}, b.Slot("tie", l.accent), {60, 0, 0});
}
void HairUpdo(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    Shell(b, s);
    Fringe(b, s);
    b.Add("sphere", Rig::Head, {0, 0.43f, -0.08f}, {0.22f, 0.2f, 0.22f}, s);
    // Shares x and z with the bun and lies 0.03 lower, so it reads as a ring round the bun's base.
    // Move both together.
    b.Add("torus", Rig::Head, {0, 0.4f, -0.08f}, {0.2f, 0.4f, 0.2f}, b.Slot("pin", l.accent));
}
void HairLongWaves(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    // Slightly fuller than the other styles that use the shell.
    Shell(b, s, 0.01f);
    Fringe(b, s);
    b.Add("capsule", Rig::Head, {0, 0.02f, -0.11f}, {0.38f, 0.26f, 0.15f}, s);
    // Offsets and z rotations are both multiplied by side, so one set of numbers gives a mirrored
    // pair. Flipping just one of them would make the two strands lean the same way. The same
    // pattern is used throughout the garments below.
    for (float side : {-1.0f, 1.0f}) {
        b.Add("capsule", Rig::Head, {side * 0.165f, 0.06f, -0.01f}, {0.1f, 0.24f, 0.13f}, s,
              {0, 0, side * -6.0f});
        b.Add("sphere", Rig::Head, {side * 0.15f, -0.14f, -0.04f}, {0.12f, 0.12f, 0.13f}, s);
    }
    // Not mirrored on purpose of the layout: a positive x puts the one clip on the right side of
    // the head.
    b.Add("sphere", Rig::Head, {0.11f, 0.33f, 0.09f}, {0.06f, 0.06f, 0.03f}, b.Slot("clip", l.accent));
}
void HairBuzz(WardrobeItem& item, const Look& l) {
    B b{item};
    // Replaces the shell with a closer sphere, 0.375 wide instead of 0.385, and adds no fringe.
    // The accent is not used, so this item has a single slot.
    b.Add("sphere", Rig::Head, {0, 0.23f, -0.045f}, {0.375f, 0.375f, 0.38f}, b.Slot("hair", l.main));
}
void HairAfro(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    // Much bigger than the shell, so it has to sit further back: centred at z -0.09 with a depth
    // of 0.5, its front ends near 0.16 and still leaves the face out.
    b.Add("sphere", Rig::Head, {0, 0.28f, -0.09f}, {0.54f, 0.5f, 0.5f}, s);
    b.Add("torus", Rig::Head, {0, 0.33f, 0.0f}, {0.38f, 0.5f, 0.38f}, b.Slot("band", l.accent), {-20, 0, 0});
}
void HairBigCurls(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    Shell(b, s);
    // The volume comes from overlapping spheres on the crown, at the sides and at the back, all in
    // the hair slot; there is no fringe here.
    b.Add("sphere", Rig::Head, {0, 0.4f, -0.02f}, {0.34f, 0.24f, 0.32f}, s);
    for (float side : {-1.0f, 1.0f}) {
        b.Add("sphere", Rig::Head, {side * 0.2f, 0.25f, -0.06f}, glm::vec3(0.22f), s);
        b.Add("sphere", Rig::Head, {side * 0.19f, 0.06f, -0.08f}, glm::vec3(0.2f), s);
    }
    b.Add("sphere", Rig::Head, {0, 0.14f, -0.17f}, {0.34f, 0.3f, 0.22f}, s);
    b.Add("torus", Rig::Head, {0, 0.37f, 0.0f}, {0.4f, 0.6f, 0.4f}, b.Slot("scrunchie", l.accent),
          {-20, 0, 0});
}
void HairPigtails(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    Shell(b, s);
    Fringe(b, s);
    int t = b.Slot("bows", l.accent);
    for (float side : {-1.0f, 1.0f}) {
        // The tails stand out at 35 degrees, and the bow lies between tail and head, at x 0.2
        // against 0.27 for the tail.
        b.Add("capsule", Rig::Head, {side * 0.27f, 0.17f, -0.06f}, {0.11f, 0.17f, 0.11f}, s,
              {0, 0, side * 35.0f});
        b.Add("sphere", Rig::Head, {side * 0.2f, 0.27f, -0.05f}, {0.09f, 0.06f, 0.11f}, t);
    }
}
void HairMohawk(WardrobeItem& item, const Look& l) {
    B b{item};
    // The same sphere as the buzz cut, at 35 percent of the main colour, so the scalp looks shaved
    // next to the full-coloured strip. That needs two slots, and the shaved one comes first.
    b.Add("sphere", Rig::Head, {0, 0.23f, -0.045f}, {0.375f, 0.375f, 0.38f},
          b.Slot("shave", Shade(l.main, 0.35f)));
    b.Add("box", Rig::Head, {0, 0.42f, -0.05f}, {0.07f, 0.16f, 0.36f}, b.Slot("hair", l.main), {-8, 0, 0});
}
void HairCurlers(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("hair", l.main);
    Shell(b, s);
    int c = b.Slot("curlers", l.accent);
    for (int i = 0; i < 5; ++i) {
        // Spreads five curlers over the crown from -0.9 to 0.9 radians. The middle one, i = 2, has
        // a = 0 and sits on top at x 0, y 0.40; the first is at about x -0.157, y 0.347.
        const float a = -0.9f + 0.45f * static_cast<float>(i);
        b.Add("cylinder", Rig::Head, {0.2f * std::sin(a), 0.26f + 0.14f * std::cos(a), -0.02f},
              {0.07f, 0.06f, 0.07f}, c, {90, 0, 0});
    }
}

// ---- tops (chest: torso 0.34 wide, 0.3 tall about y 0.05; spine: waist 0.25 wide) ----

void Torso(B& b, int s, float grow = 0.0f, bool waist = true) {
    // The base for fitted tops. It covers two bones, chest and spine, so that the garment bends
    // with the body instead of staying stiff. Grow thickens it for heavier cloth; the two bust
    // spheres take half of it, which keeps them from standing out further on thick garments.
    b.Add("capsule", Rig::Chest, {0, 0.05f, 0}, vec3(0.37f, 0.16f, 0.235f) + grow, s);
    for (float side : {-1.0f, 1.0f})
        b.Add("sphere", Rig::Chest, {side * 0.065f, 0.06f, 0.075f},
              vec3(0.145f, 0.135f, 0.115f) + grow * 0.5f, s);
    if (waist) b.Add("capsule", Rig::Spine, {0, 0.02f, 0}, vec3(0.28f, 0.14f, 0.205f) + grow, s);
}
void Sleeves(B& b, int s, bool longSleeves, float grow = 0.0f) {
    for (float side : {-1.0f, 1.0f}) {
        const int upper = Side(Rig::UpperArmL, Rig::UpperArmR, side),
                  lower = Side(Rig::LowerArmL, Rig::LowerArmR, side);
        // A sphere at the arm bone's origin covers the shoulder joint. The sleeve below grows in x
        // and z but not in length, so thicker cloth doesn't make the sleeve longer.
        b.Add("sphere", upper, {0, 0, 0}, vec3(0.125f) + grow, s);
        b.Add("frustum", upper, {0, longSleeves ? -0.15f : -0.07f, 0},
              vec3(0.105f + grow, longSleeves ? 0.16f : 0.08f, 0.105f + grow), s, {}, 0.95f);
        // The forearm needs a part of its own on the lower arm bone, otherwise a long sleeve
        // wouldn't follow the bending elbow.
        if (longSleeves)
            b.Add("frustum", lower, {0, -0.12f, 0}, vec3(0.1f + grow, 0.13f, 0.1f + grow), s, {}, 1.1f);
    }
}
void TopTee(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main);
    Torso(b, s);
    Sleeves(b, s, false);
    // Collar and print have the same colour but separate slots, so each can be told apart by name.
    b.Add("torus", Rig::Chest, {0, 0.19f, 0.0f}, {0.22f, 0.3f, 0.2f}, b.Slot("collar", l.accent));
    b.Add("box", Rig::Chest, {0, 0.04f, 0.13f}, {0.14f, 0.1f, 0.02f}, b.Slot("print", l.accent));
}
void TopCrop(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main);
    // Doesn't use Torso, because that would put cloth on the spine too. With parts on the chest
    // bone alone, the midriff stays bare.
    b.Add("capsule", Rig::Chest, {0, 0.07f, 0}, {0.365f, 0.12f, 0.232f}, s);
    for (float side : {-1.0f, 1.0f}) {
        b.Add("sphere", Rig::Chest, {side * 0.065f, 0.06f, 0.075f}, {0.145f, 0.135f, 0.115f}, s);
        b.Add("box", Rig::Chest, {side * 0.09f, 0.17f, 0.0f}, {0.025f, 0.08f, 0.2f},
              b.Slot("straps", l.accent));
    }
    // Asks for the straps slot again and gets the index made in the loop above, so hem and straps
    // share one slot.
    b.Add("cylinder", Rig::Chest, {0, 0.0f, 0}, {0.345f, 0.015f, 0.222f}, b.Slot("straps", l.accent));
}
void TopBlazer(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main), a = b.Slot("lapels", l.accent);
    Torso(b, s, 0.01f);
    Sleeves(b, s, true, 0.01f);
    // Carries the jacket below the waist: Torso ends at the spine, and this flared piece on the
    // hips forms the hem.
    b.Add("frustum", Rig::Hips, {0, 0.02f, 0}, {0.4f, 0.08f, 0.27f}, s, {}, 0.85f);
    for (float side : {-1.0f, 1.0f}) {
        // Opposite tilts of 20 degrees turn the two boxes into a V of lapels.
        b.Add("box", Rig::Chest, {side * 0.06f, 0.1f, 0.135f}, {0.05f, 0.16f, 0.02f}, a,
              {0, 0, side * 20.0f});
        // Reaches the right arm by adding 2 to the left arm's bone index, so it depends on the
        // rig's bone numbering, unlike the calls that name both bones through Side.
        b.Add("box", Rig::UpperArmL + (side < 0 ? 0 : 2), {0, 0.03f, 0}, {0.15f, 0.05f, 0.13f}, s);
    }
    for (float y : {-0.02f, 0.05f})
        b.Add("sphere", Rig::Chest, {0, y, 0.128f}, vec3(0.025f), b.Slot("buttons", Gold));
}
void TopShoulderPads(WardrobeItem& item, const Look& l) {
    // The whole blazer comes first, with its slots and parts; the pads are then added to the same
    // item, in an own slot although the lapels have the same accent.
    TopBlazer(item, l);
    B b{item};
    int a = b.Slot("pads", l.accent);
    for (float side : {-1.0f, 1.0f})
        b.Add("box", Side(Rig::UpperArmL, Rig::UpperArmR, side), {side * 0.02f, 0.05f, 0},
              {0.2f, 0.08f, 0.17f}, a, {0, 0, side * -12.0f});
}
void TopJersey(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main), a = b.Slot("stripes", l.accent);
    Torso(b, s, 0.005f);
    Sleeves(b, s, false, 0.01f);
    // The waist stripe must be a little larger than the cloth beneath or it would vanish inside
    // it: 0.29 x 0.215 against 0.285 x 0.21 for the torso with its grow of 0.005.
    b.Add("capsule", Rig::Spine, {0, 0.02f, 0}, {0.29f, 0.05f, 0.215f}, a);
    b.Add("box", Rig::Chest, {0, 0.05f, 0.138f}, {0.06f, 0.12f, 0.01f}, a);
    b.Add("torus", Rig::Chest, {0, 0.19f, 0.0f}, {0.22f, 0.35f, 0.2f}, a);
    for (float side : {-1.0f, 1.0f})
        b.Add("torus", Side(Rig::UpperArmL, Rig::UpperArmR, side), {0, -0.13f, 0}, {0.11f, 0.3f, 0.11f}, a);
}
void TopSweater(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("knit", l.main), a = b.Slot("rib", l.accent);
    Torso(b, s, 0.02f);
    Sleeves(b, s, true, 0.02f);
    // The ribbed collar, hem and chest stripe share one accent slot, so they change colour
    // together.
    b.Add("cylinder", Rig::Chest, {0, 0.22f, 0}, {0.14f, 0.06f, 0.14f}, a);
    b.Add("cylinder", Rig::Spine, {0, -0.08f, 0}, {0.3f, 0.03f, 0.225f}, a);
    b.Add("box", Rig::Chest, {0, 0.05f, 0.145f}, {0.3f, 0.04f, 0.02f}, a);
}
void TopHoodie(WardrobeItem& item, const Look& l) {
    TopSweater(item, l);
    B b{item};
    // Finds the slot that TopSweater has already made, so the hood gets the same index and colour
    // as the body. Renaming the sweater's slot would leave the hood with a slot of its own.
    int s = b.Slot("knit", l.main);
    // The hood lies folded behind the neck, hence the negative z.
    b.Add("sphere", Rig::Chest, {0, 0.22f, -0.13f}, {0.3f, 0.2f, 0.17f}, s);
    b.Add("box", Rig::Spine, {0, 0.0f, 0.11f}, {0.18f, 0.1f, 0.03f}, b.Slot("pocket", Shade(l.main, 0.8f)));
}
void TopPuffer(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("shell", l.main), a = b.Slot("fur", l.accent);
    // Uses its own bulky capsules, 0.46 wide where Torso has 0.37, and a matching grow of 0.04 for
    // the sleeves. The two rings in the shell slot make the padded ridges.
    b.Add("capsule", Rig::Chest, {0, 0.05f, 0}, {0.46f, 0.19f, 0.31f}, s);
    b.Add("capsule", Rig::Spine, {0, 0.0f, 0}, {0.43f, 0.17f, 0.3f}, s);
    b.Add("frustum", Rig::Hips, {0, 0.0f, 0}, {0.44f, 0.09f, 0.31f}, s, {}, 0.95f);
    for (float y : {0.14f, 0.0f}) b.Add("torus", Rig::Chest, {0, y, 0}, {0.45f, 0.35f, 0.31f}, s);
    Sleeves(b, s, true, 0.04f);
    // The second scale value sets how thick the ring looks: 0.9 for fur here, about 0.3 for thin
    // collars and bands.
    b.Add("torus", Rig::Chest, {0, 0.22f, 0}, {0.26f, 0.9f, 0.24f}, a);
}
void TopBlouse(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("silk", l.main), a = b.Slot("collar", l.accent);
    Torso(b, s);
    Sleeves(b, s, true);
    // The collar wings are tipped forward by 20 degrees and turned 30 degrees to opposite sides,
    // which leaves them open at the throat.
    for (float side : {-1.0f, 1.0f})
        b.Add("box", Rig::Chest, {side * 0.05f, 0.19f, 0.1f}, {0.09f, 0.02f, 0.08f}, a,
              {20, side * 30.0f, 0});
    for (float y : {-0.05f, 0.03f, 0.11f}) b.Add("sphere", Rig::Chest, {0, y, 0.125f}, vec3(0.02f), a);
}
void TopCorset(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("satin", l.main), a = b.Slot("laces", l.accent);
    b.Add("capsule", Rig::Chest, {0, 0.04f, 0}, {0.365f, 0.13f, 0.232f}, s);
    for (float side : {-1.0f, 1.0f})
        b.Add("sphere", Rig::Chest, {side * 0.065f, 0.06f, 0.075f}, {0.145f, 0.135f, 0.115f}, s);
    b.Add("capsule", Rig::Spine, {0, 0.02f, 0}, {0.275f, 0.14f, 0.2f}, s);
    // One value drives both height and tilt. From bottom to top the laces sit at y -0.05, 0.01,
    // 0.07 and 0.13 and lean by -20, -8, 4 and 16 degrees, so they look crossed rather than
    // stacked.
    for (float y : {-0.1f, -0.04f, 0.02f, 0.08f})
        b.Add("box", Rig::Spine, {0, y + 0.05f, 0.1f}, {0.08f, 0.012f, 0.02f}, a, {0, 0, y * 200.0f});
}
void TopBikini(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main), a = b.Slot("ties", l.accent);
    // Cups, ties and a band on the chest bone; spine and hips get no parts, so the rest of the
    // body stays visible.
    for (float side : {-1.0f, 1.0f}) {
        b.Add("sphere", Rig::Chest, {side * 0.066f, 0.06f, 0.077f}, {0.15f, 0.14f, 0.11f}, s);
        b.Add("box", Rig::Chest, {side * 0.07f, 0.17f, 0.04f}, {0.02f, 0.12f, 0.02f}, a,
              {-20, 0, side * 10.0f});
    }
    b.Add("cylinder", Rig::Chest, {0, 0.0f, 0}, {0.345f, 0.015f, 0.222f}, a);
}
void TopPyjama(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("flannel", l.main), a = b.Slot("piping", l.accent);
    Torso(b, s, 0.015f);
    Sleeves(b, s, true, 0.02f);
    // Hangs over the hips like the blazer's hem, but a little shorter, for a loose jacket.
    b.Add("frustum", Rig::Hips, {0, 0.03f, 0}, {0.4f, 0.07f, 0.27f}, s, {}, 0.88f);
    for (float side : {-1.0f, 1.0f})
        b.Add("box", Rig::Chest, {side * 0.06f, 0.17f, 0.11f}, {0.1f, 0.02f, 0.08f}, a,
              {25, side * 25.0f, 0});
    for (float y : {-0.08f, 0.0f, 0.08f}) b.Add("sphere", Rig::Chest, {0, y, 0.132f}, vec3(0.03f), a);
    for (float x : {-0.1f, 0.1f}) b.Add("sphere", Rig::Spine, {x, 0.05f, 0.105f}, vec3(0.035f), a);
}
void TopFringeVest(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("suede", l.main), a = b.Slot("fringe", l.accent);
    for (float side : {-1.0f, 1.0f}) {
        // Each front panel spans about x 0.055 to 0.185, which leaves an open strip 0.11 wide down
        // the middle where the white shirt added last shows through.
        b.Add("box", Rig::Chest, {side * 0.12f, 0.02f, 0.0f}, {0.13f, 0.34f, 0.25f}, s);
        b.Add("box", Rig::Spine, {side * 0.1f, 0.0f, 0.0f}, {0.11f, 0.22f, 0.22f}, s);
        // Four strands per side, at 0.06, 0.09, 0.12 and 0.15 from the middle, hanging below the
        // panels on the spine bone.
        for (int i = 0; i < 4; ++i)
            b.Add("box", Rig::Spine, {side * (0.06f + 0.03f * static_cast<float>(i)), -0.15f, 0.1f},
                  {0.012f, 0.12f, 0.012f}, a);
    }
    b.Add("box", Rig::Chest, {0, 0.02f, -0.11f}, {0.34f, 0.34f, 0.03f}, s);
    b.Add("capsule", Rig::Chest, {0, 0.06f, 0}, {0.34f, 0.15f, 0.214f}, b.Slot("shirt", White));
}

// ---- bottoms and skirts (hips: pelvis 0.34 x 0.24 x 0.22) ----

void Skirt(B& b, int s, float y, vec3 scale, float taper) {
    // Scale is the size at the hem and taper the top as a share of it, so the two must be chosen
    // together for the top to meet the hips, about 0.355 wide. The ball gown has 0.98 x 0.36 =
    // 0.353 and the mini skirt 0.44 x 0.8 = 0.352. A wider hem needs a smaller taper.
    b.Add("frustum", Rig::Hips, {0, y, 0}, scale, s, {}, taper);
}
void Waistband(B& b, int s) {
    // Sits near the top of the pelvis and is slightly deeper than it, 0.235 against 0.22, so the
    // belt shows in front and behind.
    b.Add("cylinder", Rig::Hips, {0, 0.07f, 0}, {0.34f, 0.025f, 0.235f}, s);
}
void BottomMiniSkirt(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main);
    // The hips sphere closes the space between waist and skirt; the flared part alone would leave
    // the pelvis bare above it. The other skirts start with the same sphere.
    b.Add("sphere", Rig::Hips, {0, 0.0f, 0}, {0.355f, 0.25f, 0.232f}, s);
    Skirt(b, s, -0.07f, {0.44f, 0.1f, 0.31f}, 0.8f);
    Waistband(b, b.Slot("belt", l.accent));
}
void BottomPencilSkirt(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main);
    b.Add("sphere", Rig::Hips, {0, 0.0f, 0}, {0.355f, 0.25f, 0.232f}, s);
    // Nearly straight: 0.38 at the hem and 0.38 x 0.96, about 0.365, at the top.
    Skirt(b, s, -0.19f, {0.38f, 0.22f, 0.27f}, 0.96f);
    Waistband(b, b.Slot("belt", l.accent));
}
void BottomPleatedSkirt(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main), a = b.Slot("pleats", l.accent);
    b.Add("sphere", Rig::Hips, {0, 0.0f, 0}, {0.355f, 0.25f, 0.232f}, s);
    Skirt(b, s, -0.11f, {0.5f, 0.12f, 0.36f}, 0.7f);
    for (int i = 0; i < 6; ++i) {
        // Runs from 0.5 to 2.6 radians, where the sine is positive, so the six pleats lie on the
        // front half. The first is near x 0.20 and the last near x -0.20. The angle is in radians
        // for cos and sin and has to be converted to degrees for the part's rotation.
        const float a0 = 0.5f + 0.42f * static_cast<float>(i);
        b.Add("box", Rig::Hips,
              {0.23f * std::cos(a0) - 0.0f, -0.12f, 0.17f * std::sin(a0) * (i % 2 ? 1.0f : 1.0f)},
              {0.012f, 0.2f, 0.02f}, a, {0, -glm::degrees(a0), 0});
    }
    Waistband(b, a);
}
void BottomTutu(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("tulle", l.main), a = b.Slot("layer", l.accent);
    b.Add("sphere", Rig::Hips, {0, 0.0f, 0}, {0.355f, 0.25f, 0.232f}, s);
    // Two flat, very wide layers; the accent one lies lower and reaches further out, so its edge
    // shows under the first.
    Skirt(b, s, -0.05f, {0.66f, 0.05f, 0.56f}, 0.5f);
    Skirt(b, a, -0.1f, {0.74f, 0.03f, 0.62f}, 0.55f);
}
void BottomSarong(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main);
    b.Add("sphere", Rig::Hips, {0, 0.0f, 0}, {0.355f, 0.25f, 0.232f}, s);
    Skirt(b, s, -0.28f, {0.44f, 0.32f, 0.32f}, 0.8f);
    // A single knot on the right hip, deliberately outside any mirrored loop.
    b.Add("sphere", Rig::Hips, {0.12f, 0.0f, 0.1f}, {0.09f, 0.09f, 0.07f}, b.Slot("knot", l.accent));
}
void Legs(B& b, int s, bool full, float grow = 0.0f, float flare = 1.05f) {
    // The base for trousers and shorts. Full legs take a part on each leg bone so that they bend
    // at the knee; short ones need a piece on the upper leg alone. A negative grow makes a tighter
    // fit.
    b.Add("sphere", Rig::Hips, {0, -0.01f, 0}, vec3(0.36f, 0.25f, 0.235f) + grow, s);
    for (float side : {-1.0f, 1.0f}) {
        const int upper = Side(Rig::UpperLegL, Rig::UpperLegR, side),
                  lower = Side(Rig::LowerLegL, Rig::LowerLegR, side);
        if (full) {
            b.Add("capsule", upper, {0, -0.23f, 0}, vec3(0.158f, 0.26f, 0.158f) + grow, s);
            // The width is given at the ankle and flare is inverted into the taper. The default
            // 1.05 gives about 0.95, almost straight, while 1.5 for flares gives 0.67, so the knee
            // end is two thirds of the hem.
            b.Add("frustum", lower, {0, -0.19f, 0}, vec3(0.125f + grow, 0.2f, 0.125f + grow), s, {},
                  1.0f / flare);
        } else {
            b.Add("frustum", upper, {0, -0.09f, 0}, vec3(0.17f + grow, 0.1f, 0.17f + grow), s, {}, 0.9f);
        }
    }
}
void BottomJeans(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("denim", l.main);
    // This builder also serves the kind named Trousers, so a change here alters both kinds.
    Legs(b, s, true);
    Waistband(b, b.Slot("belt", l.accent));
}
void BottomFlares(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("denim", l.main);
    // Differs from the jeans by the flare value alone.
    Legs(b, s, true, 0.0f, 1.5f);
    Waistband(b, b.Slot("belt", l.accent));
}
void BottomTrackPants(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main), a = b.Slot("stripes", l.accent);
    Legs(b, s, true, 0.005f);
    for (float side : {-1.0f, 1.0f}) {
        // The stripe has to break through the surface of the leg. The leg is 0.163 wide here, so
        // its side is at 0.0815, and the stripe reaches 0.08 + 0.006 = 0.086. A larger grow would
        // swallow it unless x moves too. It is split in two because thigh and shin are separate
        // bones.
        b.Add("box", Side(Rig::UpperLegL, Rig::UpperLegR, side), {side * 0.08f, -0.23f, 0},
              {0.012f, 0.46f, 0.03f}, a);
        b.Add("box", Side(Rig::LowerLegL, Rig::LowerLegR, side), {side * 0.064f, -0.19f, 0},
              {0.012f, 0.38f, 0.03f}, a);
    }
    Waistband(b, a);
}
void BottomShorts(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main);
    Legs(b, s, false);
    Waistband(b, b.Slot("belt", l.accent));
}
void BottomCargoShorts(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("canvas", l.main), a = b.Slot("pockets", l.accent);
    Legs(b, s, false, 0.01f);
    // The pockets are pushed out to x 0.085, since the leg is wider here than on plain shorts by
    // the grow of 0.01.
    for (float side : {-1.0f, 1.0f})
        b.Add("box", Side(Rig::UpperLegL, Rig::UpperLegR, side), {side * 0.085f, -0.1f, 0},
              {0.03f, 0.09f, 0.09f}, a);
    Waistband(b, a);
}
void BottomLeggings(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("lycra", l.main), a = b.Slot("warmers", l.accent);
    // The one negative grow among the trousers makes the legs skin-tight; the warmers below are
    // then clearly wider, 0.15 around a shin of 0.115.
    Legs(b, s, true, -0.01f);
    for (float side : {-1.0f, 1.0f})
        b.Add("frustum", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.24f, 0}, {0.15f, 0.13f, 0.15f}, a,
              {}, 0.9f);
}
void BottomPyjamaPants(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("flannel", l.main), a = b.Slot("cuffs", l.accent);
    Legs(b, s, true, 0.02f, 1.15f);
    // The cuff rings sit at the lower end of the shin part, where the trouser leg ends.
    for (float side : {-1.0f, 1.0f})
        b.Add("torus", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.38f, 0}, {0.15f, 0.4f, 0.15f}, a);
    Waistband(b, a);
}
void BottomSnowPants(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("shell", l.main), a = b.Slot("trim", l.accent);
    Legs(b, s, true, 0.035f, 1.1f);
    // The trim goes round the leg just above the knee, low on the upper leg bone, so it moves with
    // the thigh.
    for (float side : {-1.0f, 1.0f})
        b.Add("torus", Side(Rig::UpperLegL, Rig::UpperLegR, side), {0, -0.44f, 0}, {0.19f, 0.4f, 0.19f}, a);
    Waistband(b, a);
}

// ---- dresses ----

void Bodice(B& b, int s, int straps) {
    // The upper part shared by most dresses: chest, waist and hips in one slot, so a skirt can be
    // joined directly. Straps is a slot index, and a negative value leaves the straps out; 0 is a
    // real slot and must not be used for that.
    b.Add("capsule", Rig::Chest, {0, 0.045f, 0}, {0.365f, 0.135f, 0.232f}, s);
    for (float side : {-1.0f, 1.0f}) {
        b.Add("sphere", Rig::Chest, {side * 0.065f, 0.06f, 0.076f}, {0.147f, 0.137f, 0.115f}, s);
        if (straps >= 0) b.Add("box", Rig::Chest, {side * 0.09f, 0.17f, 0.0f}, {0.022f, 0.08f, 0.2f}, straps);
    }
    b.Add("capsule", Rig::Spine, {0, 0.02f, 0}, {0.28f, 0.14f, 0.205f}, s);
    b.Add("sphere", Rig::Hips, {0, 0.0f, 0}, {0.355f, 0.25f, 0.232f}, s);
}
void DressMini(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fabric", l.main), a = b.Slot("trim", l.accent);
    Bodice(b, s, a);
    // The hips are already covered by Bodice, so the skirt follows at once without a sphere of its
    // own.
    Skirt(b, s, -0.08f, {0.46f, 0.11f, 0.33f}, 0.78f);
    b.Add("cylinder", Rig::Spine, {0, -0.06f, 0}, {0.29f, 0.025f, 0.215f}, a);
}
void DressSequinMini(WardrobeItem& item, const Look& l) {
    // Builds the full mini dress first, so fabric and trim keep the same slot indices as there and
    // the sequins come after them.
    DressMini(item, l);
    B b{item};
    // Half accent, half white, so the sequins stand out from the trim, which has the plain accent.
    int a = b.Slot("sequins", Mix(l.accent, White, 0.5f));
    for (int i = 0; i < 8; ++i) {
        // Steps of 0.8 radians take the eight sequins from 0 to 5.6, almost a full turn of 6.28.
        // The i % 3 term varies their height between -0.1, -0.12 and -0.14 so that they don't form
        // a line.
        const float a0 = 0.8f * static_cast<float>(i);
        b.Add("sphere", Rig::Hips,
              {0.2f * std::cos(a0), -0.1f - 0.02f * static_cast<float>(i % 3), 0.14f * std::sin(a0)},
              vec3(0.035f), a);
    }
}
void DressSlip(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("satin", l.main), a = b.Slot("lace", l.accent);
    Bodice(b, s, a);
    Skirt(b, s, -0.24f, {0.44f, 0.27f, 0.32f}, 0.82f);
    // A lace edge slightly larger than the bodice, 0.372 against 0.365, so that it stays visible
    // on top of it.
    b.Add("cylinder", Rig::Chest, {0, 0.1f, 0.0f}, {0.372f, 0.02f, 0.24f}, a);
}
void DressGown(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("silk", l.main), a = b.Slot("sash", l.accent);
    Bodice(b, s, a);
    // Floor-length: the skirt is centred at -0.49, and its top is 0.64 x 0.55 = 0.352, which fits
    // the hips.
    Skirt(b, s, -0.49f, {0.64f, 0.5f, 0.52f}, 0.55f);
    b.Add("cylinder", Rig::Spine, {0, -0.05f, 0}, {0.29f, 0.03f, 0.215f}, a);
}
void DressBallGown(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("taffeta", l.main), a = b.Slot("bow", l.accent);
    // No straps, because the rings on the upper arms below stand in for off-shoulder sleeves.
    Bodice(b, s, -1);
    Skirt(b, s, -0.47f, {0.98f, 0.48f, 0.88f}, 0.36f);
    b.Add("cylinder", Rig::Spine, {0, -0.05f, 0}, {0.29f, 0.035f, 0.215f}, a);
    b.Add("sphere", Rig::Spine, {0, -0.04f, -0.13f}, {0.16f, 0.1f, 0.06f}, a);
    for (float side : {-1.0f, 1.0f})
        b.Add("torus", Side(Rig::UpperArmL, Rig::UpperArmR, side), {0, -0.02f, 0}, {0.14f, 0.6f, 0.14f}, a,
              {0, 0, side * 20.0f});
}
void DressMaxi(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("cotton", l.main), a = b.Slot("embroidery", l.accent);
    // No straps here either, since real sleeves follow.
    Bodice(b, s, -1);
    Sleeves(b, s, true, 0.01f);
    Skirt(b, s, -0.46f, {0.56f, 0.47f, 0.46f}, 0.62f);
    // A thin band near the hem, 0.57 wide over a skirt of 0.56, so it lies just outside the cloth.
    // Moving the skirt's lower end means moving this too.
    Skirt(b, a, -0.9f, {0.57f, 0.03f, 0.47f}, 0.98f);
    b.Add("cylinder", Rig::Spine, {0, -0.05f, 0}, {0.29f, 0.025f, 0.215f}, a);
}
void DressSwimsuit(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("lycra", l.main);
    // No skirt follows, so the hips sphere in Bodice forms the lower half of the suit. The ring
    // added next reuses the straps slot by name.
    Bodice(b, s, b.Slot("straps", l.accent));
    b.Add("torus", Rig::Hips, {0, -0.1f, 0}, {0.33f, 0.25f, 0.22f}, b.Slot("straps", l.accent));
}
void DressRaincoat(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("vinyl", l.main), a = b.Slot("toggles", l.accent);
    // Built on Torso rather than Bodice, with the same grow of 0.03 for body and sleeves so that
    // they join evenly. LongCoat is registered with this builder too.
    Torso(b, s, 0.03f);
    Sleeves(b, s, true, 0.03f);
    Skirt(b, s, -0.3f, {0.46f, 0.34f, 0.34f}, 0.85f);
    b.Add("sphere", Rig::Chest, {0, 0.22f, -0.13f}, {0.32f, 0.22f, 0.2f}, s);
    for (float y : {-0.15f, -0.03f, 0.09f}) b.Add("box", Rig::Chest, {0, y, 0.15f}, {0.06f, 0.02f, 0.02f}, a);
}
void DressOnesie(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("fleece", l.main), a = b.Slot("zip", l.accent);
    // Torso, sleeves and legs share a grow of 0.02, which makes them look like one piece of cloth.
    // Change the three together.
    Torso(b, s, 0.02f);
    Sleeves(b, s, true, 0.02f);
    Legs(b, s, true, 0.02f, 1.1f);
    // The zip is cut in two because a part follows one bone: the upper half moves with the chest,
    // the lower with the spine.
    b.Add("box", Rig::Chest, {0, 0.0f, 0.145f}, {0.02f, 0.3f, 0.02f}, a);
    b.Add("box", Rig::Spine, {0, 0.0f, 0.11f}, {0.02f, 0.2f, 0.02f}, a);
}

// ---- shoes (foot: bone at the ankle, 0.08 above the soles; the foot reaches z -0.06 to 0.16) ----

void Upper(B& b, int s, float grow = 0.0f) {
    // The common shoe body. Its centre at z 0.05 is the middle of the foot, which runs from -0.06
    // to 0.16, and its length of 0.235 covers the foot's 0.22. Grow applies to all three axes, so
    // thick shoes also get longer and taller.
    for (float side : {-1.0f, 1.0f})
        b.Add("sphere", Side(Rig::FootL, Rig::FootR, side), {0, -0.032f, 0.05f},
              vec3(0.105f, 0.08f, 0.235f) + grow, s);
}
void ShoesHeels(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("leather", l.main), k = b.Slot("heel", l.accent);
    Upper(b, s);
    for (float side : {-1.0f, 1.0f}) {
        const int foot = Side(Rig::FootL, Rig::FootR, side);
        // Turned by 180 degrees so that the cone's tip points down, and placed at z -0.045, under
        // the back of the foot.
        b.Add("cone", foot, {0, -0.06f, -0.045f}, {0.04f, 0.06f, 0.04f}, k, {180, 0, 0});
        b.Add("torus", foot, {0, 0.01f, -0.01f}, {0.1f, 0.4f, 0.1f}, s);
    }
}
void ShoesPlatforms(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("patent", l.main), k = b.Slot("platform", l.accent);
    Upper(b, s, 0.005f);
    for (float side : {-1.0f, 1.0f}) {
        const int foot = Side(Rig::FootL, Rig::FootR, side);
        // The box reaches down to -0.075 - 0.025 = -0.1, which is 0.02 below the usual sole level
        // of -0.08.
        b.Add("box", foot, {0, -0.075f, 0.05f}, {0.11f, 0.05f, 0.24f}, k);
        b.Add("box", foot, {0, -0.065f, -0.045f}, {0.08f, 0.07f, 0.06f}, k);
        b.Add("torus", foot, {0, 0.02f, -0.01f}, {0.1f, 0.5f, 0.1f}, s);
    }
}
void ShoesSneakers(WardrobeItem& item, const Look& l) {
    B b{item};
    // The sole stays white whatever the Look says; main and accent go to the mesh and the laces.
    int s = b.Slot("mesh", l.main), a = b.Slot("laces", l.accent), o = b.Slot("sole", White);
    Upper(b, s, 0.012f);
    for (float side : {-1.0f, 1.0f}) {
        const int foot = Side(Rig::FootL, Rig::FootR, side);
        b.Add("box", foot, {0, -0.07f, 0.05f}, {0.12f, 0.03f, 0.26f}, o);
        b.Add("box", foot, {0, 0.005f, 0.07f}, {0.06f, 0.02f, 0.08f}, a, {-20, 0, 0});
        // A small patch on the outer side of each shoe, since its x offset has the sign of the
        // side.
        b.Add("sphere", foot, {side * 0.055f, -0.035f, 0.03f}, {0.02f, 0.04f, 0.1f}, a);
    }
}
void ShoesBoots(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("leather", l.main), a = b.Slot("trim", l.accent);
    Upper(b, s, 0.01f);
    for (float side : {-1.0f, 1.0f}) {
        // The shaft belongs to the lower leg and the shoe body to the foot, so the boot bends at
        // the ankle. Its taper above 1 makes it wider towards the knee.
        b.Add("frustum", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.24f, 0}, {0.13f, 0.21f, 0.13f}, s,
              {}, 1.12f);
        b.Add("torus", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.03f, 0}, {0.15f, 0.4f, 0.15f}, a);
        b.Add("cone", Side(Rig::FootL, Rig::FootR, side), {0, -0.06f, -0.045f}, {0.045f, 0.05f, 0.045f}, a,
              {180, 0, 0});
    }
}
void ShoesSnowBoots(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("shell", l.main), a = b.Slot("fur", l.accent);
    Upper(b, s, 0.03f);
    for (float side : {-1.0f, 1.0f}) {
        // A shorter shaft than the knee boots, centred lower on the shin, with a thick fur ring at
        // its top.
        b.Add("frustum", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.33f, 0}, {0.15f, 0.12f, 0.15f}, s,
              {}, 1.05f);
        b.Add("torus", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.21f, 0}, {0.17f, 0.9f, 0.17f}, a);
        b.Add("box", Side(Rig::FootL, Rig::FootR, side), {0, -0.075f, 0.05f}, {0.14f, 0.04f, 0.28f},
              b.Slot("sole", Sole));
    }
}
void ShoesRainBoots(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("rubber", l.main), a = b.Slot("sole", l.accent);
    Upper(b, s, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        // A cylinder rather than a frustum: the shaft of a rubber boot keeps one width.
        b.Add("cylinder", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.25f, 0}, {0.15f, 0.18f, 0.15f},
              s);
        b.Add("box", Side(Rig::FootL, Rig::FootR, side), {0, -0.072f, 0.05f}, {0.13f, 0.035f, 0.26f}, a);
    }
}
void ShoesHikingBoots(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("suede", l.main), a = b.Slot("laces", l.accent), o = b.Slot("sole", Sole);
    Upper(b, s, 0.025f);
    for (float side : {-1.0f, 1.0f}) {
        b.Add("cylinder", Side(Rig::LowerLegL, Rig::LowerLegR, side), {0, -0.36f, 0}, {0.14f, 0.08f, 0.14f},
              s);
        b.Add("box", Side(Rig::FootL, Rig::FootR, side), {0, -0.075f, 0.05f}, {0.13f, 0.045f, 0.27f}, o);
        // The laces follow the slope of the shoe: at z 0.05 they are at y -0.015, and further
        // forward at 0.1 they drop to -0.03.
        for (float z : {0.05f, 0.1f})
            b.Add("box", Side(Rig::FootL, Rig::FootR, side), {0, 0.0f - z * 0.3f, z}, {0.08f, 0.012f, 0.02f},
                  a);
    }
}
void ShoesSandals(WardrobeItem& item, const Look& l) {
    B b{item};
    // An open shoe has no upper. A foot-shaped sphere goes into a slot named skin, which gets a
    // default colour instead of one from the Look. Straps take the main colour and the sole the
    // accent.
    int k = b.Slot("skin", {}), s = b.Slot("straps", l.main), o = b.Slot("sole", l.accent);
    for (float side : {-1.0f, 1.0f}) {
        const int foot = Side(Rig::FootL, Rig::FootR, side);
        b.Add("sphere", foot, {0, -0.034f, 0.05f}, {0.093f, 0.073f, 0.222f}, k);
        b.Add("box", foot, {0, -0.07f, 0.05f}, {0.11f, 0.025f, 0.25f}, o);
        for (float z : {0.09f, 0.0f})
            b.Add("torus", foot, {0, -0.03f, z}, {0.1f, 0.5f, 0.08f}, s, {90, 0, 0});
        b.Add("torus", foot, {0, 0.03f, -0.01f}, {0.1f, 0.4f, 0.1f}, s);
    }
}
void ShoesFlipFlops(WardrobeItem& item, const Look& l) {
    B b{item};
    // The other way round from the sandals: the sole is the larger area and takes the main colour,
    // the strap the accent.
    int k = b.Slot("skin", {}), s = b.Slot("strap", l.accent), o = b.Slot("sole", l.main);
    for (float side : {-1.0f, 1.0f}) {
        const int foot = Side(Rig::FootL, Rig::FootR, side);
        b.Add("sphere", foot, {0, -0.034f, 0.05f}, {0.093f, 0.073f, 0.222f}, k);
        b.Add("box", foot, {0, -0.072f, 0.05f}, {0.13f, 0.03f, 0.27f}, o);
        b.Add("torus", foot, {0, -0.03f, 0.09f}, {0.1f, 0.4f, 0.1f}, s, {0, 0, 0});
    }
}
void ShoesSlippers(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("plush", l.main), a = b.Slot("pompom", l.accent);
    // The largest grow of the shoes, 0.04, for a soft, padded look.
    Upper(b, s, 0.04f);
    for (float side : {-1.0f, 1.0f})
        b.Add("sphere", Side(Rig::FootL, Rig::FootR, side), {0, 0.02f, 0.13f}, vec3(0.07f), a);
}
void ShoesLoafers(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("leather", l.main), a = b.Slot("band", l.accent);
    Upper(b, s, 0.005f);
    for (float side : {-1.0f, 1.0f}) {
        b.Add("box", Side(Rig::FootL, Rig::FootR, side), {0, -0.005f, 0.09f}, {0.09f, 0.02f, 0.04f}, a,
              {-25, 0, 0});
        // Takes the shared dark sole colour; asking for the slot in the loop still gives one slot
        // for both shoes.
        b.Add("box", Side(Rig::FootL, Rig::FootR, side), {0, -0.07f, 0.05f}, {0.11f, 0.025f, 0.25f},
              b.Slot("sole", Sole));
    }
}

// ---- accessories (names carry Hat, Glasses, Necklace or Gloves) ----

void HatSun(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("straw", l.main);
    // Brim, crown and ribbon have the same tilt of -8 degrees, so they stay parallel; change the
    // angle in all three.
    b.Add("cylinder", Rig::Head, {0, 0.33f, -0.02f}, {0.72f, 0.012f, 0.72f}, s, {-8, 0, 0});
    b.Add("frustum", Rig::Head, {0, 0.4f, -0.03f}, {0.4f, 0.07f, 0.4f}, s, {-8, 0, 0}, 0.8f);
    b.Add("torus", Rig::Head, {0, 0.36f, -0.025f}, {0.4f, 0.4f, 0.4f}, b.Slot("ribbon", l.accent),
          {-8, 0, 0});
}
void HatCap(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("cotton", l.main);
    b.Add("sphere", Rig::Head, {0, 0.29f, -0.03f}, {0.4f, 0.3f, 0.41f}, s);
    b.Add("box", Rig::Head, {0, 0.31f, 0.2f}, {0.3f, 0.02f, 0.18f}, b.Slot("bill", l.accent), {-8, 0, 0});
    // The button on top reuses the slot of the bill, so both have the accent colour.
    b.Add("sphere", Rig::Head, {0, 0.44f, -0.03f}, vec3(0.04f), b.Slot("bill", l.accent));
}
void HatKnit(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("knit", l.main), a = b.Slot("pompom", l.accent);
    // Narrows towards the top, where the pompom sits; the thick ring in the accent colour is the
    // turned-up edge.
    b.Add("frustum", Rig::Head, {0, 0.35f, -0.03f}, {0.39f, 0.1f, 0.4f}, s, {}, 0.75f);
    b.Add("torus", Rig::Head, {0, 0.27f, -0.03f}, {0.37f, 0.6f, 0.38f}, a);
    b.Add("sphere", Rig::Head, {0, 0.48f, -0.03f}, vec3(0.11f), a);
}
void HatBeret(WardrobeItem& item, const Look& l) {
    B b{item};
    // Set off to one side and tilted by 10 degrees, which makes it a beret and not a flat cap. The
    // stalk has the same x offset to stay on its middle.
    b.Add("sphere", Rig::Head, {0.03f, 0.37f, -0.03f}, {0.44f, 0.12f, 0.42f}, b.Slot("felt", l.main),
          {0, 0, -10});
    b.Add("cylinder", Rig::Head, {0.03f, 0.44f, -0.03f}, {0.03f, 0.02f, 0.03f}, b.Slot("stalk", l.accent));
}
void HatTop(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("silk", l.main);
    b.Add("cylinder", Rig::Head, {0, 0.35f, -0.02f}, {0.5f, 0.012f, 0.5f}, s);
    b.Add("cylinder", Rig::Head, {0, 0.47f, -0.02f}, {0.3f, 0.12f, 0.3f}, s);
    // The band is a little wider than the crown, 0.31 against 0.3, otherwise it would be hidden
    // inside it.
    b.Add("cylinder", Rig::Head, {0, 0.38f, -0.02f}, {0.31f, 0.025f, 0.31f}, b.Slot("band", l.accent));
}
void HatHard(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("plastic", l.main);
    b.Add("sphere", Rig::Head, {0, 0.32f, -0.03f}, {0.42f, 0.32f, 0.43f}, s);
    b.Add("cylinder", Rig::Head, {0, 0.29f, 0.0f}, {0.5f, 0.01f, 0.52f}, s);
    // A narrow ridge from front to back, high enough to break through the top of the dome.
    b.Add("box", Rig::Head, {0, 0.45f, -0.03f}, {0.05f, 0.05f, 0.4f}, b.Slot("ridge", l.accent));
}
void HatFlowerCrown(WardrobeItem& item, const Look& l) {
    B b{item};
    // The vine has a fixed green; the Look's colours go to the petals and their centres.
    int s = b.Slot("vine", Color::FromHex(0x6b8e23)), a = b.Slot("petals", l.main),
        c = b.Slot("centres", l.accent);
    b.Add("torus", Rig::Head, {0, 0.33f, -0.02f}, {0.42f, 0.25f, 0.42f}, s, {-12, 0, 0});
    for (int i = 0; i < 7; ++i) {
        // Spreads seven flowers over the front arc from 0.1 to 0.9 of a half turn. The middle one,
        // i = 3, is at a right angle: x 0, y 0.40 and z about 0.18, so the crown rises towards the
        // front like its tilted vine.
        const float a0 = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / 6.0f);
        const vec3 p{0.21f * std::cos(a0), 0.36f + 0.04f * std::sin(a0),
                     -0.02f + 0.21f * std::sin(a0) * 0.95f};
        b.Add("sphere", Rig::Head, p, vec3(0.075f), a);
        // Shifted up and forward from the petals, so the centre isn't buried in the bigger sphere.
        b.Add("sphere", Rig::Head, p + vec3(0, 0.02f, 0.02f), vec3(0.03f), c);
    }
}
// The frame shared by the glasses with two lenses. Size scales the rims and, at 85 percent, the
// lenses, but the distance between them, the side bars and the bridge stay fixed. With 0.11 a lens
// is 0.0935 wide. The rings are turned 90 degrees about x to face forward.
void Rims(B& b, int frame, int lens, float size) {
    for (float side : {-1.0f, 1.0f}) {
        b.Add("torus", Rig::Head, {side * 0.077f, 0.19f, 0.2f}, vec3(size), frame, {90, 0, 0});
        b.Add("sphere", Rig::Head, {side * 0.077f, 0.19f, 0.198f}, {size * 0.85f, size * 0.85f, 0.012f},
              lens);
        b.Add("box", Rig::Head, {side * 0.15f, 0.2f, 0.1f}, {0.012f, 0.012f, 0.2f}, frame);
    }
    b.Add("box", Rig::Head, {0, 0.2f, 0.2f}, {0.04f, 0.012f, 0.012f}, frame);
}
void GlassesSun(WardrobeItem& item, const Look& l) {
    B b{item};
    // The two Slot calls are arguments of one call, so which slot is made first is up to the
    // compiler. The parts still match because they use the returned indices; don't assume that
    // frame is slot 0.
    Rims(b, b.Slot("frame", l.main), b.Slot("lens", Mix(Lens, l.accent, 0.3f)), 0.11f);
}
void GlassesCatEye(WardrobeItem& item, const Look& l) {
    B b{item};
    int f = b.Slot("frame", l.main);
    // The frame index is taken first because the corner cones below need it too. The lens is
    // nearly white, with 15 percent accent.
    Rims(b, f, b.Slot("lens", Mix(White, l.accent, 0.15f)), 0.095f);
    for (float side : {-1.0f, 1.0f})
        b.Add("cone", Rig::Head, {side * 0.135f, 0.23f, 0.19f}, {0.04f, 0.05f, 0.02f}, f,
              {0, 0, side * -50.0f});
}
void GlassesReading(WardrobeItem& item, const Look& l) {
    B b{item};
    // The lens tint is fixed, so the accent has no effect on this kind.
    Rims(b, b.Slot("frame", l.main), b.Slot("lens", Mix(White, Color::FromHex(0xbfe6ff), 0.5f)), 0.085f);
}
void GlassesGoggles(WardrobeItem& item, const Look& l) {
    B b{item};
    b.Add("torus", Rig::Head, {0, 0.21f, -0.02f}, {0.39f, 0.25f, 0.4f}, b.Slot("strap", l.accent));
    // Lies on its side: the turn of 90 degrees about z makes the capsule's length, the y scale,
    // run across the face. Change y to make the goggles wider.
    b.Add("capsule", Rig::Head, {0, 0.2f, 0.17f}, {0.075f, 0.16f, 0.07f}, b.Slot("lens", l.main), {0, 0, 90});
}
void GlassesSleepMask(WardrobeItem& item, const Look& l) {
    B b{item};
    // Turned like the goggles, so y is the width here too; it is flatter, 0.05 deep against 0.07.
    b.Add("capsule", Rig::Head, {0, 0.2f, 0.165f}, {0.085f, 0.17f, 0.05f}, b.Slot("satin", l.main),
          {0, 0, 90});
    b.Add("torus", Rig::Head, {0, 0.21f, -0.02f}, {0.36f, 0.15f, 0.38f}, b.Slot("band", l.accent));
}
void NecklacePearl(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("pearls", l.main);
    for (int i = 0; i < 14; ++i) {
        // Fourteen pearls at equal steps round the neck, starting on the right at angle 0.
        const float a0 = 6.2831853f * static_cast<float>(i) / 14.0f;
        // Lets the front hang lower. The sine is positive in front, so the pearls at i = 3 and 4
        // drop by almost 0.05 to about y 0.151; behind the neck it is negative and the clamp to 0
        // keeps them level at 0.2.
        const float dip = std::max(0.0f, std::sin(a0)) * 0.05f;
        b.Add("sphere", Rig::Chest, {0.115f * std::cos(a0), 0.2f - dip, 0.1f * std::sin(a0) + 0.01f},
              vec3(0.04f), s);
    }
    b.Add("sphere", Rig::Chest, {0, 0.14f, 0.125f}, vec3(0.05f), b.Slot("clasp", l.accent));
}
void NecklaceChoker(WardrobeItem& item, const Look& l) {
    B b{item};
    b.Add("cylinder", Rig::Chest, {0, 0.23f, 0}, {0.105f, 0.02f, 0.105f}, b.Slot("band", l.main));
    // The gem sits at the front edge of the band, whose radius is about 0.0525.
    b.Add("sphere", Rig::Chest, {0, 0.21f, 0.055f}, vec3(0.035f), b.Slot("gem", l.accent));
}
void NecklaceChain(WardrobeItem& item, const Look& l) {
    B b{item};
    b.Add("torus", Rig::Chest, {0, 0.18f, 0.02f}, {0.25f, 0.12f, 0.24f}, b.Slot("chain", l.main),
          {-25, 0, 0});
    b.Add("cone", Rig::Chest, {0, 0.1f, 0.135f}, {0.05f, 0.06f, 0.02f}, b.Slot("pendant", l.accent),
          {180, 0, 0});
}
void NecklaceLei(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("flowers", l.main), a = b.Slot("flowers2", l.accent);
    for (int i = 0; i < 12; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / 12.0f;
        // The same hanging curve as the pearls, but deeper: at i = 3 the sine is 1 and the flower
        // is at y 0.11.
        const float dip = std::max(0.0f, std::sin(a0)) * 0.09f;
        // Slots alternate between even and odd flowers. Twelve is an even count, so the colours
        // also alternate where the ring closes.
        b.Add("sphere", Rig::Chest, {0.14f * std::cos(a0), 0.2f - dip, 0.12f * std::sin(a0) + 0.01f},
              vec3(0.07f), i % 2 ? a : s);
    }
}
void NecklaceTie(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("silk", l.main);
    b.Add("box", Rig::Chest, {0, 0.2f, 0.11f}, {0.05f, 0.04f, 0.03f}, s);
    // The blade is wider at the bottom; the taper of 0.6 narrows it to 0.042 just under the knot.
    b.Add("frustum", Rig::Chest, {0, 0.04f, 0.135f}, {0.07f, 0.14f, 0.015f}, s, {}, 0.6f);
    b.Add("box", Rig::Chest, {0, 0.06f, 0.138f}, {0.05f, 0.02f, 0.012f}, b.Slot("stripe", l.accent),
          {0, 0, 30});
    // A white collar comes with the tie, so it also makes sense over a top that has none.
    b.Add("torus", Rig::Chest, {0, 0.22f, 0}, {0.21f, 0.25f, 0.2f}, b.Slot("collar", White));
}
void NecklaceScarf(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("wool", l.main);
    b.Add("torus", Rig::Chest, {0, 0.21f, 0}, {0.3f, 1.0f, 0.28f}, s);
    b.Add("box", Rig::Chest, {0.05f, 0.02f, 0.13f}, {0.08f, 0.3f, 0.03f}, s, {0, 0, 6});
    // Slightly bigger than the hanging end in width and depth, 0.082 against 0.08, so the stripe
    // shows on its surface. It has the same tilt of 6 degrees to stay in line.
    b.Add("box", Rig::Chest, {0.05f, -0.12f, 0.132f}, {0.082f, 0.03f, 0.032f}, b.Slot("stripe", l.accent),
          {0, 0, 6});
}
void GlovesSatin(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("satin", l.main);
    for (float side : {-1.0f, 1.0f}) {
        // Gloves hang on the lower arm bone, with the hand about 0.31 below its origin; there is
        // no separate hand bone in use here, so they follow the forearm.
        const int lower = Side(Rig::LowerArmL, Rig::LowerArmR, side);
        b.Add("frustum", lower, {0, -0.13f, 0}, {0.085f, 0.15f, 0.085f}, s, {}, 1.25f);
        b.Add("sphere", lower, {0, -0.31f, 0.01f}, {0.08f, 0.12f, 0.065f}, s);
        b.Add("torus", lower, {0, 0.02f, 0}, {0.11f, 0.3f, 0.11f}, b.Slot("cuff", l.accent));
    }
}
void GlovesMitten(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("knit", l.main), a = b.Slot("cuff", l.accent);
    for (float side : {-1.0f, 1.0f}) {
        const int lower = Side(Rig::LowerArmL, Rig::LowerArmR, side);
        b.Add("sphere", lower, {0, -0.31f, 0.01f}, {0.11f, 0.15f, 0.09f}, s);
        // The thumb. The minus sign puts it on the inner side of each hand, towards the body.
        b.Add("sphere", lower, {side * -0.045f, -0.28f, 0.04f}, {0.045f, 0.07f, 0.045f}, s);
        b.Add("cylinder", lower, {0, -0.22f, 0}, {0.1f, 0.04f, 0.1f}, a);
    }
}
void GlovesBoxing(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("leather", l.main), a = b.Slot("cuff", l.accent);
    for (float side : {-1.0f, 1.0f}) {
        const int lower = Side(Rig::LowerArmL, Rig::LowerArmR, side);
        // Much larger than the mitten, 0.17 wide against 0.11, and with no thumb of its own.
        b.Add("sphere", lower, {0, -0.33f, 0.02f}, {0.17f, 0.2f, 0.17f}, s);
        b.Add("cylinder", lower, {0, -0.21f, 0}, {0.11f, 0.05f, 0.11f}, a);
    }
}
void GlovesFingerless(WardrobeItem& item, const Look& l) {
    B b{item};
    int s = b.Slot("lace", l.main);
    for (float side : {-1.0f, 1.0f}) {
        const int lower = Side(Rig::LowerArmL, Rig::LowerArmR, side);
        // Ends above the hand, with its centre at -0.25 where the other gloves put the hand at
        // -0.31 or lower, so the fingers stay free.
        b.Add("frustum", lower, {0, -0.25f, 0}, {0.085f, 0.07f, 0.075f}, s, {}, 1.1f);
        b.Add("torus", lower, {0, -0.18f, 0}, {0.1f, 0.3f, 0.1f}, b.Slot("trim", l.accent));
    }
}

}  // namespace

const std::vector<GarmentKind>& AllGarments() {
    using T = ClothingType;
    // The registry that makes a builder reachable: a new garment needs a row here. The names are
    // used in the concept table and become part of item names, so renaming one changes both. Names
    // must be unique, since a lookup stops at the first match. Two kinds may share one builder, as
    // Jeans and Trousers do. The list is built once and never changed, which keeps pointers into
    // it valid.
    static const std::vector<GarmentKind> kinds{
        {"Bob", T::Hair, HairBob},
        {"Ponytail", T::Hair, HairPonytail},
        {"Updo", T::Hair, HairUpdo},
        {"LongWaves", T::Hair, HairLongWaves},
        {"Buzz", T::Hair, HairBuzz},
        {"Afro", T::Hair, HairAfro},
        {"BigCurls", T::Hair, HairBigCurls},
        {"Pigtails", T::Hair, HairPigtails},
        {"Mohawk", T::Hair, HairMohawk},
        {"Curlers", T::Hair, HairCurlers},
        {"Tee", T::Top, TopTee},
        {"CropTop", T::Top, TopCrop},
        {"Blazer", T::Top, TopBlazer},
        {"ShoulderPads", T::Top, TopShoulderPads},
        {"Jersey", T::Top, TopJersey},
        {"Sweater", T::Top, TopSweater},
        {"Hoodie", T::Top, TopHoodie},
        {"Puffer", T::Top, TopPuffer},
        {"Blouse", T::Top, TopBlouse},
        {"Corset", T::Top, TopCorset},
        {"BikiniTop", T::Top, TopBikini},
        {"PyjamaTop", T::Top, TopPyjama},
        {"FringeVest", T::Top, TopFringeVest},
        {"MiniSkirt", T::Bottom, BottomMiniSkirt},
        {"PencilSkirt", T::Bottom, BottomPencilSkirt},
        {"PleatedSkirt", T::Bottom, BottomPleatedSkirt},
        {"Tutu", T::Bottom, BottomTutu},
        {"Sarong", T::Bottom, BottomSarong},
        {"Jeans", T::Bottom, BottomJeans},
        {"Trousers", T::Bottom, BottomJeans},
        {"Flares", T::Bottom, BottomFlares},
        {"TrackPants", T::Bottom, BottomTrackPants},
        {"Shorts", T::Bottom, BottomShorts},
        {"CargoShorts", T::Bottom, BottomCargoShorts},
        {"Leggings", T::Bottom, BottomLeggings},
        {"PyjamaPants", T::Bottom, BottomPyjamaPants},
        {"SnowPants", T::Bottom, BottomSnowPants},
        {"MiniDress", T::Dress, DressMini},
        {"SequinMini", T::Dress, DressSequinMini},
        {"SlipDress", T::Dress, DressSlip},
        {"Gown", T::Dress, DressGown},
        {"BallGown", T::Dress, DressBallGown},
        {"MaxiDress", T::Dress, DressMaxi},
        {"Swimsuit", T::Dress, DressSwimsuit},
        {"Raincoat", T::Dress, DressRaincoat},
        {"LongCoat", T::Dress, DressRaincoat},
        {"Onesie", T::Dress, DressOnesie},
        {"Heels", T::Shoes, ShoesHeels},
        {"Platforms", T::Shoes, ShoesPlatforms},
        {"Sneakers", T::Shoes, ShoesSneakers},
        {"KneeBoots", T::Shoes, ShoesBoots},
        {"SnowBoots", T::Shoes, ShoesSnowBoots},
        {"RainBoots", T::Shoes, ShoesRainBoots},
        {"HikingBoots", T::Shoes, ShoesHikingBoots},
        {"Sandals", T::Shoes, ShoesSandals},
        {"FlipFlops", T::Shoes, ShoesFlipFlops},
        {"Slippers", T::Shoes, ShoesSlippers},
        {"Loafers", T::Shoes, ShoesLoafers},
        {"SunHat", T::Accessories, HatSun},
        {"CapHat", T::Accessories, HatCap},
        {"KnitHat", T::Accessories, HatKnit},
        {"BeretHat", T::Accessories, HatBeret},
        {"TopHat", T::Accessories, HatTop},
        {"HardHat", T::Accessories, HatHard},
        {"FlowerCrownHat", T::Accessories, HatFlowerCrown},
        {"SunGlasses", T::Accessories, GlassesSun},
        {"CatEyeGlasses", T::Accessories, GlassesCatEye},
        {"ReadingGlasses", T::Accessories, GlassesReading},
        {"SkiGlasses", T::Accessories, GlassesGoggles},
        {"SleepMaskGlasses", T::Accessories, GlassesSleepMask},
        {"PearlNecklace", T::Accessories, NecklacePearl},
        {"ChokerNecklace", T::Accessories, NecklaceChoker},
        {"ChainNecklace", T::Accessories, NecklaceChain},
        {"LeiNecklace", T::Accessories, NecklaceLei},
        {"TieNecklace", T::Accessories, NecklaceTie},
        {"WoolScarf", T::Accessories, NecklaceScarf},
        {"SatinGloves", T::Accessories, GlovesSatin},
        {"MittenGloves", T::Accessories, GlovesMitten},
        {"BoxingGloves", T::Accessories, GlovesBoxing},
        {"LaceGloves", T::Accessories, GlovesFingerless},
    };
    return kinds;
}

// A linear search for an exact, case-sensitive match. An unknown name gives null, which the caller
// has to handle; Combine turns it into an exception. The pointer refers to the static list and
// must not be deleted.
const GarmentKind* FindGarment(const std::string& name) {
    for (const GarmentKind& kind : AllGarments())
        if (name == kind.name) return &kind;
    return nullptr;
}

}  // namespace RrContent
