/*
 * Builds a backdrop for each city from simple shapes and registers it, with its sky and fog, in
 * the environment manager. Entries pairs a city with its Look and the function that places its
 * props; Build walks that table, lays the ground, calls the function, splits off the distant
 * landmarks, batches both sets and leaves the city inactive. In the city functions z runs along
 * the runway, x across it and y up. The layouts use index arithmetic instead of random numbers, so
 * a city comes out the same on every build.
 */
#include "game/content/stage/CityEnvironments.h"

#include <cmath>
#include <vector>
#include <string>

#include "game/content/stage/StageKit.h"
#include "game/flow/EnvironmentManager.h"
#include "game/runway/StageBackdrop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/StaticBatching.h"

namespace Core::Content {

using namespace Engine;
using Enums::City;
using P = PrimitiveType;

namespace {

Color Hex(uint32_t rgb) {
    return Color::FromHex(rgb);
}

// Entries fills this by position, so a field inserted in the middle shifts the values after it.
// The three sky colours and the exponent make the sky material, the fog pair goes into the
// manager's lists, and ground paints the plane.
struct Look {
    Color skyTop, skyHorizon, skyBottom;
    float skyExponent;
    Color fog;
    float fogDensity;
    Color ground;
};

// Both sides of the runway, mirrored: x is the distance from the runway's centre line.
template <typename F>
void BothSides(F place) {
    // The callback gets a sign to multiply its x positions by. It runs at once, inside this call,
    // so the lambdas can capture a city function's locals by reference.
    place(-1.0f);
    place(1.0f);
}

// ---- New York: steel blue, a skyline of blocks ----
void NewYork(Transform& city) {
    const Color tones[] = {Hex(0x4a6fa5), Hex(0x5d7fb3), Hex(0x3d5a80), Hex(0x7896c4), Hex(0x2f4a6d)};
    for (int i = 0; i < 14; ++i) {
        const float x = -42.0f + static_cast<float>(i) * 6.5f;
        // The remainders scatter heights over 14 to 36 and depths over 92 to 100 without a visible
        // pattern: tower 1 gets 37 % 23 = 14, so height 28, and 13 % 9 = 4, so z 96.
        const float height = 14.0f + static_cast<float>((i * 37) % 23);
        GameObject& tower = Block("Tower", city, {x, 0.0f, 92.0f + static_cast<float>((i * 13) % 9)},
                                  {5.0f, height, 5.0f}, tones[i % 5]);
        // Window bands catch the light like a lit facade.
        for (float y = 2.0f; y < height - 1.0f; y += 3.0f)
            Prop(P::Box, "Windows", tower.transform(), {0.0f, y / height - 0.5f, -0.51f},
                 {0.8f, 0.06f, 0.02f}, Hex(0xffe08a), {}, MaterialShader::Unlit);
        // Towers 1, 5, 9 and 13 carry a spire. It is a child of the city, not of the tower, so its
        // depth formula has to match the tower's. Being 4 tall and centred 2 above the roof, it
        // starts right at the roof.
        if (i % 4 == 1)
            Prop(P::Cone, "Spire", city, {x, height + 2.0f, 92.0f + static_cast<float>((i * 13) % 9)},
                 {1.6f, 4.0f, 1.6f}, Hex(0xc9d6e8));
    }
    BothSides([&](float side) {
        // The blocks step outwards and grow with distance: x 14 to 29, z 18 to 60, height 8 to 17.
        // Blocks are given the y of their foot, whereas a Prop is given its centre, as with the
        // taxi: 0.9 tall, at y 0.45.
        for (int i = 0; i < 4; ++i)
            Block("Block", city, {side * (14.0f + i * 5.0f), 0.0f, 18.0f + i * 14.0f},
                  {4.0f, 8.0f + i * 3.0f, 6.0f}, tones[(i + 2) % 5]);
        Prop(P::Box, "Taxi", city, {side * 9.0f, 0.45f, 30.0f}, {1.6f, 0.9f, 3.2f}, Hex(0xffc300));
    });
}

// ---- Milan: warm stone, arcades of arches ----
void Milan(Transform& city) {
    const Color stone = Hex(0xd9b98c), shade = Hex(0xc49a6c), roof = Hex(0xb5653d);
    BothSides([&](float side) {
        // Pillars stand 7 apart and an arch is centred 3.5 past its pillar, so between the pillars
        // at z 12 and 19 the arch sits at 15.5. The quarter turn about y brings the ring into line
        // with the row.
        for (int i = 0; i < 6; ++i) {
            const float z = 12.0f + i * 7.0f;
            Block("Pillar", city, {side * 9.0f, 0.0f, z}, {1.0f, 6.0f, 1.0f}, stone);
            Prop(P::Torus, "Arch", city, {side * 9.0f, 6.0f, z + 3.5f}, {7.0f, 7.0f, 7.0f}, shade,
                 {0.0f, 90.0f, 0.0f});
        }
        Block("Gallery", city, {side * 13.0f, 0.0f, 30.0f}, {6.0f, 12.0f, 46.0f}, Hex(0xe8cfa6));
        Prop(P::Box, "GalleryRoof", city, {side * 13.0f, 12.3f, 30.0f}, {6.4f, 0.6f, 46.4f}, roof);
    });
    // The cathedral front: a stone block crowned with spires.
    Block("Cathedral", city, {0.0f, 0.0f, 100.0f}, {40.0f, 20.0f, 8.0f}, Hex(0xf0e2c8));
    // The spires run from x -18 to 18, inside the front's width of 40, with every second one
    // taller: 10 against 6.
    for (int i = 0; i < 9; ++i)
        Prop(P::Cone, "Spire", city, {-18.0f + i * 4.5f, 23.0f + (i % 2) * 3.0f, 100.0f},
             {1.4f, 6.0f + (i % 2) * 4.0f, 1.4f}, Hex(0xf7ecd8));
}

// ---- Paris: dusk pink, a lattice tower ----
void Paris(Transform& city) {
    const Color iron = Hex(0x7d5a50), lamp = Hex(0xffd6a5);
    // Four legs leaning in, stacked tiers and a spire: the tower reads as a lattice from afar.
    for (int i = 0; i < 4; ++i) {
        // The index encodes the corner: its parity picks the x side and its half picks the depth,
        // and the tilt signs follow the same two tests. Leg 1, for example, stands at x -5, z 90
        // with both angles at 18.
        const float angleX = i < 2 ? 18.0f : -18.0f, angleZ = i % 2 ? 18.0f : -18.0f;
        Prop(P::Cylinder, "Leg", city, {i % 2 ? -5.0f : 5.0f, 7.0f, i < 2 ? 90.0f : 100.0f},
             {1.2f, 8.0f, 1.2f}, iron, {angleX, 0.0f, angleZ});
    }
    Prop(P::Box, "FirstDeck", city, {0.0f, 14.0f, 95.0f}, {9.0f, 0.8f, 9.0f}, iron);
    Prop(P::Cone, "Middle", city, {0.0f, 22.0f, 95.0f}, {6.0f, 16.0f, 6.0f}, iron);
    Prop(P::Box, "SecondDeck", city, {0.0f, 26.0f, 95.0f}, {4.0f, 0.6f, 4.0f}, iron);
    Prop(P::Cylinder, "Spire", city, {0.0f, 36.0f, 95.0f}, {0.8f, 6.0f, 0.8f}, iron);
    Prop(P::Sphere, "Beacon", city, {0.0f, 42.5f, 95.0f}, glm::vec3(1.2f), Hex(0xfff1a8), {},
         MaterialShader::Unlit);
    BothSides([&](float side) {
        for (int i = 0; i < 5; ++i) {
            const float z = 10.0f + i * 10.0f;
            // A cylinder's y scale is half its height, so a post centred at 1.6 with scale 1.6
            // reaches from the ground to 3.2, where the lamp takes over.
            Prop(P::Cylinder, "LampPost", city, {side * 5.0f, 1.6f, z}, {0.15f, 1.6f, 0.15f}, Hex(0x2d2a32));
            Prop(P::Sphere, "Lamp", city, {side * 5.0f, 3.4f, z}, glm::vec3(0.6f), lamp, {},
                 MaterialShader::Unlit);
            Block("Building", city, {side * 14.0f, 0.0f, z + 2.0f}, {6.0f, 9.0f, 8.0f}, Hex(0xf2e6dc));
            Prop(P::Box, "MansardRoof", city, {side * 14.0f, 9.6f, z + 2.0f}, {6.2f, 1.2f, 8.2f},
                 Hex(0x5b6d8a));
        }
    });
}

// ---- London: mist grey with red accents ----
void London(Transform& city) {
    const Color stone = Hex(0xb9b4a8), red = Hex(0xd62828);
    Block("ClockTower", city, {18.0f, 0.0f, 80.0f}, {5.0f, 30.0f, 5.0f}, Hex(0xc8b27a));
    // The quarter turn about x points the disc's flat side down the runway. The tower's front is
    // at z 77.5, so 77.4 puts the dial on its surface, and this is still past BackdropFromZ, so
    // the dial moves together with the tower.
    Prop(P::Cylinder, "ClockFace", city, {18.0f, 26.0f, 77.4f}, {3.6f, 0.1f, 3.6f}, Hex(0xf7f3e3),
         {90.0f, 0.0f, 0.0f});
    Prop(P::Cone, "ClockRoof", city, {18.0f, 33.0f, 80.0f}, {5.6f, 6.0f, 5.6f}, Hex(0x4a5a4f));
    Block("Parliament", city, {-10.0f, 0.0f, 95.0f}, {40.0f, 12.0f, 8.0f}, Hex(0xc2ad7a));
    BothSides([&](float side) {
        Block("PhoneBox", city, {side * 6.0f, 0.0f, 16.0f}, {1.2f, 2.6f, 1.2f}, red);
        Block("PhoneBoxFar", city, {side * 6.0f, 0.0f, 38.0f}, {1.2f, 2.6f, 1.2f}, red);
        Block("Bus", city, {side * 10.0f, 0.0f, 26.0f}, {2.6f, 4.2f, 9.0f}, red);
        // The band is 2.7 wide against the bus's 2.6, so it stands out 0.05 on either side instead
        // of vanishing inside the body.
        Prop(P::Box, "BusWindows", city, {side * 10.0f, 3.1f, 26.0f}, {2.7f, 0.7f, 8.0f}, Hex(0x2b2d42));
        for (int i = 0; i < 3; ++i)
            Block("Terrace", city, {side * 17.0f, 0.0f, 12.0f + i * 16.0f}, {6.0f, 10.0f, 14.0f}, stone);
    });
}

// ---- Rome: ochre, colonnades and an arena ----
void Rome(Transform& city) {
    const Color ochre = Hex(0xd9a55b), marble = Hex(0xf3e7d3);
    BothSides([&](float side) {
        for (int i = 0; i < 8; ++i)
            Prop(P::Cylinder, "Column", city, {side * 7.0f, 3.5f, 10.0f + i * 5.0f}, {0.9f, 3.5f, 0.9f},
                 marble);
        // The columns run from z 10 to 45, so the beam is centred at 27.5 and, at 37 long, reaches
        // one unit past both end columns. Its underside at 6.9 overlaps the column tops at 7
        // slightly, leaving no gap.
        Prop(P::Box, "Lintel", city, {side * 7.0f, 7.3f, 27.5f}, {1.6f, 0.8f, 37.0f}, marble);
        Block("Villa", city, {side * 15.0f, 0.0f, 26.0f}, {7.0f, 8.0f, 16.0f}, ochre);
        Prop(P::Box, "TileRoof", city, {side * 15.0f, 8.4f, 26.0f}, {7.6f, 0.8f, 16.6f}, Hex(0xb8562e));
    });
    // The arena: stacked rings of arches read as a colosseum on the horizon.
    for (int tier = 0; tier < 3; ++tier)
        Prop(P::Cylinder, "ArenaTier", city, {0.0f, 3.0f + tier * 6.0f, 105.0f},
             {44.0f - tier * 2.0f, 3.0f, 44.0f - tier * 2.0f}, tier % 2 ? Hex(0xc98f4a) : ochre);
    // The arches form a straight row at z 82.5, just ahead of the lowest tier, whose front comes
    // to z 83.
    for (int i = 0; i < 12; ++i)
        Block("ArenaArch", city, {-20.0f + i * 3.6f, 0.0f, 82.5f}, {1.8f, 4.0f, 0.4f}, Hex(0x7a4b25));
}

// ---- Tokyo: night neon ----
void Tokyo(Transform& city) {
    const Color neon[] = {Hex(0xff2bd6), Hex(0x00e5ff), Hex(0xfff200), Hex(0x7cff4f)};
    BothSides([&](float side) {
        for (int i = 0; i < 6; ++i) {
            const float z = 10.0f + i * 9.0f;
            const float height = 12.0f + (i % 3) * 6.0f;
            GameObject& tower = Block("Tower", city, {side * (12.0f + (i % 2) * 3.0f), 0.0f, z},
                                      {5.0f, height, 7.0f}, Hex(0x1b1838));
            // Neon strips on the face towards the runway.
            for (int s = 0; s < 3; ++s)
                Prop(P::Box, "Neon", tower.transform(), {-side * 0.51f, -0.3f + s * 0.25f, 0.0f},
                     {0.02f, 0.04f, 0.8f}, neon[(i + s) % 4], {}, MaterialShader::Unlit);
            Prop(P::Box, "Sign", city, {side * 9.2f, 4.0f + (i % 3) * 2.0f, z}, {0.2f, 2.4f, 1.2f},
                 neon[i % 4], {}, MaterialShader::Unlit);
        }
    });
    // A pagoda against the skyline.
    for (int tier = 0; tier < 5; ++tier) {
        // A storey takes 4 units: the first floor stands from 0 to 3, its roof spans 2.6 to 4.2,
        // and the next floor starts at 4, so roof and floors overlap. Floors narrow by 1 per tier
        // and roofs by 1.5.
        const float y = 2.0f + tier * 4.0f;
        Block("PagodaFloor", city, {0.0f, y - 2.0f, 100.0f}, {8.0f - tier, 3.0f, 8.0f - tier}, Hex(0x3a0f1e));
        Prop(P::Cone, "PagodaRoof", city, {0.0f, y + 1.4f, 100.0f},
             {12.0f - tier * 1.5f, 1.6f, 12.0f - tier * 1.5f}, Hex(0xff2b6e), {}, MaterialShader::Unlit);
    }
}

// ---- Moscow: snow white, onion domes ----
void Moscow(Transform& city) {
    const Color domes[] = {Hex(0xd62828), Hex(0x2a9d8f), Hex(0xf4b400), Hex(0x3a86ff), Hex(0xe76f51)};
    for (int i = 0; i < 5; ++i) {
        const float x = -16.0f + i * 8.0f;
        // The heights come out as 10, 13, 18, 13, 10, symmetric around the tallest tower in the
        // middle. The domes array is indexed directly by i, so more towers would need more
        // colours.
        const float height = 10.0f + (i == 2 ? 8.0f : (i % 2) * 3.0f);
        Block("Tower", city, {x, 0.0f, 95.0f}, {4.0f, height, 4.0f}, Hex(0xf1e3d3));
        Prop(P::Sphere, "Dome", city, {x, height + 2.0f, 95.0f}, {5.0f, 5.4f, 5.0f}, domes[i]);
        Prop(P::Cone, "DomeTip", city, {x, height + 5.4f, 95.0f}, {1.6f, 2.6f, 1.6f}, domes[i]);
        Prop(P::Cylinder, "Cross", city, {x, height + 7.4f, 95.0f}, {0.2f, 0.8f, 0.2f}, Hex(0xf4d35e));
    }
    Block("Wall", city, {0.0f, 0.0f, 88.0f}, {50.0f, 5.0f, 2.0f}, Hex(0xb23a48));
    BothSides([&](float side) {
        for (int i = 0; i < 6; ++i) {
            const float z = 10.0f + i * 8.0f;
            // Snowy firs: a cone with a white cap.
            Prop(P::Cone, "Fir", city, {side * (8.0f + (i % 2) * 3.0f), 2.5f, z}, {3.0f, 5.0f, 3.0f},
                 Hex(0x2d6a4f));
            // The cap is centred at 4.3 and 1.6 tall, so it covers the fir from 3.5 up and ends at
            // 5.1, just over the tip at 5.
            Prop(P::Cone, "Snow", city, {side * (8.0f + (i % 2) * 3.0f), 4.3f, z}, {1.6f, 1.6f, 1.6f},
                 Hex(0xffffff));
        }
        // Centred at ground level, the flattened sphere shows only its upper half, a low mound.
        Prop(P::Sphere, "Drift", city, {side * 5.0f, 0.0f, 24.0f}, {4.0f, 1.2f, 8.0f}, Hex(0xffffff));
    });
}

// ---- Barcelona: sunny orange, mosaic ----
void Barcelona(Transform& city) {
    const Color tiles[] = {Hex(0xff7a00), Hex(0x00b4d8), Hex(0xffd60a),
                           Hex(0xef476f), Hex(0x06d6a0), Hex(0xffffff)};
    // The basilica's spires: stacked, tapering spheres and cones.
    for (int i = 0; i < 4; ++i) {
        const float x = -9.0f + i * 6.0f;
        // The two middle spires are 30 high and the outer two 22. The cylinder takes half of that
        // as both centre and scale, so it stands on the ground and its cone begins at exactly that
        // height.
        const float height = 22.0f + (i == 1 || i == 2 ? 8.0f : 0.0f);
        Prop(P::Cylinder, "Spire", city, {x, height * 0.5f, 98.0f}, {3.0f, height * 0.5f, 3.0f},
             Hex(0xe0b07a));
        Prop(P::Cone, "SpireTop", city, {x, height + 3.0f, 98.0f}, {3.2f, 6.0f, 3.2f}, Hex(0xd49a5c));
        Prop(P::Sphere, "Finial", city, {x, height + 6.5f, 98.0f}, glm::vec3(1.4f), tiles[i]);
    }
    BothSides([&](float side) {
        // A mosaic bench: a wave of small coloured tiles.
        for (int i = 0; i < 24; ++i) {
            const float z = 8.0f + i * 1.6f;
            // The wave repeats about every 9 tiles and keeps centres between 0.25 and 0.95; as
            // tiles are 0.5 tall, the lowest ones just touch the ground.
            const float y = 0.6f + 0.35f * std::sin(static_cast<float>(i) * 0.7f);
            Prop(P::Box, "Tile", city, {side * 5.5f, y, z}, {0.9f, 0.5f, 1.4f},
                 tiles[(i + (side > 0 ? 3 : 0)) % 6]);
        }
        for (int i = 0; i < 3; ++i) {
            const float z = 14.0f + i * 16.0f;
            Block("House", city, {side * 14.0f, 0.0f, z}, {6.0f, 9.0f, 10.0f}, Hex(0xffb26b));
            Prop(P::Sphere, "RoofWave", city, {side * 14.0f, 9.0f, z}, {6.2f, 2.0f, 10.2f},
                 tiles[(i + 1) % 6]);
            Prop(P::Cylinder, "Palm", city, {side * 9.0f, 2.5f, z + 6.0f}, {0.35f, 2.5f, 0.35f},
                 Hex(0x9c6644));
            Prop(P::Sphere, "PalmLeaves", city, {side * 9.0f, 5.4f, z + 6.0f}, {3.0f, 1.2f, 3.0f},
                 Hex(0x2a9d8f));
        }
    });
}

// The landmarks that close the view down the runway (everything standing beyond BackdropFromZ) keep their
// distance to the podium, so the camera's podium shots never end up inside a skyline.
constexpr float BackdropFromZ = 75.0f;

// Splits off the far landmarks under a new child of the city and returns it. Only direct children
// are tested, so windows or neon attached to a tower follow their tower. The ground is excluded by
// name because its centre at z 110 would pass the distance test; renaming it in Build would send
// it along with the skyline.
GameObject& MoveLandmarksToBackdrop(Transform& city) {
    GameObject& backdrop = *GameObject::Create("Backdrop", &city);
    // Reparenting changes the list of children being walked, so the matches are collected first
    // and moved afterwards.
    std::vector<Transform*> far;
    for (Transform* child : city.children())
        if (child != &backdrop.transform() && child->gameObject().name != "Ground" &&
            child->localPosition.z >= BackdropFromZ)
            far.push_back(child);
    for (Transform* child : far) child->SetParent(&backdrop.transform(), false);
    backdrop.AddComponent<Models::StageBackdrop>();
    return backdrop;
}

// One row of the table: a new city needs a row here and a build function that adds its props under
// the given transform.
struct CityEntry {
    City city;
    Look look;
    void (*build)(Transform&);
};

// The row order is the order of Cities() and of the manager's four lists, so moving a row changes
// the index of the cities after it.
const CityEntry Entries[] = {
    {City::NewYork,
     {Hex(0x3d5a80), Hex(0xb8c8dc), Hex(0x29324a), 1.2f, Hex(0x9fb3c8), 0.010f, Hex(0x56627a)},
     NewYork},
    {City::Milan,
     {Hex(0x7fb0d8), Hex(0xf6dcb4), Hex(0x8a6a4a), 1.0f, Hex(0xe8d3b0), 0.009f, Hex(0xcfb08a)},
     Milan},
    {City::Paris,
     {Hex(0x6b4c9a), Hex(0xf7a1c4), Hex(0x3b2b4f), 1.4f, Hex(0xe8a0bf), 0.010f, Hex(0x9c7fa8)},
     Paris},
    {City::London,
     {Hex(0x8e9aa6), Hex(0xd5dadf), Hex(0x5c6670), 1.0f, Hex(0xc4cad0), 0.018f, Hex(0x7d8588)},
     London},
    {City::Rome,
     {Hex(0x5fa8d3), Hex(0xf6d28b), Hex(0x8a5a2b), 1.1f, Hex(0xeccb8a), 0.008f, Hex(0xd8b27a)},
     Rome},
    {City::Tokyo,
     {Hex(0x0b0a2a), Hex(0x3a1f6e), Hex(0x05040f), 1.6f, Hex(0x281a4a), 0.014f, Hex(0x1a1730)},
     Tokyo},
    {City::Moscow,
     {Hex(0xa9c7e8), Hex(0xf4f8fc), Hex(0xdfe8f2), 1.0f, Hex(0xe9eff5), 0.016f, Hex(0xf7fbff)},
     Moscow},
    {City::Barcelona,
     {Hex(0x2f9bd6), Hex(0xffc98a), Hex(0xc96a2b), 1.2f, Hex(0xffd6a0), 0.007f, Hex(0xf2b880)},
     Barcelona},
};

}  // namespace

// The list is made from Entries on the first call and kept, so later calls return the same vector.
const std::vector<City>& CityEnvironments::Cities() {
    static const std::vector<City> cities = [] {
        std::vector<City> list;
        for (const CityEntry& entry : Entries) list.push_back(entry.city);
        return list;
    }();
    return cities;
}

// Appends to the manager's lists without clearing them, so a second call with the same manager
// would add every city again. The ground lies 0.02 below zero, the level at which the buildings
// stand, so surfaces at zero do not share its plane.
void CityEnvironments::Build(Transform& parent, Managers::EnvironmentManager& manager) {
    for (const CityEntry& entry : Entries) {
        GameObject* city = GameObject::Create(std::string(ToString(entry.city)), &parent);
        // Long enough for the furthest podium the platform-pull runway places, with its backdrop.
        Prop(P::Plane, "Ground", city->transform(), {0.0f, -0.02f, 110.0f}, {16.0f, 1.0f, 34.0f},
             entry.look.ground);
        // The order matters from here: the props must exist before the landmarks can be sorted
        // out, and the split must come before batching, since the backdrop is combined by itself
        // and then left out of the city's own batch.
        entry.build(city->transform());
        // A city is a few dozen still props: one draw per paint for the near set and one for the backdrop,
        // which moves on its own.
        GameObject& backdrop = MoveLandmarksToBackdrop(city->transform());
        StaticBatching::Combine(backdrop);
        StaticBatching::Combine(*city, {&backdrop});
        city->SetActive(false);

        // The four lists run in parallel: one index must give the same city's object, sky, fog
        // colour and fog density, so each pass adds exactly one item to each.
        manager.environments.emplace_back(city);
        manager.skybox.push_back(Material::CreateSky(entry.look.skyTop, entry.look.skyHorizon,
                                                     entry.look.skyBottom, entry.look.skyExponent));
        manager.fogColors.push_back(entry.look.fog);
        manager.fogDensities.push_back(entry.look.fogDensity);
    }
}

}  // namespace Core::Content
