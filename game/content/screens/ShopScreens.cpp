/*
 * Builds the shop, the rare item offer, the settings popup and the shop's little stage in code: it
 * creates the object trees, adds the components and stores the parts they need in their fields.
 * The catalogue goes through LoadTabs and TabsFrom into a tab list, which BuildShop takes over.
 * Cells, tab pages, tab buttons, collectables and the rename popup are handed on as templates, a
 * name with a builder function that runs when an instance is made. BuildStage writes into the
 * controller that BuildShop returned, so it has to run after it, just as AddSettingsButton needs
 * the popup from BuildSettings.
 */
#include "game/content/screens/ShopScreens.h"

#include <optional>
#include <string>

#include "game/content/art/ProceduralArt.h"
#include "game/content/art/ShopArt.h"
#include "game/content/characters/CharacterFactory.h"
#include "game/content/characters/Wardrobe.h"
#include "game/content/screens/UiKit.h"
#include "game/content/stage/StageKit.h"
#include "game/core/Constants.h"
#include "game/levelend/RareItemUI.h"
#include "game/presentation/SettingsUi.h"
#include "game/runway/CustomizationDecor.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayerController.h"
#include "game/shop/BottomButtons.h"
#include "game/shop/DragToRotate.h"
#include "game/shop/NameChangeUI.h"
#include "game/shop/ShopInstructionUI.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabElementContainerUI.h"
#include "game/shop/TabElementUI.h"
#include "game/shop/TabTopButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"

namespace Core::Content {

using namespace Engine;

namespace {

// Every player-facing text of these screens, from the string table (assets/Data/Strings.json).
namespace Texts {
std::string Get(const char* key) {
    return StringTable::Get(key);
}
std::string Title(const char* key) {
    return StringTable::Both(key, "  ");
}
}  // namespace Texts

// The rename popup's counter starts with the literal text "0/12", which repeats this number, so
// change both together.
constexpr int NameCharacterLimit = 12;
// Beside the runway, out of the runway camera's sight: the shop's own little stage.
constexpr glm::vec3 StagePosition{-40.0f, 0.0f, -12.0f};

// The colour comes in by value, so a shared palette entry passed here keeps its own alpha.
Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Expects exactly seven characters: "#ff8fc4" skips the '#' and is read as hexadecimal 0xff8fc4. A
// string of another length or without the '#' is logged and becomes white, so one bad entry in the
// catalogue doesn't stop the shop from being built.
Color ParseColor(const std::string& hex) {
    unsigned value = 0;
    if (hex.size() == 7 && hex[0] == '#' && std::sscanf(hex.c_str() + 1, "%06x", &value) == 1)
        return Color::FromHex(value);
    Log::Error("Shop: '{}' is not a #rrggbb colour", hex);
    return Color::White();
}

// Connects a tap to a member function through a Ref instead of a plain pointer. The target is
// looked up again on each tap, and if it is gone the tap does nothing. T is deduced from the Ref,
// and a raw pointer would not match, so the callers below first make a Ref variable.
template <typename T>
void Listen(Button& button, Ref<T> target, void (T::*method)()) {
    button.onClick.AddListener([target, method] {
        if (T* t = target.Get()) (t->*method)();
    });
}

// A border without a filling: the fill gets alpha 0 and the full colour goes to the border, so the
// picture under it stays visible. It ignores taps, because it covers the whole cell and would
// otherwise catch them before the button.
Image& Frame(const std::string& name, Transform& parent, Color color) {
    Image& frame = Panel(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {ShopScreens::CellSize, ShopScreens::CellSize},
                         WithAlpha(color, 0.0f), 36, 12, color);
    frame.raycastTarget = false;
    return frame;
}

// One cell: card, picture, lock shade with its padlock, worn and highlight frames, keep-it badge.
void BuildCell(GameObject& root, bool takeOff) {
    // The root carries the size, the button and the tap surface; the pictures are stacked on it in
    // the order they are created, so a later one lies over an earlier one. Moving a block changes
    // what covers what.
    RectTransform& rect = RectTransform::Require(root);
    rect.sizeDelta = {ShopScreens::CellSize, ShopScreens::CellSize};
    // A clear image draws nothing but gives the button an area to be hit in. The card, shade,
    // padlock and badge turn their raycastTarget off so that taps end up here.
    Image& hit = *root.AddComponent<Image>();
    hit.color = Color::Clear();
    auto& button = *root.AddComponent<Button>();
    auto& cell = *root.AddComponent<Ui::TabElementUI>();
    cell.button = &button;
    Image& card = Panel("DefaultBackground", root.transform(), {0.5f, 0.5f}, {0, 0},
                        {ShopScreens::CellSize, ShopScreens::CellSize}, Color::White(), 36, 8,
                        Color::FromHex(0xd9c8ff));
    card.raycastTarget = false;
    cell.defaultBackground = &card;
    Image& picture = Picture("MainImage", root.transform(), {0.5f, 0.5f}, {0, 0}, {190.0f, 190.0f});
    picture.raycastTarget = false;
    cell.mainImage = &picture;
    // The take-off cell stops after the card and its picture. The lock, the two frames and the
    // keep-it badge are not built for it, so lockBackground, lockImage, openedImage,
    // selectionImage and keepItParent are left unassigned, and code that handles cells of both
    // kinds has to allow for that.
    if (takeOff) {
        picture.sprite = ShopArt::TakeOff();
        return;
    }
    Image& shade = Panel("LockBackground", root.transform(), {0.5f, 0.5f}, {0, 0},
                         {ShopScreens::CellSize, ShopScreens::CellSize}, WithAlpha(Palette::Ink, 0.55f), 36, 8,
                         Color::FromHex(0x9a8cb8));
    shade.raycastTarget = false;
    cell.lockBackground = &shade;
    // The padlock is a child of the shade, so switching the shade off hides both. Its sprite is
    // not set here; each catalogue element carries one in lockSprite.
    Image& lock = Picture("LockImage", shade.transform(), {0.5f, 0.5f}, {0, 0}, {96.0f, 96.0f});
    lock.raycastTarget = false;
    cell.lockImage = &lock;
    cell.openedImage = &Frame("OpenedImage", root.transform(), Color::FromHex(0x2fd27a));
    cell.selectionImage = &Frame("SelectionImage", root.transform(), Palette::WinAccent);
    Image& badge = Panel("KeepIt", root.transform(), {0.5f, 0.0f}, {0.0f, 26.0f}, {200.0f, 56.0f},
                         Palette::RevengeAccent, 28, 6);
    badge.raycastTarget = false;
    Label("Text", badge.transform(), Texts::Get("shop.keep_it"), 30, Palette::White);
    Image& video = Picture("Video", badge.transform(), {0.0f, 0.5f}, {6.0f, 0.0f}, {44.0f, 44.0f});
    video.sprite = ProceduralArt::VideoBadge();
    video.raycastTarget = false;
    // The component gets the badge's object rather than its image, so the text and the video mark
    // appear and vanish with it. It starts switched off.
    cell.keepItParent = &badge.gameObject();
    badge.gameObject().SetActive(false);
}

void BuildPage(GameObject& root) {
    RectTransform& rect = RectTransform::Require(root);
    rect.Stretch();
    auto& container = *root.AddComponent<Ui::TabElementContainerUI>();
    RectTransform& gridBox = Box("Grid", root.transform(), {0.5f, 1.0f}, {0.0f, -12.0f}, {980.0f, 640.0f});
    // With the pivot on the top edge, the -12 above is the gap between the page's top and the
    // grid's top; a centred pivot would push half of the 640 height out above the page.
    gridBox.pivot = {0.5f, 1.0f};
    // No column count is set here, because this one template serves every tab and the count is
    // part of each tab's own data (gridLayoutColoumCount).
    auto& grid = *gridBox.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {ShopScreens::CellSize, ShopScreens::CellSize};
    grid.spacing = {22.0f, 16.0f};
    grid.childAlignment = TextAnchor::UpperCenter;
    container.elementParents = &grid;
}

// A bare button: the name is empty and the face has no sprite, since both differ per tab and are
// stored in the tab's data as tabName and the active and inactive sprites. The "new" mark starts
// hidden.
void BuildTopButton(GameObject& root) {
    RectTransform& rect = RectTransform::Require(root);
    rect.sizeDelta = {240.0f, 130.0f};
    Image& face = *root.AddComponent<Image>();
    auto& button = *root.AddComponent<Button>();
    auto& top = *root.AddComponent<Ui::TabTopButton>();
    top.mainImage = &face;
    top.button = &button;
    top.nameText = &Label("Name", root.transform(), "", 40, Palette::White);
    Image& mark = Picture("NewMark", root.transform(), {1.0f, 1.0f}, {-12.0f, -12.0f}, {58.0f, 58.0f});
    mark.sprite = ShopArt::NewMark();
    mark.raycastTarget = false;
    top.newMarkGO = &mark.gameObject();
    mark.gameObject().SetActive(false);
}

// Makes the template for the pick-up version of an accessory. The builder holds its own copy of
// the sprite pointer, which keeps the picture alive after TabsFrom has returned and its list of
// pictures is gone.
Template CollectableFor(const SpritePtr& picture, const std::string& name) {
    return Template{"Collectable" + name, [picture](GameObject& root) {
                        GameObject& icon = *GameObject::Create("Icon", &root.transform());
                        icon.transform().localPosition = {0.0f, 2.0f, 0.0f};
                        auto& sprite = *icon.AddComponent<SpriteRenderer>();
                        sprite.sprite = picture;
                        sprite.pixelsPerUnit = 120.0f;
                        // The icon floats between 2.0 and 2.25 and swells to 1.12 and back. Both
                        // tweens take 0.8 seconds each way and repeat without end, so it is
                        // largest at the top; giving them different times would break that rhythm.
                        Tweens::LocalMoveY(icon.transform(), 2.25f, 0.8f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo);
                        Tweens::Scale(icon.transform(), 1.12f, 0.8f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo);
                    }};
}

}  // namespace

// ---- catalogue ----

Models::TabList ShopScreens::TabsFrom(const Data::ShopCatalogue& catalogue) {
    std::vector<SpritePtr> pictures = Wardrobe::LoadClothingSprites(PictureIndexPath);
    auto picture = [&pictures](const std::string& name, Color fallbackColor) {
        for (const SpritePtr& sprite : pictures)
            if (sprite->name == name) return sprite;
        Log::Error("Shop: no picture '{}' in {}.json", name, PictureIndexPath);
        return ShopArt::MissingPicture(fallbackColor);
    };
    // These three templates are shared by all tabs. The normal and the take-off cell come from the
    // same builder and differ by its flag.
    const Template cell{"TabElement", [](GameObject& root) { BuildCell(root, false); }};
    const Template takeOff{"TakeOffElement", [](GameObject& root) { BuildCell(root, true); }};
    const Template page{"TabPage", BuildPage};
    Models::TabList tabs;
    for (const Data::ShopTabData& data : catalogue.tabs) {
        auto tab = std::make_shared<Models::TabSO>();
        const Color accent = ParseColor(data.background);
        // The catalogue names its tabs in English; the table gives them in the player's language.
        std::string key = "shop.tab.";
        // Lower-cases the plain letters A to Z and keeps other characters as they are, so a tab
        // named "Hats" looks for the key "shop.tab.hats". Renaming a tab in the catalogue
        // therefore also changes the key its translation needs.
        for (char c : data.tabName) key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // Without an entry in the string table the tab shows its catalogue name, so a new tab
        // works before it is translated.
        tab->tabName = StringTable::Has(key) ? StringTable::Get(key) : data.tabName;
        tab->costType = data.costType;
        tab->gridLayoutColoumCount = data.gridLayoutColoumCount;
        tab->useTakeOffElement = data.useTakeOffElement;
        tab->multiSelection = data.multiSelection;
        // The page background and both button states are made from the one accent colour, so a
        // tab's look is changed by its background value in the catalogue.
        tab->background = ShopArt::TabBackground(accent);
        tab->topButtonActiveSprite = ShopArt::TopButton(accent, true);
        tab->topButtonInactiveSprite = ShopArt::TopButton(accent, false);
        tab->tabElementPrefab = cell;
        tab->tabElementContainerPrefab = page;
        tab->customTakeOffTabElement = takeOff;
        for (const Data::ShopElementData& e : data.elements) {
            std::shared_ptr<Models::TabElementSO> element;
            if (e.accessory) {
                // The fields that an accessory alone has are filled while the pointer still has
                // the derived type; after that it is stored as a plain element, and the common
                // fields below are set for both kinds. The elementID is copied on this path, not
                // for ordinary elements.
                auto accessory = std::make_shared<Models::AccessoryTabElementSO>();
                accessory->elementID = e.elementID;
                accessory->rareItemFoundUISprite = picture(e.rareItemPicture, accent);
                accessory->collectableAccessoryPrefab = CollectableFor(picture(e.collectable, accent), e.name);
                element = accessory;
            } else {
                element = std::make_shared<Models::TabElementSO>();
            }
            element->name = e.name;
            element->sprite = picture(e.picture, accent);
            element->mainColor = ParseColor(e.mainColor);
            element->lockSprite = ShopArt::Lock();
            element->cost = e.cost;
            element->defaultOpen = e.defaultOpen;
            // The pointer is moved into the list, so element must not be used after this line.
            tab->tabElements.push_back(std::move(element));
        }
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

Models::TabList ShopScreens::LoadTabs() {
    auto catalogue = Data::ShopCatalogue::Load();
    // A catalogue that can't be read ends in an exception after the log entry, so a caller never
    // gets an empty tab list in place of an error. Single bad colours or pictures are milder and
    // are replaced in TabsFrom.
    if (!catalogue) {
        Log::Error("Shop catalogue: {}", catalogue.error());
        throw ShopCatalogueError("shop catalogue: " + catalogue.error());
    }
    return TabsFrom(*catalogue);
}

// ---- the shop page ----

Ui::ShopUIController& ShopScreens::BuildShop(Transform& canvas, Models::TabList tabs) {
    // Builds the page from back to front: drag area, panel, tab buttons, bottom bar, then the
    // first-visit overlay over them all. The returned controller is not complete yet: dragToRotate
    // has no model to turn and customizationDecor is unset until BuildStage has run.
    GameObject& pageObject = FullBox("Shop", canvas).gameObject();
    auto& shop = *pageObject.AddComponent<Ui::ShopUIController>();
    Ref<Ui::ShopUIController> controller = &shop;
    shop.tabs = std::move(tabs);
    shop.mainCanvasGroup = &Group(pageObject, 0.0f, false);
    Transform& page = pageObject.transform();

    // The model shows through the upper half; a drag there turns it. The name label above the model stays
    // clear of it, so a tap on the name reaches the scene — also when the safe area lifts the page above a
    // banner.
    RectTransform& dragArea = Box("DragToRotate", page, {0.5f, 0.0f}, {0.0f, 1200.0f}, {1080.0f, 400.0f});
    Image& dragHit = *dragArea.gameObject().AddComponent<Image>();
    // Invisible but still hit by the finger, which the drag needs; without an image there would be
    // nothing to touch here.
    dragHit.color = Color::Clear();
    shop.dragToRotate = dragArea.gameObject().AddComponent<Ui::DragToRotate>();

    // The panel is 920 high with its centre 460 above the bottom, so it covers 0 to 920. The tab
    // button row, 150 high around 990, covers 915 to 1065 and so touches the panel's upper edge.
    Image& panel = *Box("Background", page, {0.5f, 0.0f}, {0.0f, 460.0f}, {1080.0f, 920.0f})
                        .gameObject()
                        .AddComponent<Image>();
    panel.raycastTarget = true;  // taps between the cells stop here
    shop.background = &panel;
    // Measured from the panel's top, the pages reach from 10 to 670 below it. Of the 920 that
    // leaves 250 at the bottom, enough for the random button, which covers 50 to 230. Growing one
    // of them means checking the other.
    RectTransform& pages = Box("Pages", panel.transform(), {0.5f, 1.0f}, {0.0f, -340.0f}, {1060.0f, 660.0f});
    shop.containerParent = &pages.transform();

    RectTransform& topRow = Box("TopButtons", page, {0.5f, 0.0f}, {0.0f, 990.0f}, {1040.0f, 150.0f});
    auto& row = *topRow.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 14.0f;
    // The row places the buttons but leaves their size alone, so they keep the 240 by 130 from
    // BuildTopButton. Four of them with three gaps of 14 take 1002 of the 1040 units; five would
    // need 1256.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = TextAnchor::MiddleCenter;
    shop.topButtonsParent = &row;
    shop.tabTopButtonPrefab = Template{"TopButton", BuildTopButton};

    Button& back = MakeButton("BackButton", page, {0.0f, 1.0f}, {150.0f, -110.0f}, {240.0f, 120.0f}, Texts::Get("common.back"),
                              Palette::MenuAccent, 48);
    Listen(back, controller, &Ui::ShopUIController::BackButtonClicked);
    // The balance, so the price under the random button reads against it.
    Image& gems = Panel("Gems", page, {1.0f, 1.0f}, {-170.0f, -110.0f}, {280.0f, 110.0f}, WithAlpha(Palette::Ink, 0.7f),
                        50, 6);
    gems.raycastTarget = false;
    Picture("Icon", gems.transform(), {0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f}).sprite = ProceduralArt::Gem();
    Text& gemText = Label("Text", gems.transform(), "0", 52, Palette::White);
    // The text stretches over the right 70 percent of the panel, from 84 to 280 of its 280 units,
    // leaving the left side to the gem. The zero sizeDelta makes it match those anchors exactly.
    gemText.rectTransform().SetAnchors({0.3f, 0.0f}, {1.0f, 1.0f});
    gemText.rectTransform().sizeDelta = {0.0f, 0.0f};
    shop.gemText = &gemText;

    // The bottom bar: random unlock with its price; the free button has no action in this shop, so none
    // is shown.
    auto& bottom = *GameObject::Create("BottomButtons", &page)->AddComponent<Ui::BottomButtons>();
    RectTransform::Require(bottom.gameObject()).Stretch();
    Button& random = MakeButton("RandomButton", bottom.transform(), {0.5f, 0.0f}, {0.0f, 140.0f}, {600.0f, 180.0f},
                                "", Palette::WinAccent, 60);
    // The button is made with an empty caption, and its own text is fetched here. This has to
    // happen before the price label is added, since that is a second Text below the same button.
    // The title then moves up by 34 to make room for the price under it.
    Text& randomTitle = *random.gameObject().GetComponentInChildren<Text>();
    randomTitle.text = Texts::Get("shop.random");
    randomTitle.rectTransform().anchoredPosition = {0.0f, 34.0f};
    RectTransform& priceBox = Box("Price", random.transform(), {0.5f, 0.5f}, {20.0f, -42.0f}, {400.0f, 70.0f});
    Picture("Gem", priceBox.transform(), {0.0f, 0.5f}, {60.0f, 0.0f}, {62.0f, 62.0f}).sprite = ProceduralArt::Gem();
    bottom.randomCostText = &Label("Text", priceBox.transform(), "500", 54, Palette::White);
    // A grey cover of the button's own size, created after the title and the price so that it dims
    // them too. It lets taps through, so an inactive button still reports them to the controller.
    Image& inactive = Panel("Inactive", random.transform(), {0.5f, 0.5f}, {0, 0}, {600.0f, 180.0f},
                            WithAlpha(Color::FromHex(0x6f6a80), 0.75f), 56, 12, WithAlpha(Palette::White, 0.6f));
    inactive.raycastTarget = false;
    bottom.randomButtoncanvasGroup = &Group(random.gameObject());
    bottom.randomButtonInactiveImage = &inactive;
    bottom.randomButtonAnimator = &random.transform();
    Listen(random, controller, &Ui::ShopUIController::UnlockRandomButtonClicked);
    shop.bottomButtons = &bottom;

    // This line, the "coming soon" line and the random button share the same place, 140 above the
    // bottom edge. None is switched off here, so which of them shows is left to the controller
    // that gets all three.
    RectTransform& playMore = Box("PlayMore", page, {0.5f, 0.0f}, {0.0f, 140.0f}, {1000.0f, 150.0f});
    Label("Text", playMore.transform(), Texts::Get("shop.play_more"), 44, Palette::White);
    shop.playMore = &playMore.gameObject();
    RectTransform& soon = Box("ComingSoon", page, {0.5f, 0.0f}, {0.0f, 140.0f}, {1000.0f, 150.0f});
    Label("Text", soon.transform(), Texts::Get("shop.coming_soon"), 56, Palette::White);
    shop.comingSoon = &soon.gameObject();

    // The first-visit overlay; any tap on the dim brightens it, the button closes it.
    GameObject& instruction = FullBox("Instruction", page).gameObject();
    // Made as the page's last child, so it lies over the tabs and the bottom bar. Inside it the
    // dim comes before the card, which keeps a tap on the card from counting as one on the dim.
    auto& overlay = *instruction.AddComponent<Ui::ShopInstructionUI>();
    overlay.mainCanvasGroup = &Group(instruction, 0.0f, false);
    Image& dim = *FullBox("Dim", instruction.transform()).gameObject().AddComponent<Image>();
    dim.color = WithAlpha(Palette::Ink, 0.55f);
    Image& card = Panel("Panel", instruction.transform(), {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 820.0f},
                        Palette::ShopAccent, 60, 14);
    // The card starts at scale zero and stays invisible until something scales it up; the
    // component gets its transform for that.
    card.transform().localScale = glm::vec3(0.0f);
    overlay.instruction = &card.transform();
    RectTransform& title = Box("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {860.0f, 100.0f});
    Label("Text", title.transform(), Texts::Title("shop.instruction.title"), 62, Palette::White);
    RectTransform& body = Box("Body", card.transform(), {0.5f, 0.5f}, {0.0f, 20.0f}, {820.0f, 420.0f});
    Label("Text", body.transform(), Texts::Get("shop.instruction.body"), 44, Palette::White);
    Button& ok = MakeButton("OkButton", card.transform(), {0.5f, 0.0f}, {0.0f, 120.0f}, {460.0f, 150.0f},
                            Texts::Get("shop.instruction.ok"), Palette::MenuAccent, 60);
    Ref<Ui::ShopInstructionUI> overlayRef = &overlay;
    Listen(ok, overlayRef, &Ui::ShopInstructionUI::CloseInstructionUI);
    auto& dimButton = *dim.gameObject().AddComponent<Button>();
    Listen(dimButton, overlayRef, &Ui::ShopInstructionUI::BGClicked);
    GameObject& bgObject = *GameObject::Create("Glow", &card.transform());
    RectTransform::Require(bgObject).Stretch();
    overlay.bgCanvasGroup = &Group(bgObject, 0.0f, false);
    shop.shopInstructionUI = &overlay;

    // The rename popup is made per use, over everything on the main canvas.
    shop.nameChangeUIParent = &canvas;
    // The builder captures nothing and reaches everything through root, so it can run long after
    // BuildShop has returned. Don't use locals of BuildShop in it by reference, as they are gone
    // by then.
    shop.nameChangeUIPrefab = Template{"NameChangeUI", [](GameObject& root) {
        RectTransform::Require(root).Stretch();
        auto& popup = *root.AddComponent<Ui::NameChangeUI>();
        popup.canvasGroup = &Group(root, 0.0f, false);
        Image& shade = *FullBox("Dim", root.transform()).gameObject().AddComponent<Image>();
        shade.color = WithAlpha(Palette::Ink, 0.6f);
        Image& panel = Panel("Panel", root.transform(), {0.5f, 0.5f}, {0.0f, 200.0f}, {900.0f, 620.0f},
                             Palette::LoseAccent, 60, 14);
        popup.parent = &panel.transform();
        RectTransform& heading = Box("Title", panel.transform(), {0.5f, 1.0f}, {0.0f, -80.0f}, {860.0f, 90.0f});
        Label("Text", heading.transform(), Texts::Title("name.title"), 58, Palette::White);
        Image& fieldBack = Panel("NameField", panel.transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {780.0f, 120.0f},
                                 Color::FromHex(0xf1ecfa), 30, 6, Color::FromHex(0xd9c8ff));
        auto& field = *fieldBack.gameObject().AddComponent<InputField>();
        // The typed text and the hint use boxes of the same size and place, 720 wide in a field of
        // 780, so both start 30 from the left edge and the text appears exactly where the hint
        // was.
        RectTransform& typedBox = Box("Text", fieldBack.transform(), {0.5f, 0.5f}, {0, 0}, {720.0f, 100.0f});
        Text& typed = *typedBox.gameObject().AddComponent<Text>();
        typed.fontSize = 56;
        typed.color = Palette::Ink;
        typed.alignment = TextAnchor::MiddleLeft;
        typed.fromData = true;
        RectTransform& hintBox = Box("Placeholder", fieldBack.transform(), {0.5f, 0.5f}, {0, 0}, {720.0f, 100.0f});
        Text& hint = *hintBox.gameObject().AddComponent<Text>();
        hint.text = Texts::Get("name.hint");
        hint.fontSize = 56;
        hint.color = WithAlpha(Palette::Ink, 0.45f);
        hint.alignment = TextAnchor::MiddleLeft;
        field.textComponent = &typed;
        field.placeholder = &hint;
        field.characterLimit = NameCharacterLimit;
        popup.inputField = &field;
        RectTransform& counter = Box("Counter", panel.transform(), {1.0f, 0.5f}, {-110.0f, -70.0f}, {200.0f, 60.0f});
        popup.characterLimitText = &Label("Text", counter.transform(), "0/12", 40, Palette::White);
        Button& send = MakeButton("SendButton", panel.transform(), {0.5f, 0.0f}, {120.0f, 110.0f}, {380.0f, 140.0f},
                                  Texts::Get("name.send"), Color::White(), 60);
        popup.sendButton = &send;
        // Each popup has its own Ref for its two buttons, so a tap that arrives after the popup is
        // gone is ignored.
        Ref<Ui::NameChangeUI> self = &popup;
        Listen(send, self, &Ui::NameChangeUI::SendButton);
        Button& exit = MakeButton("ExitButton", panel.transform(), {0.5f, 0.0f}, {-250.0f, 110.0f},
                                  {240.0f, 140.0f}, Texts::Get("name.close"), Palette::RevengeAccent, 44);
        Listen(exit, self, &Ui::NameChangeUI::ExitButtonTapped);
    }};
    return shop;
}

// ---- the rare item offer ----

Ui::RareItemUI& ShopScreens::BuildRareItemOffer(Transform& canvas) {
    // The offer's parts are stacked as dim, card, stars and item picture, with the buttons beside
    // the card instead of in it, so the button group can be hidden or moved on its own.
    GameObject& offer = FullBox("RareItemUI", canvas).gameObject();
    auto& rare = *offer.AddComponent<Ui::RareItemUI>();
    Ref<Ui::RareItemUI> self = &rare;
    rare.mainCanvasGroup = &Group(offer, 0.0f, false);
    Image& dim = *FullBox("Dim", offer.transform()).gameObject().AddComponent<Image>();
    dim.color = WithAlpha(Palette::Ink, 0.65f);
    Image& card = Panel("Card", offer.transform(), {0.5f, 0.5f}, {0.0f, 120.0f}, {860.0f, 900.0f},
                        Palette::GemAccent, 60, 14);
    RectTransform& title = Box("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 100.0f});
    Label("Text", title.transform(), Texts::Title("rare.title"), 66, Palette::White);

    GameObject& particles = FullBox("Particles", card.transform()).gameObject();
    const Color sparkle[] = {Palette::WinAccent, Palette::White, Palette::MenuAccent};
    for (int i = 0; i < 10; ++i) {
        // Ten stars stand on an ellipse, 36 degrees apart, centred 40 up like the item picture.
        // Star 0 is at (330, 40) and star 5 opposite at (-330, 40). If the number of stars
        // changes, the divisor has to change with it.
        const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
        Image& star = Picture("Star" + std::to_string(i), particles.transform(), {0.5f, 0.5f},
                              {std::cos(a) * 330.0f, 40.0f + std::sin(a) * 250.0f}, {70.0f, 70.0f});
        star.sprite = ProceduralArt::Star(sparkle[i % 3]);
        star.raycastTarget = false;
        // Each star takes 0.07 seconds longer than the one before, from 0.5 up to 1.13, so they
        // soon fall out of step and twinkle instead of pulsing together.
        Tweens::Scale(star.transform(), 0.6f, 0.5f + 0.07f * static_cast<float>(i))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // All stars hang under this one object, so the whole sparkle is turned on through
    // particeParent.
    particles.SetActive(false);
    rare.particeParent = &particles;
    Image& item = Picture("ItemImage", card.transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 440.0f});
    item.raycastTarget = false;
    rare.itemImage = &item;

    RectTransform& buttons = Box("RewardedButtonGroup", offer.transform(), {0.5f, 0.0f}, {0.0f, 330.0f},
                                 {1000.0f, 200.0f});
    rare.rewardedButtonGroup = &buttons.transform();
    // The keep button covers -430 to -10 and the lose button 40 to 420, which leaves a gap of 50
    // between them. The loading text sits lower and starts hidden.
    Button& keep = MakeButton("KeepButton", buttons.transform(), {0.5f, 0.5f}, {-220.0f, 0.0f}, {420.0f, 180.0f},
                              Texts::Get("rare.keep"), Palette::WinAccent, 64);
    Image& video = Picture("Video", keep.transform(), {0.0f, 1.0f}, {20.0f, -10.0f}, {80.0f, 80.0f});
    video.sprite = ProceduralArt::VideoBadge();
    video.raycastTarget = false;
    Listen(keep, self, &Ui::RareItemUI::RewardedButtonClicked);
    Button& lose = MakeButton("LoseItButton", buttons.transform(), {0.5f, 0.5f}, {230.0f, 0.0f}, {380.0f, 150.0f},
                              Texts::Get("rare.lose"), Palette::LoseAccent, 56);
    Listen(lose, self, &Ui::RareItemUI::LoseItButtonClicked);
    RectTransform& loading = Box("LoadingText", offer.transform(), {0.5f, 0.0f}, {0.0f, 170.0f}, {800.0f, 80.0f});
    Label("Text", loading.transform(), Texts::Get("common.loading"), 44, Palette::White);
    loading.gameObject().SetActive(false);
    rare.animtedLoadingText = &loading.gameObject();
    return rare;
}

// ---- settings ----

Ui::SettingsUi& ShopScreens::BuildSettings(Transform& canvas) {
    GameObject& root = FullBox("SettingsUi", canvas).gameObject();
    // Configured before it wakes and opens, like a scene file would have it; it opens when shown.
    root.SetActive(false);
    // The root is still inactive here and stays so when the function returns. Activating it opens
    // the popup, so fields the component needs on waking must be set before that.
    auto& settings = *root.AddComponent<Ui::SettingsUi>();
    Ref<Ui::SettingsUi> self = &settings;
    settings.canvasGroup = &Group(root, 0.0f, false);
    Image& dim = *FullBox("Background", root.transform()).gameObject().AddComponent<Image>();
    dim.color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    settings.backgroundImage = &dim;
    Image& panel = Panel("Panel", root.transform(), {0.5f, 0.5f}, {0.0f, 60.0f}, {860.0f, 1080.0f},
                         Palette::CoverAccent, 60, 14);
    settings.settingsRectTransform = &panel.rectTransform();
    RectTransform& title = Box("Title", panel.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 100.0f});
    Label("Text", title.transform(), Texts::Title("settings.title"), 66, Palette::White);

    // A row ties a button to its handler and to the field that receives its "off" marker, both as
    // member pointers. A new switch then needs one more line in the table instead of another copy
    // of the loop body.
    struct Row {
        const char* name;
        const char* text;
        void (Ui::SettingsUi::*tapped)();
        Ref<Image> Ui::SettingsUi::*marker;
    };
    const Row rows[] = {{"HapticButton", "settings.vibration", &Ui::SettingsUi::HapticButtonTapped,
                         &Ui::SettingsUi::hapticOffImage},
                        {"MusicButton", "settings.music", &Ui::SettingsUi::MusicButtonTapped,
                         &Ui::SettingsUi::musicOffImage},
                        {"SoundButton", "settings.sound", &Ui::SettingsUi::SoundsButtonTapped,
                         &Ui::SettingsUi::soundOffImage}};
    // The rows are 150 high and 190 apart, so they sit at -250, -440 and -630 with gaps of 40. A
    // fourth would be at -820, where the privacy button is: 290 above the bottom of a panel 1080
    // high is 790 below its top.
    float y = -250.0f;
    for (const Row& r : rows) {
        Button& button = MakeButton(r.name, panel.transform(), {0.5f, 1.0f}, {0.0f, y}, {640.0f, 150.0f},
                                    Texts::Get(r.text),
                                    Palette::ShopAccent, 56);
        Image& off = Picture("OffImage", button.transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {100.0f, 100.0f});
        off.sprite = ShopArt::OffMarker();
        off.raycastTarget = false;
        off.gameObject().SetActive(false);
        // Writes the marker into the field named by the row, for example hapticOffImage in the
        // first round. The marker starts hidden, which stands for "on" until the component decides
        // otherwise.
        settings.*(r.marker) = &off;
        // Listen copies the member pointer, so the buttons go on working after the table of rows
        // has gone out of scope.
        Listen(button, self, r.tapped);
        y -= 190.0f;
    }
    Button& privacy = MakeButton("PrivacyButton", panel.transform(), {0.5f, 0.0f}, {0.0f, 290.0f},
                                 {560.0f, 110.0f}, Texts::Get("settings.privacy"), Palette::LoseAccent, 40);
    Listen(privacy, self, &Ui::SettingsUi::PrivacyPolicyButtonTapped);
    Button& close = MakeButton("ExitButton", panel.transform(), {0.5f, 0.0f}, {0.0f, 130.0f}, {460.0f, 140.0f},
                               Texts::Get("settings.close"), Palette::MenuAccent, 60);
    Listen(close, self, &Ui::SettingsUi::ExitButtonTapped);
    return settings;
}

Button& ShopScreens::AddSettingsButton(Transform& menu, Ui::SettingsUi& settings) {
    // Left, above the shop button: the right edge belongs to the SDK's cross-promotion banner.
    Button& gear = MakeButton("SettingsButton", menu, {0.0f, 0.0f}, {130.0f, 990.0f}, {170.0f, 170.0f}, "",
                              Palette::CoverAccent, 40);
    Image& icon = Picture("Icon", gear.transform(), {0.5f, 0.5f}, {0, 0}, {120.0f, 120.0f});
    icon.sprite = ShopArt::Gear();
    icon.raycastTarget = false;
    // The button holds a Ref and tests it, so it does nothing once the popup is destroyed. Setting
    // an already active popup active again changes nothing, so repeated taps do no harm.
    Ref<GameObject> popup = &settings.gameObject();
    gear.onClick.AddListener([popup] {
        if (popup) popup->SetActive(true);
    });
    return gear;
}

// ---- the stage ----

namespace {
// A layer belongs to one object and is not passed on to its children, so the whole tree is walked.
// Objects attached after the call are not covered.
void SetLayerOfTree(GameObject& object, int layer) {
    object.layer = layer;
    for (Transform* child : object.transform().children()) SetLayerOfTree(child->gameObject(), layer);
}
}  // namespace

// Needs a controller from BuildShop, because dragToRotate is used without a check. Besides
// building the set, it connects three places: the model to the drag area, the decor to the shop,
// and the model's Personality to the runway player.
void ShopScreens::BuildStage(Ui::ShopUIController& shop, Managers::PlayerController& runway) {
    GameObject& stage = *GameObject::Create("CustomizationDecor");
    stage.transform().localPosition = StagePosition;
    auto& decor = *stage.AddComponent<Models::CustomizationDecor>();
    Transform& t = stage.transform();
    Block("Floor", t, {0.0f, -0.3f, 0.0f}, {9.0f, 0.3f, 9.0f}, Color::FromHex(0xf3e9ff));
    Prop(PrimitiveType::Cylinder, "Pedestal", t, {0.0f, 0.06f, 0.0f}, {2.4f, 0.06f, 2.4f},
         Color::FromHex(0xff8fc4));
    Prop(PrimitiveType::Torus, "PedestalRing", t, {0.0f, 0.13f, 0.0f}, {2.5f, 0.5f, 2.5f}, Palette::WinAccent, {},
         MaterialShader::Unlit);
    Block("Backdrop", t, {0.0f, 0.0f, 3.2f}, {9.0f, 7.0f, 0.3f}, Color::FromHex(0x8f5cff));
    // One round per side, mirrored by the sign: curtains at -3.6 and 3.6, bulbs at -2.6 and 2.6.
    for (float side : {-1.0f, 1.0f}) {
        Block("Curtain", t, {side * 3.6f, 0.0f, 2.8f}, {1.4f, 6.6f, 0.4f}, Color::FromHex(0xee2952));
        Prop(PrimitiveType::Sphere, "Bulb", t, {side * 2.6f, 4.6f, 2.9f}, glm::vec3(0.35f), Palette::WinAccent, {},
             MaterialShader::Unlit);
    }

    // The display model: the player's body without clothes, dressed by the shop.
    Models::OutfitTemplate empty;
    empty.name = "ShopModel";
    // The drag turns the model itself and a reset puts it back to identity, so the turn to the camera is
    // its parent's.
    GameObject& turn = *GameObject::Create("ShopCharacterTurn", &t);
    // The camera stands on the negative z side and the backdrop on the positive one, so half a
    // turn makes the model face the viewer.
    turn.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    GameObject& model = *GameObject::Create("ShopCharacter", &turn.transform());
    {
        World::BuildScope scope;
        CharacterFactory::Build(model, empty, false, Wardrobe::Shared());
    }
    // The model's own name text is hidden, because the stage has a separate label for the name.
    // The lookup may give null, which is checked here but still stored below, so readers of
    // shopCharPersonality have to expect it.
    Models::Personality* personality = model.GetComponent<Models::Personality>();
    if (personality && personality->nameText) personality->nameText->gameObject().SetActive(false);
    runway.shopCharPersonality = personality;
    shop.dragToRotate->rotateByDrag = &model.transform();

    // The name over the model: tapped through a ray from the camera.
    GameObject& label = *GameObject::Create("NameLabel", &t);
    // The label hangs on the stage and not on the model, so dragging the model around doesn't
    // carry the name with it.
    label.transform().localPosition = {0.0f, 2.4f, 0.0f};
    auto& text = *label.AddComponent<TextMesh>();
    text.characterSize = Models::CustomizationDecor::NameSize;
    text.bold = true;
    text.color = Color::White();
    text.faceCamera = true;
    decor.nameText = &text;
    auto& hit = *label.AddComponent<BoxCollider>();
    // As a trigger it can be found by the ray without blocking other bodies.
    hit.isTrigger = true;
    // The tap area and the visible plate below start at the same width, and the decor gets hold of
    // both. Keep them equal when resizing, or the plate and the area that reacts to a tap no
    // longer match.
    hit.size = {Models::CustomizationDecor::MinPlateWidth, 0.5f, 0.3f};
    decor.nameHit = &hit;
    label.AddComponent<Ui::NameChanger>();
    // The plate lies 0.08 further from the camera than the text, so the letters are drawn in front
    // of it and don't flicker in the same plane.
    decor.namePlate = &Prop(PrimitiveType::Box, "NamePlate", label.transform(), {0.0f, 0.0f, 0.08f},
                            {Models::CustomizationDecor::MinPlateWidth, 0.46f, 0.05f}, Palette::MenuAccent)
                           .transform();

    GameObject& mark = *GameObject::Create("CameraTarget", &t);
    // Frames the model (with its name) in the upper part of the screen, above the tabs and the grid.
    mark.transform().localPosition = {0.0f, 1.3f, -7.6f};
    // Tilted down by 13.4 degrees, the view falls about 1.8 over the 7.6 to the model, so the
    // middle of the screen looks at a height of about -0.5. The model, standing above that,
    // appears in the upper half. Changing the distance or the angle alone shifts it.
    mark.transform().SetLocalEulerAngles({13.4f, 0.0f, 0.0f});
    decor.cameraTarget = &mark.transform();
    shop.customizationDecor = &decor;
    // Comes last so that the model, label, plate and camera mark are all in the tree by now; a
    // part added below this line would stay on its own layer.
    SetLayerOfTree(stage, Constants::ShopStageLayer);
}

}  // namespace Core::Content
