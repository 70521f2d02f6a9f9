#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/ClothingType.h"
#include "game/core/ConceptType.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Result.h"
#include "platform/data/Json.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// One primitive of a garment, placed in its bone's space at rest.
struct WardrobePart {
    std::string shape;  // box, sphere, capsule, cylinder, cone, torus, frustum
    int bone = 0;       // CharacterRig::Bone
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    int slot = 0;
    float taper = 1.0f;  // frustum only: top radius over bottom radius
};

// A material slot of a garment; a slot named "skin" shows the body and takes the model's skin.
struct WardrobeSlot {
    std::string name;
    Engine::Color color = Engine::Color::White();
};

// A variation mesh of the wardrobe: its unique name is also its clothing picture's name.
struct WardrobeItem {
    std::string name;
    ClothingType clothingType = ClothingType::Hair;
    ConceptType conceptType = ConceptType::NightClub;  // whose picture atlas it belongs to
    std::vector<WardrobeSlot> slots;
    std::vector<WardrobePart> parts;
};

// The wardrobe catalogue (assets/Data/Wardrobe.json): every variation mesh by name.
class Wardrobe {
public:
    static constexpr const char* AssetPath = "Data/Wardrobe";
    static constexpr const char* PictureIndexPath = "Wardrobe/Pictures";
    static constexpr const char* SkinSlot = "skin";

    // Errors name the file and the key.
    static Engine::Result<Wardrobe> Load(std::string_view path = AssetPath);
    static Engine::Result<Wardrobe> FromJson(const nlohmann::json& json, std::string_view context);
    nlohmann::json ToJson() const;
    // The catalogue read straight from a text in the plain form the content tool writes (strings in ASCII
    // without escapes, only the known keys and each once, every value valid), a few times faster than
    // through a JSON tree; nullopt for any other text, even a valid one, which then takes FromJson.
    // Whatever it reads, FromJson reads the same from the same text.
    static std::optional<Wardrobe> FromPlainText(std::string_view text);

    // The shipped catalogue, loaded on first use; empty (with the error logged) while it cannot be read.
    static const Wardrobe& Shared();
    // Loads the shipped catalogue as the shared one now, so a fault in it is known before anything is built;
    // the error names the file and the key.
    static Engine::Status LoadShared();
    // Forgets the shared catalogue so the next Shared() reads the file again (tests switch asset roots).
    static void ResetShared();

    void Add(WardrobeItem item);
    const WardrobeItem* Find(std::string_view name) const;
    const std::vector<WardrobeItem>& items() const { return items_; }

    // The clothing pictures named by the picture index, as sprites named like their variations. A missing
    // or unreadable picture file is logged by name and its sprites are left out.
    static std::vector<Engine::SpritePtr> LoadClothingSprites(std::string_view indexPath = PictureIndexPath);

private:
    std::vector<WardrobeItem> items_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace Core::Content
