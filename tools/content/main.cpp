// The wardrobe content generator. `rr-content data [assets]` writes the catalogue and the level assets;
// `rr-content pictures [assets]` renders every variation mesh on the rig into one picture atlas per concept
// (it needs a display: run it under xvfb-run -a); `rr-content shop-pictures` does the same for the shop's
// models and effects; `rr-content lineup` pictures a dressed model. The game only
// reads what this writes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/content/characters/CharacterFactory.h"
#include "game/content/characters/CharacterRig.h"
#include "game/content/characters/Wardrobe.h"
#include "platform/app/Application.h"
#include "platform/app/Screenshot.h"
#include "platform/app/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tools/content/Design.h"
#include "tools/content/ShopDesign.h"
#include "game/runway/Personality.h"
#include "platform/render/TextMesh.h"

namespace {

using namespace Engine;
using Core::Content::CharacterFactory;
using Core::Content::Wardrobe;
using Core::Content::WardrobeItem;
namespace Rig = Core::Content::CharacterRig;

// Sizes are in pixels: a picture is rendered at Cell * Supersample = 256 square and averaged down
// to a 128 square cell. A wardrobe atlas is Columns * Cell = 1152 wide.
constexpr int Cell = 128;
constexpr int Supersample = 2;
constexpr int Columns = 9;

// Creates the missing parent folders first, because an ofstream does not. Binary mode keeps "\n"
// as one byte on each platform, so the generated files do not differ between systems. A failure is
// reported here, and callers only have to turn false into an exit code.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "rr-content: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

// One variation per line, so a change to the wardrobe reads as a change to its lines.
std::string CatalogueText(const Wardrobe& wardrobe) {
    const nlohmann::json json = wardrobe.ToJson();
    std::string text = "{\"variations\": [\n";
    const auto& variations = json["variations"];
    // The comma depends on whether another entry follows, because JSON allows none after the last
    // one.
    for (size_t i = 0; i < variations.size(); ++i)
        text += variations[i].dump() + (i + 1 < variations.size() ? ",\n" : "\n");
    return text + "]}\n";
}

// Writes the wardrobe, then the level assets, then the shop, and stops with 1 at the first file
// that fails. Files written before the failure stay on disk, so a failed run can leave a mix of
// new and old data.
int WriteData(const std::filesystem::path& assets) {
    const Wardrobe wardrobe = RrContent::BuildCatalogue();
    if (!WriteText(assets / "Data/Wardrobe.json", CatalogueText(wardrobe))) return 1;
    // Level files are numbered from 1, and the same number is passed to BuildLevelAsset.
    for (int k = 1; k <= RrContent::LevelAssetCount; ++k)
        if (!WriteText(assets / ("Data/Levels/Level" + std::to_string(k) + ".json"),
                       RrContent::BuildLevelAsset(k).dump(1) + "\n"))
            return 1;
    std::printf("rr-content: %zu variations, %d level assets\n", wardrobe.items().size(),
                RrContent::LevelAssetCount);
    // One tab per line block and one element per line, like the wardrobe.
    const nlohmann::ordered_json shop = RrContent::BuildShopCatalogue().ToJson();
    std::string text = "{\"tabs\": [\n";
    for (size_t t = 0; t < shop["tabs"].size(); ++t) {
        nlohmann::ordered_json tab = shop["tabs"][t];
        // The elements are taken out so that the rest of the tab can be dumped on one line; they
        // are then written back by hand, one per line. ordered_json keeps the other keys in the
        // order they were inserted.
        nlohmann::ordered_json elements = tab["elements"];
        tab.erase("elements");
        std::string head = tab.dump();
        // Drops the closing brace of the dumped tab, so {"a":1} becomes {"a":1 and the elements
        // can be appended as one more key. The "]}" after the loop closes both the array and the
        // tab. The leading comma needs the tab to have at least one other key.
        head.pop_back();
        text += head + ", \"elements\": [\n";
        for (size_t i = 0; i < elements.size(); ++i)
            text += "  " + elements[i].dump() + (i + 1 < elements.size() ? ",\n" : "\n");
        text += std::string("]}") + (t + 1 < shop["tabs"].size() ? ",\n" : "\n");
    }
    if (!WriteText(assets / "Data/Shop.json", text + "]}\n")) return 1;
    std::printf("rr-content: %zu shop tabs\n", shop["tabs"].size());
    return 0;
}

// A pale stand-in for the head or the bust, so hair, hats and necklaces read as worn.
WardrobeItem Mannequin(ClothingType type, const std::string& name) {
    WardrobeItem item;
    // Necklaces and scarves are told from the other items by name alone, so a new piece of
    // neckwear needs one of these words in its name to be shown on a bust instead of a head.
    const bool neckwear =
        name.find("Necklace") != std::string::npos || name.find("Scarf") != std::string::npos;
    item.name = neckwear ? "MannequinBust" : "MannequinHead";
    item.slots = {{"mannequin", Color::FromHex(0xe9e1f2)}};
    auto add = [&](const char* shape, int bone, glm::vec3 position, glm::vec3 scale) {
        Core::Content::WardrobePart part;
        part.shape = shape;
        part.bone = bone;
        part.position = position;
        part.scale = scale;
        item.parts.push_back(part);
    };
    // The neck is added in both cases; only the part that follows differs. Positions are given
    // relative to the named bone, so the neck hangs on the chest while the head sphere follows the
    // head bone.
    add("cylinder", Rig::Chest, {0, 0.2f, 0}, {0.09f, 0.07f, 0.09f});
    if (neckwear)
        add("capsule", Rig::Chest, {0, 0.05f, 0}, {0.34f, 0.15f, 0.21f});
    else
        add("sphere", Rig::Head, {0, 0.19f, 0.01f}, {0.34f, 0.4f, 0.35f});
    (void)type;
    return item;
}

bool NeedsMannequin(const WardrobeItem& item) {
    if (item.clothingType == ClothingType::Hair) return true;
    if (item.clothingType != ClothingType::Accessories) return false;
    return item.name.find("Glove") == std::string::npos;
}

// The directions are normalized, so only the ratio of the three numbers matters. Shoes have the
// strongest sideways and vertical share, while the other views stay close to the z axis.
glm::vec3 ViewFor(ClothingType type) {
    switch (type) {
        case ClothingType::Shoes:
            return glm::normalize(glm::vec3(0.75f, -0.55f, -0.45f));
        case ClothingType::Hair:
            return glm::normalize(glm::vec3(0.45f, -0.15f, -1.0f));
        default:
            return glm::normalize(glm::vec3(0.3f, -0.18f, -1.0f));
    }
}

// Box-filters a supersampled shot into a cell of the atlas (premultiplied, so edges stay clean).
void Blit(const Texture& shot, Texture& atlas, int cellX, int cellY) {
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < Supersample; ++sy)
                for (int sx = 0; sx < Supersample; ++sx) {
                    // Index of one sample in the larger shot: cell pixel (x, y) covers the 2 by 2
                    // block starting at (2x, 2y), with four bytes per pixel. The shot must be at
                    // least Cell * Supersample on each side.
                    const size_t i =
                        (static_cast<size_t>(y * Supersample + sy) * static_cast<size_t>(shot.width) +
                         static_cast<size_t>(x * Supersample + sx)) *
                        4;
                    const float a = shot.rgba[i + 3] / 255.0f;
                    // Colour is weighted by alpha, so transparent samples add none of theirs. With
                    // two opaque samples of red 200 and two clear ones, the sum is 400 over a
                    // weight of 2, which gives 200 and not a darkened 100.
                    for (int c = 0; c < 3; ++c) sum[c] += shot.rgba[i + static_cast<size_t>(c)] * a;
                    sum[3] += a;
                }
            const size_t o = (static_cast<size_t>(cellY + y) * static_cast<size_t>(atlas.width) +
                              static_cast<size_t>(cellX + x)) *
                             4;
            // Divides by the summed alpha to get back to straight colour, and writes 0 where the
            // whole block is clear, which avoids dividing by zero.
            for (int c = 0; c < 3; ++c)
                atlas.rgba[o + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(sum[3] > 0 ? std::min(255.0f, sum[c] / sum[3] + 0.5f) : 0.0f);
            // Alpha is averaged over all four samples: two opaque ones give 2 / 4 * 255 + 0.5,
            // stored as 128.
            atlas.rgba[o + 3] = static_cast<uint8_t>(sum[3] / (Supersample * Supersample) * 255.0f + 0.5f);
        }
}

// A hidden-enough GL window and a world lit like the game, for pictures of objects.
struct Studio {
    // Members are destroyed in reverse order, so the world and its render system go before the
    // window they draw with. Swapping these two lines would reverse that.
    Window window;
    std::unique_ptr<World> world;

    // Opens the window, then builds the world, the render backend and the lit scene, in that
    // order, since each step uses the one before. On false the reason has already been printed and
    // the studio must not be used.
    bool Open() {
        if (Status s = window.Open(Window::DefaultWidth, Window::DefaultHeight, "rr-content"); !s) {
            std::fprintf(stderr, "rr-content: %s (run it under xvfb-run -a)\n", s.error().c_str());
            return false;
        }
        Application::SetHeadless(false);
        world = std::make_unique<World>(std::make_unique<SimulatedClock>());
        auto backend = window.CreateRenderBackend();
        if (!backend) {
            std::fprintf(stderr, "rr-content: %s\n", backend.error().c_str());
            return false;
        }
        InstallRenderSystem(*world, std::move(backend).value());
        world->RegisterScene("Pictures", [](Scene&) {
            // Resets first, so that the ambient colour below is set on top of default settings and
            // is not wiped by the reset.
            RenderSettings::Reset();
            RenderSettings::ambientLight = Color(0.62f, 0.6f, 0.66f);
            GameObject& light = *GameObject::Create("Key Light");
            light.transform().SetLocalEulerAngles({40.0f, 150.0f, 0.0f});
            light.AddComponent<Light>()->intensity = 1.05f;
        });
        world->LoadSceneNow(0);
        // Runs one frame on the loaded scene before a caller starts adding objects to it.
        world->Frame();
        return true;
    }
};

// Sets the resource root before loading, because Wardrobe::Load takes no path of its own. The
// picture and lineup modes therefore work on the catalogue stored under `assets`, not on a freshly
// built one. An error is printed here and left in the result for the caller to test.
Result<Wardrobe> LoadCatalogue(const std::filesystem::path& assets) {
    Resources::SetRoot(assets);
    auto loaded = Wardrobe::Load();
    if (!loaded) std::fprintf(stderr, "rr-content: %s\n", loaded.error().c_str());
    return loaded;
}

// A soft dark rim around the garment, so pale pieces still read on the panel's light cards.
void Outline(Texture& atlas, int cellX, int cellY) {
    constexpr int Radius = 2;
    const Color rim = Color::FromHex(0x3b2a5c);
    auto alpha = [&](int x, int y) {
        // Clamping keeps the search inside this cell, so a garment in the neighbouring cell cannot
        // cast a rim into this one.
        x = std::clamp(x, 0, Cell - 1);
        y = std::clamp(y, 0, Cell - 1);
        return atlas.rgba[(static_cast<size_t>(cellY + y) * static_cast<size_t>(atlas.width) +
                           static_cast<size_t>(cellX + x)) *
                              4 +
                          3];
    };
    // The rim is worked out for the whole cell before any pixel changes. Writing it straight into
    // the atlas would let new rim pixels count as garment, and the rim would grow as the loop
    // moved on.
    std::vector<uint8_t> rimAlpha(static_cast<size_t>(Cell * Cell), 0);
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) {
            // Takes the strongest alpha within about two pixels. The limit of 2 * 2 + 1 = 5 lets
            // in offsets such as (1, 2) but leaves out the corner (2, 2), whose sum is 8, so the
            // rim is rounded.
            int best = 0;
            for (int dy = -Radius; dy <= Radius; ++dy)
                for (int dx = -Radius; dx <= Radius; ++dx)
                    if (dx * dx + dy * dy <= Radius * Radius + 1)
                        best = std::max(best, static_cast<int>(alpha(x + dx, y + dy)));
            // The rim reaches at most 60 percent opacity: next to a fully opaque pixel it is 255 *
            // 0.6 = 153.
            rimAlpha[static_cast<size_t>(y * Cell + x)] = static_cast<uint8_t>(best * 0.6f);
        }
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) {
            uint8_t* p = &atlas.rgba[(static_cast<size_t>(cellY + y) * static_cast<size_t>(atlas.width) +
                                      static_cast<size_t>(cellX + x)) *
                                     4];
            const float a = p[3] / 255.0f, r = rimAlpha[static_cast<size_t>(y * Cell + x)] / 255.0f;
            // Lays the garment over the rim. An opaque pixel (a = 1) keeps its colour; a clear one
            // beside the garment (a = 0, r = 0.6) becomes pure rim colour at alpha 153. Dividing
            // by `out` below keeps the stored colour straight, not premultiplied.
            const float out = a + r * (1.0f - a);
            if (out <= 0.0f) continue;
            const float channels[3] = {rim.r * 255.0f, rim.g * 255.0f, rim.b * 255.0f};
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((p[c] * a + channels[c] * r * (1.0f - a)) / out + 0.5f);
            p[3] = static_cast<uint8_t>(out * 255.0f + 0.5f);
        }
}

// Draws one atlas per concept and then an index of the sprite rectangles. The index is written
// last, after the atlases it names, and any failed save ends the run with 1.
int RenderPictures(const std::filesystem::path& assets) {
    auto loaded = LoadCatalogue(assets);
    Studio studio;
    // The catalogue is tested first, so no window opens when it cannot be read.
    if (!loaded || !studio.Open()) return 1;
    World& world = *studio.world;

    // Holds pointers into the loaded catalogue, so `loaded` must stay alive and unchanged until
    // the loop is done. The map is sorted by concept, which keeps the order of atlases the same
    // from run to run.
    std::map<ConceptType, std::vector<const WardrobeItem*>> byConcept;
    for (const WardrobeItem& item : loaded->items()) byConcept[item.conceptType].push_back(&item);
    nlohmann::json atlases = nlohmann::json::array();
    const MaterialPtr& skin = CharacterFactory::SkinMaterials()[1];
    for (const auto& [conceptType, items] : byConcept) {
        // Rounds up to whole rows: 9 items need (9 + 8) / 9 = 1 row, 10 items need 2.
        const int rows = (static_cast<int>(items.size()) + Columns - 1) / Columns;
        Texture atlas(Columns * Cell, rows * Cell);
        nlohmann::json sprites = nlohmann::json::object();
        for (size_t i = 0; i < items.size(); ++i) {
            const WardrobeItem& item = *items[i];
            GameObject& root = *GameObject::Create("Preview");
            const auto bones = CharacterFactory::BuildRig(root);
            CharacterFactory::AddVariation(root, item, bones, skin);
            if (NeedsMannequin(item))
                CharacterFactory::AddVariation(root, Mannequin(item.clothingType, item.name), bones, skin);
            ObjectShot shot;
            shot.viewDirection = ViewFor(item.clothingType);
            shot.padding = 1.0f;
            shot.fieldOfView = 24.0f;
            TexturePtr picture = RenderObjectToTexture(root, Cell * Supersample, Cell * Supersample, shot);
            // Left to right, then down: item 10 lands at x = 10 % 9 * 128 = 128 and y = 10 / 9 *
            // 128 = 128.
            const int x = static_cast<int>(i) % Columns * Cell, y = static_cast<int>(i) / Columns * Cell;
            Blit(*picture, atlas, x, y);
            // Has to follow Blit, because the rim is derived from the alpha that Blit has just
            // written.
            Outline(atlas, x, y);
            // The rectangle is stored as x, y, width, height under the item's name, so names must
            // be unique within a concept; a repeated one would replace the earlier entry.
            sprites[item.name] = {x, y, Cell, Cell};
            Destroy(&root);
            // Lets the world run a frame after the destroy, before the next preview is built.
            world.Frame();
        }
        const std::string file = "Wardrobe/" + std::string(ToString(conceptType)) + ".png";
        std::filesystem::create_directories(assets / "Wardrobe");
        if (Status s = Screenshot::SavePng(atlas, assets / file); !s) {
            std::fprintf(stderr, "rr-content: %s\n", s.error().c_str());
            return 1;
        }
        atlases.push_back({{"file", file}, {"sprites", std::move(sprites)}});
        std::printf("rr-content: %s (%zu pictures)\n", file.c_str(), items.size());
    }
    return WriteText(assets / "Wardrobe/Pictures.json",
                     nlohmann::json{{"cell", Cell}, {"atlases", atlases}}.dump(1) + "\n")
               ? 0
               : 1;
}

// The shop's element pictures: each body model from the front, and each walk effect on its own (the body
// hidden), into one atlas "Shop/Elements.png" with its index "Shop/Pictures.json".
int RenderShopPictures(const std::filesystem::path& assets) {
    auto loaded = LoadCatalogue(assets);
    Studio studio;
    if (!loaded || !studio.Open()) return 1;
    World& world = *studio.world;
    constexpr int PerRow = 8;
    // Two rows of eight: models above, effects below. Neither count may exceed PerRow, or models
    // would run into the effects' row and effects past the bottom of the atlas.
    Texture atlas(PerRow * Cell, 2 * Cell);
    nlohmann::json sprites = nlohmann::json::object();
    Core::Models::OutfitTemplate empty;
    empty.name = "ShopPreview";
    // Shared last step for both kinds of picture: shoot, shrink into the cell, outline, index, and
    // destroy the root. Callers must not touch `root` afterwards.
    auto place = [&](int index, const std::string& name, GameObject& root, const ObjectShot& shot) {
        TexturePtr picture = RenderObjectToTexture(root, Cell * Supersample, Cell * Supersample, shot);
        const int x = index % PerRow * Cell, y = index / PerRow * Cell;
        Blit(*picture, atlas, x, y);
        Outline(atlas, x, y);
        sprites[name] = {x, y, Cell, Cell};
        Destroy(&root);
        world.Frame();
    };
    auto shootModel = [&](int index, int model) {
        GameObject& root = *GameObject::Create("ShopPreview");
        {
            // The build scope closes before the frame below runs, so the character is complete
            // when the world first updates it.
            World::BuildScope scope;
            CharacterFactory::Build(root, empty, false, *loaded);
        }
        world.Frame();
        auto* personality = root.GetComponent<Core::Models::Personality>();
        // Hides the name label so that it does not appear in the picture.
        if (personality->nameText) personality->nameText->gameObject().SetActive(false);
        personality->ChangeModel(model);
        ObjectShot shot;
        shot.viewDirection = glm::normalize(glm::vec3(0.25f, -0.12f, -1.0f));
        shot.padding = 0.62f;
        shot.fieldOfView = 24.0f;
        place(index, "Model" + std::to_string(model), root, shot);
    };
    auto shootEffect = [&](int index, int effect) {
        GameObject& root = *GameObject::Create("EffectPreview");
        RrContent::BuildEffectPreview(root, effect);
        ObjectShot shot;
        // The z sign is the opposite of the models' view, matching previews that put their front
        // details at negative z, such as the tattoo's star at -0.36.
        shot.viewDirection = glm::normalize(glm::vec3(0.15f, -0.2f, 1.0f));
        shot.padding = 0.8f;
        shot.fieldOfView = 24.0f;
        place(index, "Effect" + std::to_string(effect), root, shot);
    };
    for (int i = 0; i < CharacterFactory::ShopModelCount; ++i) shootModel(i, i);
    // Adding PerRow starts the second row: effect 3 has index 11, which gives x = 384 and y = 128.
    for (int i = 0; i < CharacterFactory::ShopEffectCount; ++i) shootEffect(PerRow + i, i);
    const std::string file = "Shop/Elements.png";
    std::filesystem::create_directories(assets / "Shop");
    if (Status s = Screenshot::SavePng(atlas, assets / file); !s) {
        std::fprintf(stderr, "rr-content: %s\n", s.error().c_str());
        return 1;
    }
    nlohmann::json atlases = nlohmann::json::array();
    atlases.push_back({{"file", file}, {"sprites", std::move(sprites)}});
    std::printf("rr-content: %s (%d pictures)\n", file.c_str(), 16);
    return WriteText(assets / "Shop/Pictures.json", nlohmann::json{{"cell", Cell}, {"atlases", atlases}}.dump(1) + "\n")
               ? 0
               : 1;
}

// A whole model (player's look, or the opponent's with "--ai") wearing the named variations, from the front:
// for looking at outfits without playing to them.
int RenderLineup(const std::filesystem::path& assets, const std::filesystem::path& out, bool ai,
                 int bodyModel, const std::vector<std::string>& names) {
    auto loaded = LoadCatalogue(assets);
    Studio studio;
    if (!loaded || !studio.Open()) return 1;
    Core::Models::OutfitTemplate outfit;
    outfit.name = "Lineup";
    auto& layout = outfit.concepts.emplace_back().levels.emplace_back();
    // Each name is filed under Hair whatever it really is; the true type is looked up in the
    // catalogue further down, where it decides which underwear to hide.
    for (const std::string& name : names) layout.clothes.push_back({ClothingType::Hair, {{name}}});
    GameObject& root = *GameObject::Create("Lineup");
    {
        World::BuildScope scope;
        CharacterFactory::Build(root, outfit, ai, *loaded);
    }
    const MaterialPtr& skin = CharacterFactory::SkinMaterials()[static_cast<size_t>(bodyModel) % 4];
    for (const std::string& name : names)
        if (Transform* t = root.transform().Find(name)) {
            t->gameObject().SetActive(true);
            auto* renderer = t->gameObject().GetComponent<SkinnedMeshRenderer>();
            for (MaterialPtr& m : renderer ? renderer->materials : std::vector<MaterialPtr>{})
                if (m && m->name.find("skin") != std::string::npos) m = skin;
            const WardrobeItem* item = loaded->Find(name);
            // A top or a dress hides the upper underwear and a bottom or a dress the lower, so a
            // dress hides both.
            if (item &&
                (item->clothingType == ClothingType::Top || item->clothingType == ClothingType::Dress))
                root.transform().Find("bikiniTop")->gameObject().SetActive(false);
            if (item &&
                (item->clothingType == ClothingType::Bottom || item->clothingType == ClothingType::Dress))
                root.transform().Find("bikiniBot")->gameObject().SetActive(false);
        }
    root.transform().Find("Body")->gameObject().GetComponent<SkinnedMeshRenderer>()->materials[0] = skin;
    // Underwear and body both pick from four materials by the remainder, so body 5 uses entry 1 of
    // each. The lookups here rely on Build having made these children under exactly these names.
    for (const char* underwear : {"bikiniTop", "bikiniBot"})
        root.transform().Find(underwear)->gameObject().GetComponent<SkinnedMeshRenderer>()->materials[0] =
            CharacterFactory::BikiniMaterials()[static_cast<size_t>(bodyModel) % 4];
    root.transform().Find("NameText")->gameObject().SetActive(false);
    ObjectShot shot;
    shot.viewDirection = glm::normalize(glm::vec3(0.25f, -0.12f, -1.0f));
    // This picture gets a background colour of its own, unlike the atlas shots, and is saved as
    // rendered, with no Blit or Outline.
    shot.background = Color::FromHex(0xf3e9ff);
    shot.padding = 0.72f;
    TexturePtr picture = RenderObjectToTexture(root, 360, 640, shot);
    if (Status s = Screenshot::SavePng(*picture, out); !s) {
        std::fprintf(stderr, "rr-content: %s\n", s.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit codes are 0 for success, 1 for a run that failed and 2 for a call that was not understood.
// A lineup without an output path falls through to the usage text. The catch turns exceptions,
// such as those from the filesystem calls, into a printed message and 1.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::filesystem::path assets = argc > 2 ? std::filesystem::path(argv[2]) : Resources::DefaultRoot();
    try {
        if (mode == "data") return WriteData(assets);
        if (mode == "pictures") return RenderPictures(assets);
        if (mode == "shop-pictures") return RenderShopPictures(assets);
        if (mode == "lineup" && argc > 3) {
            std::vector<std::string> names;
            bool ai = false;
            int bodyModel = 0;
            // Options may stand anywhere among the names. The 7 skips the length of "--body=", and
            // atoi gives 0 when no number follows. Any other argument, even one starting with
            // dashes, is taken as a variation name.
            for (int i = 4; i < argc; ++i) {
                const std::string arg = argv[i];
                if (arg == "--ai")
                    ai = true;
                else if (arg.rfind("--body=", 0) == 0)
                    bodyModel = std::atoi(arg.c_str() + 7);
                else
                    names.push_back(arg);
            }
            return RenderLineup(assets, argv[3], ai, bodyModel, names);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rr-content: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: rr-content data|pictures|shop-pictures [assets folder]\n"
                 "       rr-content lineup <assets folder> <out.png> [--ai] [--body=0..3] <variation>...\n");
    return 2;
}
