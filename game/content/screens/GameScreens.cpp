/*
 * Creates the game's two canvases in code and fills CanvasManager with references to the screens
 * on them. Build makes the main canvas and its manager first, then adds the screens in drawing
 * order, later ones over earlier ones, and finally the transition canvas as a separate root. Some
 * steps feed others: the gem parts pass from the level end screen to the menu's counter, and the
 * shop controller gets the transition canvas and its menu entry once all three exist. Button
 * presses reach their controllers through Refs tested at the click.
 */
#include "game/content/screens/GameScreens.h"

#include <string>

#include "game/chapters/ChapterUi.h"
#include "game/chapters/ConceptUi.h"
#include "game/chapters/ConceptUiArt.h"
#include "game/choice/SelectCombinUI.h"
#include "game/choice/SelectSpeechUi.h"
#include "game/content/screens/ChoicePanel.h"
#include "game/content/screens/LevelEndScreens.h"
#include "game/content/art/ProceduralArt.h"
#include "game/content/screens/ProgressScreens.h"
#include "game/content/screens/ShopScreens.h"
#include "game/content/screens/SpeechScreens.h"
#include "game/content/screens/UiKit.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "game/levelend/ConceptUnlockUI.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/levelend/RareItemUI.h"
#include "game/presentation/FacebookLoginUi.h"
#include "game/presentation/SafeAreaHandler.h"
#include "game/presentation/SettingsUi.h"
#include "game/shop/ShopUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using namespace Engine;
using Managers::CanvasManager;

namespace {

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Re-anchors a label made by Label (which fills its parent).
void Place(Component& element, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    // The element must carry a RectTransform. Position and size are relative to the anchors: with
    // anchors from 0 to 1 across, a width of 0 means as wide as the parent.
    auto& rect = *element.GetComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

// Gives back a full-size screen that is already inactive, so what the caller adds under it stays
// hidden until the object is activated.
GameObject& Placeholder(const std::string& name, Transform& parent) {
    GameObject& screen = FullBox(name, parent).gameObject();
    screen.SetActive(false);
    return screen;
}

// Returns the shop entry's group: the shop shows and hides it.
CanvasGroup& BuildMainMenu(Transform& canvas, CanvasManager& manager,
                           const LevelEndScreens::GemRewardParts& gemParts) {
    GameObject& menu = FullBox("MainMenu", canvas).gameObject();
    // The whole menu hangs under this one group, which starts at alpha 0 without input, so
    // CanvasManager can show or hide it in one step.
    manager.mainMenuCG = &Group(menu, 0.0f, false);

    Image& logo = Panel("Logo", menu.transform(), {0.5f, 1.0f}, {0.0f, -250.0f}, {900.0f, 210.0f},
                        Palette::MenuAccent, 60, 14);
    logo.raycastTarget = false;
    RectTransform& logoTitle = Box("Title", logo.transform(), {0.5f, 0.5f}, {0.0f, 22.0f}, {860.0f, 120.0f});
    Label("Text", logoTitle.transform(), StringTable::Get("game.title"), 96, Palette::White);
    RectTransform& logoSub = Box("Subtitle", logo.transform(), {0.5f, 0.0f}, {0.0f, 45.0f}, {860.0f, 60.0f});
    Label("Text", logoSub.transform(), StringTable::Secondary("game.title"), 44, WithAlpha(Palette::White, 0.9f));

    // Gem counter, top right; the level's reward flies into it.
    manager.gemContoller = &LevelEndScreens::BuildGemCounter(menu.transform(), gemParts);

    // Tap to start: the big button in thumb reach, breathing so the eye finds it.
    Button& start = MakeButton("TapToStart", menu.transform(), {0.5f, 0.0f}, {0.0f, 360.0f}, {800.0f, 210.0f},
                               StringTable::Get("menu.tap_to_start"), Palette::MenuAccent, 86);
    // Grows to 1.06 and shrinks back, 0.7 seconds each way; -1 loops means it repeats without end.
    Tweens::Scale(start.transform(), 1.06f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    RectTransform& hint = Box("Hint", menu.transform(), {0.5f, 0.0f}, {0.0f, 200.0f}, {800.0f, 60.0f});
    Label("Text", hint.transform(), StringTable::Both("menu.hint", "  "), 40, Palette::White);
    // Copied into both listeners below, so a press on either button does nothing once the manager
    // is gone.
    Ref<CanvasManager> canvasManager = &manager;
    start.onClick.AddListener([canvasManager] {
        if (canvasManager) canvasManager->TaptoStartClicked();
    });

    // Shop, on the left above the start button.
    Button& shop = MakeButton("ShopButton", menu.transform(), {0.0f, 0.0f}, {175.0f, 700.0f},
                              {250.0f, 250.0f}, "", Palette::ShopAccent, 48);
    // The icon hangs from the button's top edge and the label stands on its bottom edge. In a
    // button 250 high the icon covers 90 to 230 from the bottom and the label 18 to 78, so they do
    // not touch.
    Image& shopIcon = Picture("Icon", shop.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {140.0f, 140.0f});
    shopIcon.sprite = ProceduralArt::DressBadge();
    RectTransform& shopLabel = Box("Label", shop.transform(), {0.5f, 0.0f}, {0.0f, 48.0f}, {240.0f, 60.0f});
    Label("Text", shopLabel.transform(), StringTable::Get("menu.shop"), 48, Palette::White);
    shop.onClick.AddListener([canvasManager] {
        if (canvasManager) canvasManager->ShopButtonClicked();
    });
    // A second group on the shop button alone, so it can be shown or hidden while the rest of the
    // menu stays as it is.
    return Group(shop.gameObject());
}

Ui::OutfitFeedbackUi& BuildFeedbackPopup(Transform& canvas) {
    constexpr int StarCount = 10;
    RectTransform& popup = Box("OutfitFeedbackUi", canvas, {0.5f, 0.5f}, {0.0f, 260.0f}, {760.0f, 260.0f});
    auto& feedback = *popup.gameObject().AddComponent<Ui::OutfitFeedbackUi>();
    // The burst comes first so it draws behind the word.
    RectTransform& burst = Box("StarParticle", popup.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& stars = *burst.gameObject().AddComponent<Ui::StarBurst>();
    const Color starColours[] = {Palette::WinAccent, Palette::White, Palette::MenuAccent};
    for (int i = 0; i < StarCount; ++i) {
        Image& star = Picture("Star" + std::to_string(i + 1), burst.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                              {64.0f, 64.0f});
        // Colours repeat every three stars: stars 1, 4, 7 and 10 take WinAccent and the other two
        // colours get three stars each. The 3 must match the length of starColours, or the index
        // skips colours or runs past the end.
        star.sprite = ProceduralArt::Star(starColours[i % 3]);
        star.raycastTarget = false;
        // The stars start stacked on the burst's centre and switched off, so none shows before
        // StarBurst uses them.
        star.SetEnabled(false);
        stars.stars.push_back(&star);
    }
    feedback.starParticle = &stars;
    Image& picture =
        Picture("FeedbackImage", popup.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 260.0f});
    picture.raycastTarget = false;
    feedback.feedbackImage = &picture;
    return feedback;
}

Ui::ConceptUi& BuildConceptCard(Transform& canvas) {
    // Sits 91 percent of the way up the canvas and takes its size from ConceptUiArt, so the card's
    // shape follows the art.
    RectTransform& card =
        Box("ConceptUi", canvas, {0.5f, 0.91f}, {0.0f, 0.0f},
            {static_cast<float>(Ui::ConceptUiArt::Width), static_cast<float>(Ui::ConceptUiArt::Height)});
    auto& title = *card.gameObject().AddComponent<Ui::ConceptUi>();
    title.containerCanvasGroup = &Group(card.gameObject(), 0.0f, false);
    title.containerRt = &card;
    Image& background = *FullBox("Card", card.transform()).gameObject().AddComponent<Image>();
    background.raycastTarget = false;
    title.backgroundImage = &background;
    title.backgroundSets = Ui::ConceptUiArt::BackgroundSets();
    background.sprite = title.backgroundSets.front().sprite;

    // A small fixed heading, the concept's name large and a smaller line beneath: the English name over the
    // described text, or the described text over the English name under a Chinese interface.
    title.titleText = &Label("Title", background.transform(), StringTable::Both("concept.heading", "  "), 30,
                             WithAlpha(Palette::White, 0.9f));
    Place(*title.titleText, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -30.0f}, {0.0f, 36.0f});
    title.conceptText = &Label("ConceptText", background.transform(), "", 40, Palette::White);
    title.conceptNameText = &Label("ConceptName", background.transform(), "", 64, Palette::White);
    // Read once, while building, so a later change of language does not swap the two lines by
    // itself.
    const bool chinese = StringTable::language() == Language::Chinese;
    Text& big = chinese ? *title.conceptText : *title.conceptNameText;
    Text& small = chinese ? *title.conceptNameText : *title.conceptText;
    // Overrides the sizes given to Label above. Under Chinese, conceptText goes from 40 to 64 and
    // conceptNameText from 64 to 38; otherwise conceptText goes from 40 to 38 and the name stays
    // at 64.
    big.fontSize = 64;
    small.fontSize = 38;
    Place(big, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 4.0f}, {0.0f, 76.0f});
    Place(small, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 30.0f}, {0.0f, 46.0f});
    title.Reset();
    return title;
}

// The Facebook login popup over the main menu: a dimmed screen, a card with the offer, login and close.
GameObject& BuildFacebookLoginUi(Transform& canvas) {
    GameObject& popup = Placeholder("FacebookLoginUi", canvas);
    auto& ui = *popup.AddComponent<Ui::FacebookLoginUi>();
    Image& dim = *FullBox("Background", popup.transform()).gameObject().AddComponent<Image>();
    // Starts fully clear; FacebookLoginUi holds the image and can darken it. Unlike the decorative
    // pictures it does not give up raycastTarget, so presses beside the card stop here instead of
    // reaching the menu.
    dim.color = WithAlpha(Palette::Ink, 0.0f);
    ui.backgroundImage = &dim;
    const Color facebookBlue = Color::FromHex(0x1877f2);
    Image& card = Panel("Container", popup.transform(), {0.5f, 0.5f}, {0.0f, 80.0f}, {860.0f, 900.0f},
                        Palette::White, 60, 14, facebookBlue);
    ui.containerRt = &RectTransform::Require(card.gameObject());
    Image& logo = Picture("Logo", card.transform(), {0.5f, 1.0f}, {0.0f, -190.0f}, {200.0f, 200.0f});
    logo.sprite = UiSprites::Circle(200, facebookBlue);
    Label("F", logo.transform(), StringTable::Get("facebook.logo"), 160, Palette::White);
    RectTransform& title = Box("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -400.0f}, {780.0f, 180.0f});
    ui.titleText = &Label("Text", title.transform(), StringTable::Both("facebook.title"), 54, Palette::Ink);
    RectTransform& body = Box("Body", card.transform(), {0.5f, 1.0f}, {0.0f, -560.0f}, {760.0f, 110.0f});
    Label("Text", body.transform(), StringTable::Get("facebook.body"), 40, WithAlpha(Palette::Ink, 0.7f), false);
    Button& login = MakeButton("LoginButton", card.transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {620.0f, 160.0f},
                               StringTable::Get("facebook.login"), facebookBlue, 70);
    ui.loginButton = &login;
    // MakeButton returns only the Button, so its label is looked up among the children. Another
    // Text placed ahead of it would be picked up instead.
    ui.loginButtonText = login.gameObject().GetComponentInChildren<Text>();
    Button& close = MakeButton("ExitButton", card.transform(), {1.0f, 1.0f}, {-70.0f, -70.0f}, {110.0f, 110.0f},
                               StringTable::Get("common.close_mark"), Palette::MenuAccent, 60);
    Ref<Ui::FacebookLoginUi> self = &ui;
    login.onClick.AddListener([self] {
        if (self) self->LoginButtonTapped();
    });
    close.onClick.AddListener([self] {
        if (self) self->ExitButtonTapped();
    });
    return popup;
}

Ui::TransitionCanvas& BuildTransitionCanvas() {
    GameObject& root = *GameObject::Create("TransitionCanvas");
    // This is a root object of its own and not a child of the main canvas, so it is sorted as a
    // whole against that canvas and can be switched on and off separately.
    root.AddComponent<Canvas>()->sortingOrder = GameScreens::TransitionSortingOrder;
    root.AddComponent<OVRA::Utils::SafeAreaHandler>()->fitCanvasContent = true;
    Group(root, 0.0f, true);
    auto& transition = *root.AddComponent<Ui::TransitionCanvas>();
    // The cover takes every press while it shows, so nothing underneath reacts mid-transition.
    Image& background = *FullBox("Background", root.transform()).gameObject().AddComponent<Image>();
    // The handler above fits this canvas's content to the safe area; ScreenFill is there for the
    // cover to reach the screen's edges, so no strip of the game shows beside it.
    background.gameObject().AddComponent<ScreenFill>();
    background.color = Palette::CoverAccent;

    Image& picture =
        Picture("DefaultLoadingImage", root.transform(), {0.5f, 0.5f}, {0.0f, 140.0f}, {520.0f, 520.0f});
    picture.sprite = ProceduralArt::DressBadge();
    transition.defaultLoadingImage = &picture.gameObject();
    RectTransform& loading =
        Box("DefaultLoadingText", root.transform(), {0.5f, 0.5f}, {0.0f, -250.0f}, {800.0f, 100.0f});
    Label("Text", loading.transform(), StringTable::Both("common.loading", "  "), 72, Palette::White);
    transition.defaultLoadingText = &loading.gameObject();

    RectTransform& revenge =
        Box("RevengeLoadingText", root.transform(), {0.5f, 0.5f}, {0.0f, 430.0f}, {900.0f, 260.0f});
    Label("Text", revenge.transform(), StringTable::Both("transition.revenge"), 110, Palette::WinAccent);
    transition.revengeLoadingText = &revenge.gameObject();
    Image& left = Picture("RevengeImage1", root.transform(), {0.5f, 0.5f}, {0.0f, -80.0f}, {440.0f, 440.0f});
    left.sprite = ProceduralArt::RivalPortrait(true);
    Image& right = Picture("RevengeImage2", root.transform(), {0.5f, 0.5f}, {0.0f, -80.0f}, {440.0f, 440.0f});
    right.sprite = ProceduralArt::RivalPortrait(false);
    // Both portraits are built on the same spot, 80 below the centre, with the second on top; any
    // sideways movement has to come from the code that holds these references.
    transition.revengeImage1 = &left;
    transition.revengeImage2 = &right;

    // Switched off once its children are in place. The object must be activated again before the
    // cover can show or take presses.
    root.SetActive(false);
    return transition;
}

}  // namespace

CanvasManager& GameScreens::Build() {
    GameObject& canvasObject = *GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>()->sortingOrder = MainCanvasSortingOrder;
    // Every screen keeps inside the safe area and above the banner; backdrops reach the edges.
    canvasObject.AddComponent<OVRA::Utils::SafeAreaHandler>()->fitCanvasContent = true;
    auto& manager = *canvasObject.AddComponent<CanvasManager>();
    Transform& canvas = canvasObject.transform();

    manager.chapterUi = &ProgressScreens::BuildChapterStrip(canvas);
    // Under the main menu, so the gem counter on the menu shows over it while the reward flies in.
    LevelEndScreens::GemRewardParts gemParts;
    // gemParts goes to the level end screen first and to the gem counter inside BuildMainMenu
    // second; swapping the two calls would hand the counter empty parts.
    manager.levelFinishUI = &LevelEndScreens::BuildLevelFinish(canvas, gemParts);
    CanvasGroup& shopEntry = BuildMainMenu(canvas, manager, gemParts);
    manager.outfitFeedbackUi = &BuildFeedbackPopup(canvas);
    manager.conceptUi = &BuildConceptCard(canvas);
    manager.selectCombinUI = &ChoicePanel::Build(canvas);
    manager.speechSelectionUi = &SpeechScreens::Build(canvas);
    manager.shopUIController = &ShopScreens::BuildShop(canvas, ShopScreens::LoadTabs());
    manager.conceptUnlockUi = &ProgressScreens::BuildConceptUnlock(canvas);
    manager.rareItemUI = &ShopScreens::BuildRareItemOffer(canvas);
    manager.facebookLoginUi = &BuildFacebookLoginUi(canvas);
    // The settings window goes on the canvas, over the screens built so far, while its button goes
    // into the main menu and so shows and hides with it. BuildMainMenu must have set mainMenuCG by
    // now.
    ShopScreens::AddSettingsButton(manager.mainMenuCG->transform(), ShopScreens::BuildSettings(canvas));

    manager.transitionCanvas = &BuildTransitionCanvas();
    // Set this late because the transition canvas is built after the shop; the menu entry, built
    // before the shop, was kept in shopEntry for the same step.
    manager.shopUIController->transitionCanvas = manager.transitionCanvas;
    manager.shopUIController->inGameGroup = &shopEntry;
    return manager;
}

}  // namespace Core::Content
