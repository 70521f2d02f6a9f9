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
#include "game/content/screens/SpeechScreens.h"
#include "game/content/screens/UiKit.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/TransitionCanvas.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "game/levelend/ConceptUnlockUI.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/presentation/FacebookLoginUi.h"
#include "game/shop/ShopUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
    auto& rect = *element.GetComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

GameObject& Placeholder(const std::string& name, Transform& parent) {
    GameObject& screen = FullBox(name, parent).gameObject();
    screen.SetActive(false);
    return screen;
}

// Returns the shop entry's group: the shop shows and hides it.
CanvasGroup& BuildMainMenu(Transform& canvas, CanvasManager& manager,
                           const LevelEndScreens::GemRewardParts& gemParts) {
    GameObject& menu = FullBox("MainMenu", canvas).gameObject();
    manager.mainMenuCG = &Group(menu, 0.0f, false);

    Image& logo = Panel("Logo", menu.transform(), {0.5f, 1.0f}, {0.0f, -250.0f}, {900.0f, 210.0f},
                        Palette::MenuAccent, 60, 14);
    logo.raycastTarget = false;
    RectTransform& logoTitle = Box("Title", logo.transform(), {0.5f, 0.5f}, {0.0f, 22.0f}, {860.0f, 120.0f});
    Label("Text", logoTitle.transform(), "RUNWAY RIVALS", 96, Palette::White);
    RectTransform& logoSub = Box("Subtitle", logo.transform(), {0.5f, 0.0f}, {0.0f, 45.0f}, {860.0f, 60.0f});
    Label("Text", logoSub.transform(), "T台对决", 44, WithAlpha(Palette::White, 0.9f));

    // Gem counter, top right; the level's reward flies into it.
    manager.gemContoller = &LevelEndScreens::BuildGemCounter(menu.transform(), gemParts);

    // Tap to start: the big button in thumb reach, breathing so the eye finds it.
    Button& start = MakeButton("TapToStart", menu.transform(), {0.5f, 0.0f}, {0.0f, 360.0f}, {800.0f, 210.0f},
                               "TAP TO START", Palette::MenuAccent, 86);
    Tweens::Scale(start.transform(), 1.06f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    RectTransform& hint = Box("Hint", menu.transform(), {0.5f, 0.0f}, {0.0f, 200.0f}, {800.0f, 60.0f});
    Label("Text", hint.transform(), "点击开始走秀", 40, Palette::White);
    Ref<CanvasManager> canvasManager = &manager;
    start.onClick.AddListener([canvasManager] {
        if (canvasManager) canvasManager->TaptoStartClicked();
    });

    // Shop, on the left above the start button.
    Button& shop = MakeButton("ShopButton", menu.transform(), {0.0f, 0.0f}, {175.0f, 700.0f},
                              {250.0f, 250.0f}, "", Palette::ShopAccent, 48);
    Image& shopIcon = Picture("Icon", shop.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {140.0f, 140.0f});
    shopIcon.sprite = ProceduralArt::DressBadge();
    RectTransform& shopLabel = Box("Label", shop.transform(), {0.5f, 0.0f}, {0.0f, 48.0f}, {240.0f, 60.0f});
    Label("Text", shopLabel.transform(), "SHOP", 48, Palette::White);
    shop.onClick.AddListener([canvasManager] {
        if (canvasManager) canvasManager->ShopButtonClicked();
    });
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
        star.sprite = ProceduralArt::Star(starColours[i % 3]);
        star.raycastTarget = false;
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

    // A small fixed heading over the concept's name, both inside the card.
    title.titleText =
        &Label("Title", background.transform(), "THEME  主题", 34, WithAlpha(Palette::White, 0.9f));
    Place(*title.titleText, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -44.0f}, {0.0f, 44.0f});
    title.conceptText = &Label("ConceptText", background.transform(), "", 72, Palette::White);
    Place(*title.conceptText, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 66.0f}, {0.0f, 90.0f});
    title.Reset();
    return title;
}

GameObject& BuildRareItemOffer(Transform& canvas) {
    GameObject& offer = Placeholder("RareItemUI", canvas);
    Image& dim = *FullBox("Dim", offer.transform()).gameObject().AddComponent<Image>();
    dim.color = WithAlpha(Palette::Ink, 0.6f);
    Image& card = Panel("Card", offer.transform(), {0.5f, 0.5f}, {0.0f, 120.0f}, {820.0f, 760.0f},
                        Palette::GemAccent, 60, 14);
    RectTransform& title = Box("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {760.0f, 100.0f});
    Label("Text", title.transform(), "RARE ITEM!  稀有物品", 64, Palette::White);
    Picture("ItemImage", offer.transform(), {0.5f, 0.5f}, {0.0f, 80.0f}, {420.0f, 420.0f}).sprite =
        ProceduralArt::Star(Palette::WinAccent);
    Button& close = MakeButton("CloseButton", offer.transform(), {0.5f, 0.0f}, {0.0f, 360.0f},
                               {560.0f, 180.0f}, "OK", Palette::GemAccent, 72);
    Ref<GameObject> self = &offer;
    close.onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    return offer;
}

// The Facebook login popup over the main menu: a dimmed screen, a card with the offer, login and close.
GameObject& BuildFacebookLoginUi(Transform& canvas) {
    GameObject& popup = Placeholder("FacebookLoginUi", canvas);
    auto& ui = *popup.AddComponent<Ui::FacebookLoginUi>();
    Image& dim = *FullBox("Background", popup.transform()).gameObject().AddComponent<Image>();
    dim.color = WithAlpha(Palette::Ink, 0.0f);
    ui.backgroundImage = &dim;
    const Color facebookBlue = Color::FromHex(0x1877f2);
    Image& card = Panel("Container", popup.transform(), {0.5f, 0.5f}, {0.0f, 80.0f}, {860.0f, 900.0f},
                        Palette::White, 60, 14, facebookBlue);
    ui.containerRt = &RectTransform::Require(card.gameObject());
    Image& logo = Picture("Logo", card.transform(), {0.5f, 1.0f}, {0.0f, -190.0f}, {200.0f, 200.0f});
    logo.sprite = UiSprites::Circle(200, facebookBlue);
    Label("F", logo.transform(), "f", 160, Palette::White);
    RectTransform& title = Box("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -400.0f}, {780.0f, 180.0f});
    ui.titleText = &Label("Text", title.transform(), "Play with your Facebook name!\n用脸书登录", 54, Palette::Ink);
    RectTransform& body = Box("Body", card.transform(), {0.5f, 1.0f}, {0.0f, -560.0f}, {760.0f, 110.0f});
    Label("Text", body.transform(), "Your model takes your first name.", 40, WithAlpha(Palette::Ink, 0.7f), false);
    Button& login = MakeButton("LoginButton", card.transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {620.0f, 160.0f},
                               "Login", facebookBlue, 70);
    ui.loginButton = &login;
    ui.loginButtonText = login.gameObject().GetComponentInChildren<Text>();
    Button& close = MakeButton("ExitButton", card.transform(), {1.0f, 1.0f}, {-70.0f, -70.0f}, {110.0f, 110.0f},
                               "X", Palette::MenuAccent, 60);
    Ref<Ui::FacebookLoginUi> self = &ui;
    login.onClick.AddListener([self] {
        if (self) self->LoginButtonTapped();
    });
    close.onClick.AddListener([self] {
        if (self) self->ExitButtonTapped();
    });
    return popup;
}

Ui::ShopUIController& BuildShop(Transform& canvas) {
    GameObject& page = FullBox("Shop", canvas).gameObject();
    auto& shop = *page.AddComponent<Ui::ShopUIController>();
    shop.mainCanvasGroup = &Group(page, 0.0f, false);
    Image& background = *FullBox("Background", page.transform()).gameObject().AddComponent<Image>();
    background.color = Palette::ShopAccent;
    Image& title = Panel("Title", page.transform(), {0.5f, 1.0f}, {0.0f, -200.0f}, {760.0f, 170.0f},
                         Palette::MenuAccent, 56, 14);
    Label("Text", title.transform(), "SHOP  商店", 84, Palette::White);
    Image& shelf = Panel("Shelf", page.transform(), {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 900.0f},
                         WithAlpha(Palette::White, 0.25f), 60, 12);
    Picture("Icon", shelf.transform(), {0.5f, 0.5f}, {0.0f, 110.0f}, {360.0f, 360.0f}).sprite =
        ProceduralArt::DressBadge();
    RectTransform& soon =
        Box("ComingSoon", shelf.transform(), {0.5f, 0.5f}, {0.0f, -190.0f}, {860.0f, 120.0f});
    Label("Text", soon.transform(), "COMING SOON  即将推出", 60, Palette::White);
    Button& back = MakeButton("BackButton", page.transform(), {0.5f, 0.0f}, {0.0f, 260.0f}, {560.0f, 180.0f},
                              "BACK", Palette::MenuAccent, 76);
    Ref<Ui::ShopUIController> controller = &shop;
    back.onClick.AddListener([controller] {
        if (controller) controller->BackButtonClicked();
    });
    return shop;
}

Ui::TransitionCanvas& BuildTransitionCanvas() {
    GameObject& root = *GameObject::Create("TransitionCanvas");
    root.AddComponent<Canvas>()->sortingOrder = GameScreens::TransitionSortingOrder;
    Group(root, 0.0f, true);
    auto& transition = *root.AddComponent<Ui::TransitionCanvas>();
    // The cover takes every press while it shows, so nothing underneath reacts mid-transition.
    Image& background = *FullBox("Background", root.transform()).gameObject().AddComponent<Image>();
    background.color = Palette::CoverAccent;

    Image& picture =
        Picture("DefaultLoadingImage", root.transform(), {0.5f, 0.5f}, {0.0f, 140.0f}, {520.0f, 520.0f});
    picture.sprite = ProceduralArt::DressBadge();
    transition.defaultLoadingImage = &picture.gameObject();
    RectTransform& loading =
        Box("DefaultLoadingText", root.transform(), {0.5f, 0.5f}, {0.0f, -250.0f}, {800.0f, 100.0f});
    Label("Text", loading.transform(), "加载中…", 72, Palette::White);
    transition.defaultLoadingText = &loading.gameObject();

    RectTransform& revenge =
        Box("RevengeLoadingText", root.transform(), {0.5f, 0.5f}, {0.0f, 430.0f}, {900.0f, 260.0f});
    Label("Text", revenge.transform(), "复仇之战!\nREVENGE!", 110, Palette::WinAccent);
    transition.revengeLoadingText = &revenge.gameObject();
    Image& left = Picture("RevengeImage1", root.transform(), {0.5f, 0.5f}, {0.0f, -80.0f}, {440.0f, 440.0f});
    left.sprite = ProceduralArt::RivalPortrait(true);
    Image& right = Picture("RevengeImage2", root.transform(), {0.5f, 0.5f}, {0.0f, -80.0f}, {440.0f, 440.0f});
    right.sprite = ProceduralArt::RivalPortrait(false);
    transition.revengeImage1 = &left;
    transition.revengeImage2 = &right;

    root.SetActive(false);
    return transition;
}

}  // namespace

CanvasManager& GameScreens::Build() {
    GameObject& canvasObject = *GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>()->sortingOrder = MainCanvasSortingOrder;
    auto& manager = *canvasObject.AddComponent<CanvasManager>();
    Transform& canvas = canvasObject.transform();

    manager.chapterUi = &ProgressScreens::BuildChapterStrip(canvas);
    // Under the main menu, so the gem counter on the menu shows over it while the reward flies in.
    LevelEndScreens::GemRewardParts gemParts;
    manager.levelFinishUI = &LevelEndScreens::BuildLevelFinish(canvas, gemParts);
    CanvasGroup& shopEntry = BuildMainMenu(canvas, manager, gemParts);
    manager.outfitFeedbackUi = &BuildFeedbackPopup(canvas);
    manager.conceptUi = &BuildConceptCard(canvas);
    manager.selectCombinUI = &ChoicePanel::Build(canvas);
    manager.speechSelectionUi = &SpeechScreens::Build(canvas);
    manager.shopUIController = &BuildShop(canvas);
    manager.conceptUnlockUi = &ProgressScreens::BuildConceptUnlock(canvas);
    manager.rareItemUI = &BuildRareItemOffer(canvas);
    manager.facebookLoginUi = &BuildFacebookLoginUi(canvas);

    manager.transitionCanvas = &BuildTransitionCanvas();
    manager.shopUIController->transitionCanvas = manager.transitionCanvas;
    manager.shopUIController->inGameGroup = &shopEntry;
    return manager;
}

}  // namespace Core::Content
