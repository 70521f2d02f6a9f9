#pragma once

#include "game/shop/ShopCatalogue.h"
#include "game/shop/TabSO.h"
#include "platform/core/World.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Core::Managers {
class PlayerController;
}  // namespace Core::Managers

namespace Core::Ui {
class RareItemUI;
class SettingsUi;
class ShopUIController;
}  // namespace Core::Ui

namespace Core::Content {

// A shop catalogue that breaks the shop's rules: the scene cannot be built.
struct ShopCatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The shop and its neighbours on the main canvas: the shop page ("Shop": top buttons, grid pages, bottom
// bar, signs, instruction overlay), the rare item offer ("RareItemUI"), the settings popup ("SettingsUi")
// with the menu's gear button, the name change template, and in 3D the shop stage with its display model.
class ShopScreens {
public:
    static constexpr const char* PictureIndexPath = "Shop/Pictures";
    static constexpr float CellSize = 200.0f;

    // The catalogue with its pictures and templates; throws ShopCatalogueError naming the file and the key.
    static Models::TabList LoadTabs();
    static Models::TabList TabsFrom(const Data::ShopCatalogue& catalogue);

    static Ui::ShopUIController& BuildShop(Engine::Transform& canvas, Models::TabList tabs);
    static Ui::RareItemUI& BuildRareItemOffer(Engine::Transform& canvas);
    static Ui::SettingsUi& BuildSettings(Engine::Transform& canvas);
    // The gear on the main menu that opens the settings popup.
    static Engine::Button& AddSettingsButton(Engine::Transform& menu, Ui::SettingsUi& settings);
    // The stage beside the runway where the display model stands, its camera mark and the tappable name.
    static void BuildStage(Ui::ShopUIController& shop, Managers::PlayerController& runway);
};

}  // namespace Core::Content
