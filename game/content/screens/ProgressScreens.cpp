/*
 * Builds the chapter strip and the concept-unlock screen and stores their parts in the two
 * controllers. The unlock screen is built twice by the same code, from two sets of positions, and
 * both copies report their clicks to one controller. Each copy is returned as a bundle of
 * references, which is then written to the controller's A or B fields. The parts start hidden by
 * alpha, by scale or as inactive objects, and the offer's buttons are posed by a clip written as a
 * function of time.
 */
#include "game/content/screens/ProgressScreens.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/chapters/ChapterItemUi.h"
#include "game/chapters/ChapterUi.h"
#include "game/content/art/ProceduralArt.h"
#include "game/content/art/ProgressArt.h"
#include "game/content/screens/UiKit.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "game/levelend/ConceptUnlockUI.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using namespace Engine;
using ConceptState = ProgressArt::ConceptState;

namespace {

constexpr glm::vec2 Centre{0.5f, 0.5f};
// Used for the state that holds the offer hidden. It is kept out of the PlayAnimator's list, which
// names the offer clip alone.
constexpr const char* IdleStateName = "New State";
constexpr const char* OfferAnimName = "UnlockOfferIn";
constexpr float DeclineDelay = 0.9f;
constexpr float DeclineFade = 0.3f;
// The unlock screen's accent: a bright violet that sits well with every concept's badge.
constexpr Color UnlockAccent{0.55f, 0.30f, 1.0f, 1.0f};

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A star burst of `count` stars around the centre of `parent`.
Ui::StarBurst& Burst(Transform& parent, glm::vec2 offset, int count, float starSize, float distance) {
    // The box has no size and works as a point: the stars are all placed on it and start from the
    // same spot.
    RectTransform& box = Box("StarParticle", parent, Centre, offset, {0.0f, 0.0f});
    auto& burst = *box.gameObject().AddComponent<Ui::StarBurst>();
    burst.distance = distance;
    const Color colours[] = {Palette::WinAccent, Palette::White, Palette::MenuAccent};
    for (int i = 0; i < count; ++i) {
        Image& star = Picture("Star" + std::to_string(i + 1), box.transform(), Centre, {0.0f, 0.0f},
                              {starSize, starSize});
        // The three colours repeat in turn. A burst of 8 gets 3, 3 and 2 stars of them, and a
        // burst of 14 gets 5, 5 and 4.
        star.sprite = ProceduralArt::Star(colours[i % 3]);
        star.raycastTarget = false;
        // Only the images are off; the star objects stay active. The burst keeps the list, so it
        // can turn them on when it plays.
        star.SetEnabled(false);
        burst.stars.push_back(&star);
    }
    return burst;
}

// ---- chapter strip ----

Ui::ChapterItemUi& ChapterNode(int node, Transform& row) {
    // One stop on the strip, with the crown above and the numbered circle below. Both looks of the
    // node are built at once, and the controller gets references to the parts that change.
    RectTransform& rect = Box("Node" + std::to_string(node), row, Centre, {0.0f, 0.0f}, {76.0f, 150.0f});
    auto& item = *rect.gameObject().AddComponent<Ui::ChapterItemUi>();

    // Built before the circle so that it lies behind it. At 84 against 66 across, it shows as a
    // rim 9 wide around the circle.
    Image& ring = Picture("Highlight", rect.transform(), Centre, {0.0f, -30.0f}, {84.0f, 84.0f});
    ring.sprite = UiSprites::Circle(128, Palette::MenuAccent, 10, Palette::White);
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    item.highlight = &ring;

    Image& circle = Picture("Circle", rect.transform(), Centre, {0.0f, -30.0f}, {66.0f, 66.0f});
    circle.sprite = UiSprites::Circle(128, Palette::Ink, 9, Palette::White);
    circle.raycastTarget = false;
    // The colour is the component's own default, read from the item just added, so the label
    // starts in the same inactive colour the controller uses.
    item.idText = &Label("Id", circle.transform(), std::to_string(node), 30, item.inactiveTextColor);

    Image& empty = Picture("EmptyCrown", rect.transform(), Centre, {0.0f, 38.0f}, {58.0f, 58.0f});
    empty.sprite = ProgressArt::Crown(false);
    empty.raycastTarget = false;
    item.emptyCrown = &empty;
    // Same place and size as the empty crown, and a later child, so switching it on covers the
    // empty one without moving anything.
    Image& full = Picture("FullCrown", rect.transform(), Centre, {0.0f, 38.0f}, {58.0f, 58.0f});
    full.sprite = ProgressArt::Crown(true);
    full.raycastTarget = false;
    full.gameObject().SetActive(false);
    item.fullCrown = &full;
    // Centred on the crowns, 38 above the node's middle, and added last so the stars pass in front
    // of them.
    item.starParticle = &Burst(rect.transform(), {0.0f, 38.0f}, 8, 26.0f, 70.0f);
    return item;
}

// ---- concept unlock ----

AnimationClipPtr UiClip(const std::string& name, float length, std::function<void(float seconds)> pose) {
    // The clip is sampled by a fraction of its length, and the wrapper turns that into seconds for
    // the pose. For the 1.2 second offer, a fraction of 0.5 becomes 0.6 seconds.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = false;
    clip->sample = [pose = std::move(pose), length](GameObject&, float t) { pose(t * length); };
    return clip;
}

float Segment(float seconds, float start, float length) {
    // Clamping holds the result at 0 before the window and at 1 after it. With start 0.1 and
    // length 0.35, second 0.275 gives 0.5. A zero length would divide by zero.
    return std::clamp((seconds - start) / length, 0.0f, 1.0f);
}

// A button's visibility as the offer's clip poses it: it takes presses only when fully shown.
void Pose(const Ref<CanvasGroup>& group, float alpha) {
    // An empty reference is skipped, so a clip can still be sampled when one of its groups is
    // missing.
    if (!group) return;
    group->alpha = alpha;
    // One comparison sets both flags, so a half-faded button neither reacts nor blocks what lies
    // under it.
    group->interactable = group->blocksRaycasts = alpha >= 1.0f;
}

// The numbers in which the two layouts differ, measured from the middle of the screen. The title,
// percentage, pitch, decline and loading line have no entry of their own; their places are worked
// out from these.
struct LayoutStyle {
    const char* name;
    float pictureY;
    // Side of the square picture. Half of it sets how far the title sits above and the percentage
    // below, so a larger picture pushes both outwards.
    float pictureSize;
    // Both layouts give this the same value as offerY, which puts the next button and the unlock
    // button in one place. They are meant as alternatives, not to be shown together.
    float nextY;
    float offerY;  // the unlock button; the decline sits under it
    bool card;     // B: the picture sits on a light card
};

// Carries the references from one build to the controller's fields. BuildOffer fills the last two
// members and BuildLayout the rest, so a bundle is complete only when BuildLayout returns.
struct Layout {
    Ref<GameObject> parent;
    Ref<Text> percentageText;
    Ref<Image> emptyImage, filledImage, unlockedImage;
    Ref<CanvasGroup> nextButtonCG;
    Ref<Ui::StarBurst> starParticle;
    Ref<GameObject> loadingText;
    Ref<Models::PlayAnimator> rewardedButtonGroup;
    Ref<GameObject> buttonContainer;
};

// Adds the pitch, the unlock button and the decline under one container, with the animator on the
// group around it. The two callbacks go to the controller through a reference that is tested on
// each press.
void BuildOffer(Transform& root, const LayoutStyle& style, Ref<Ui::ConceptUnlockUI> screen, Layout& out) {
    GameObject& group = FullBox("RewardedButtonGroup", root).gameObject();
    GameObject& container = FullBox("ButtonContainer", group.transform()).gameObject();
    // Placed from the unlock button. Taking offsets as centres, the pitch's lower edge is 110
    // above offerY and the button's upper edge 105 above it, which leaves 5 between them.
    Image& pitch = Panel("Pitch", container.transform(), Centre, {0.0f, style.offerY + 175.0f},
                         {820.0f, 130.0f}, WithAlpha(Palette::Ink, 0.8f), 48, 0);
    pitch.raycastTarget = false;
    Label("Text", pitch.transform(), StringTable::Both("unlock.pitch"), 44, Palette::White);
    Ref<CanvasGroup> pitchGroup = &Group(pitch.gameObject(), 0.0f, false);

    Button& unlock = MakeButton("UnlockButton", container.transform(), Centre, {0.0f, style.offerY},
                                {760.0f, 210.0f}, "", Palette::MenuAccent, 84);
    Picture("VideoIcon", unlock.transform(), {0.0f, 0.5f}, {110.0f, 0.0f}, {125.0f, 125.0f}).sprite =
        ProceduralArt::VideoBadge();
    RectTransform& label = Box("Label", unlock.transform(), Centre, {60.0f, 0.0f}, {520.0f, 160.0f});
    Label("Text", label.transform(), StringTable::Get("unlock.now"), 80, Palette::White);
    Ref<CanvasGroup> unlockGroup = &Group(unlock.gameObject(), 0.0f, false);
    unlock.onClick.AddListener([screen] {
        if (screen) screen->DontWantToWaitButton();
    });

    // With centres at the offsets, the button above ends 105 below offerY and this one starts 190
    // below it. The loading line, between 108 and 172 below, fits in that gap.
    Image& declineBackground =
        Panel("NoThanksButton", container.transform(), Centre, {0.0f, style.offerY - 245.0f},
              {480.0f, 110.0f}, WithAlpha(Palette::Ink, 0.8f), 55, 6);
    auto& decline = *declineBackground.gameObject().AddComponent<Button>();
    decline.colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    Label("Text", declineBackground.transform(), StringTable::Get("common.no_thanks"), 50, Palette::White);
    Ref<CanvasGroup> declineGroup = &Group(declineBackground.gameObject(), 0.0f, false);
    decline.onClick.AddListener([screen] {
        if (screen) screen->NoThanksButtonClicked();
    });

    // Kept apart from the groups because the unlock button is the one part that also changes
    // scale; the pitch and the decline only fade.
    Ref<Transform> unlockTransform = &unlock.transform();
    auto hideAll = [pitchGroup, unlockGroup, declineGroup, unlockTransform] {
        for (const Ref<CanvasGroup>& g : {pitchGroup, unlockGroup, declineGroup}) Pose(g, 0.0f);
        if (unlockTransform) unlockTransform->localScale = glm::vec3(0.0f);
    };
    // The offer comes in first; the way out appears a little later, so the offer is seen.
    AnimationClipPtr offer = UiClip(OfferAnimName, DeclineDelay + DeclineFade,
                                    [pitchGroup, unlockGroup, declineGroup, unlockTransform](float s) {
                                        Pose(pitchGroup, Segment(s, 0.0f, 0.3f));
                                        // Open to presses from the first sample, although the
                                        // scale below keeps the button at nothing until 0.1
                                        // seconds. It then overshoots a little and settles at full
                                        // size at 0.45.
                                        Pose(unlockGroup, 1.0f);
                                        if (unlockTransform)
                                            unlockTransform->localScale =
                                                glm::vec3(Evaluate(Ease::OutBack, Segment(s, 0.1f, 0.35f)));
                                        Pose(declineGroup, Segment(s, DeclineDelay, DeclineFade));
                                    });
    auto controller = std::make_shared<AnimatorController>();
    controller->name = group.name;
    // The hidden pose is repeated on each sample of the idle state, and the time is ignored. The
    // state gets its own copy of the function, which outlives this call.
    controller->AddState(IdleStateName, UiClip(IdleStateName, 1.0f, [hideAll](float) { hideAll(); }));
    controller->AddState(offer->name, offer);
    auto& animator = *group.AddComponent<Animator>();
    animator.runtimeAnimatorController = controller;
    auto& play = *group.AddComponent<Models::PlayAnimator>();
    // Taken from the clip, like the state's name above, so that the name played always matches an
    // existing state.
    play.animationNames.push_back(offer->name);
    play.animator = &animator;
    // Sets the hidden pose directly, before the container goes inactive, so the buttons are
    // invisible when it is switched on and the clip has not yet been sampled.
    hideAll();
    // Only the container is switched off. The group with the animator stays active inside the
    // layout, ready to play once the container is back.
    container.SetActive(false);

    out.rewardedButtonGroup = &play;
    out.buttonContainer = &container;
}

// Builds one full copy of the screen. Children are added from back to front: dim, title, picture,
// percentage, next button, offer and loading line. The order of the calls therefore decides what
// covers what.
Layout BuildLayout(Transform& holder, const LayoutStyle& style, Ref<Ui::ConceptUnlockUI> screen) {
    Layout out;
    GameObject& root = FullBox(style.name, holder).gameObject();
    // Starts the whole layout at alpha zero. This group is not part of the returned bundle, so
    // code that fades the layout has to get it from the parent object.
    Group(root, 0.0f, false);
    out.parent = &root;
    Image& dim = *FullBox("Dim", root.transform()).gameObject().AddComponent<Image>();
    dim.gameObject().AddComponent<ScreenFill>();
    dim.color = WithAlpha(Palette::Ink, 0.62f);

    // The 150 is measured from the picture's upper edge. Layout A gives 150 + 280 + 150 = 580,
    // layout B gives 330 + 220 + 150 = 700.
    Image& title =
        Panel("Title", root.transform(), Centre, {0.0f, style.pictureY + style.pictureSize * 0.5f + 150.0f},
              {860.0f, 200.0f}, UnlockAccent, 60, 14);
    title.raycastTarget = false;
    RectTransform& titleText = Box("Text", title.transform(), Centre, {0.0f, 22.0f}, {820.0f, 110.0f});
    Label("Text", titleText.transform(), StringTable::Get("unlock.title"), 96, Palette::White);
    RectTransform& subtitle =
        Box("Subtitle", title.transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {820.0f, 56.0f});
    Label("Text", subtitle.transform(), StringTable::Secondary("unlock.title"), 44, WithAlpha(Palette::White, 0.9f));

    RectTransform& picture =
        Box("Concept", root.transform(), Centre, {0.0f, style.pictureY}, glm::vec2(style.pictureSize));
    // The card is added before the picture layers so that it lies behind them. It is 60 larger
    // than the picture, which leaves a border of 30 on each side.
    if (style.card) {
        Image& card = Panel("Card", picture.transform(), Centre, {0.0f, 0.0f},
                            glm::vec2(style.pictureSize + 60.0f), WithAlpha(Palette::White, 0.22f), 70, 10);
        card.raycastTarget = false;
    }
    // Makes one full-size image in the picture box. The layers lie exactly on each other, so a
    // later one covers an earlier one wherever it is drawn.
    const auto layer = [&picture](const char* name) -> Image& {
        Image& image = *FullBox(name, picture.transform()).gameObject().AddComponent<Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        return image;
    };
    out.emptyImage = &layer("ConceptEmptyImage");
    Image& filled = layer("ConceptFilledImage");
    // The colour rises from the bottom as the progress grows.
    filled.type = Image::Type::Filled;
    // Fills along the height from the lower edge: an amount of 0.25 would show the lowest quarter
    // of the coloured picture, with the empty one still visible above it.
    filled.fillMethod = Image::FillMethod::Vertical;
    filled.fillOrigin = Image::Bottom;
    filled.SetFillAmount(0.0f);
    out.filledImage = &filled;
    // Added between the filled and the unlocked picture, so the stars come out from behind the
    // unlocked one. Their distance follows the picture: about 347 for a side of 560 and 273 for
    // 440, in both cases more than half the side.
    out.starParticle = &Burst(picture.transform(), {0.0f, 0.0f}, 14, 74.0f, style.pictureSize * 0.62f);
    Image& unlocked = layer("ConceptUnlockedImage");
    unlocked.gameObject().SetActive(false);
    out.unlockedImage = &unlocked;

    // Kept 80 under the picture's lower edge, which gives y -210 in layout A and 30 in layout B.
    RectTransform& percent = Box("PercentageText", root.transform(), Centre,
                                 {0.0f, style.pictureY - style.pictureSize * 0.5f - 80.0f}, {900.0f, 130.0f});
    out.percentageText = &Label("Text", percent.transform(), "0 %", 104, Palette::White);

    Button& next = MakeButton("NextButton", root.transform(), Centre, {0.0f, style.nextY}, {640.0f, 190.0f},
                              StringTable::Get("unlock.next"), UnlockAccent, 84);
    CanvasGroup& nextGroup = Group(next.gameObject(), 1.0f, true);
    // The group is open and fully opaque, unlike those of the offer's buttons. Scale zero is what
    // hides this button, so showing it means scaling it up.
    next.transform().localScale = glm::vec3(0.0f);
    next.onClick.AddListener([screen] {
        if (screen) screen->NextButtonClicked();
    });
    out.nextButtonCG = &nextGroup;

    // Called after the next button is made, so the offer lies in front of it at the same place.
    BuildOffer(root.transform(), style, screen, out);

    // A child of the root, not of the offer's container, so it can show while the buttons are
    // switched off.
    RectTransform& loading =
        Box("LoadingText", root.transform(), Centre, {0.0f, style.offerY - 140.0f}, {700.0f, 64.0f});
    Text& loadingLabel = Label("Text", loading.transform(), StringTable::Both("common.loading", "  "), 42, Palette::White);
    Ref<Text> pulsing = &loadingLabel;
    // Swings the label's alpha down to 0.35 and back, 0.6 seconds each way, without end. The box
    // around it is what gets switched, so the pulse needs no restart by the caller.
    Tweens::To(
        pulsing, [pulsing] { return pulsing->color.a; }, [pulsing](float a) { pulsing->color.a = a; }, 0.35f,
        0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    loading.gameObject().SetActive(false);
    out.loadingText = &loading.gameObject();

    // Done last, when the references are already collected; they point at objects inside this
    // inactive root.
    root.SetActive(false);
    return out;
}

}  // namespace

// The component sits on the strip itself, which is also its container. The strip stays active and
// starts invisible through its canvas group, so showing it is a matter of alpha.
Ui::ChapterUi& ProgressScreens::BuildChapterStrip(Transform& canvas) {
    RectTransform& strip = Box("ChapterUi", canvas, {0.5f, 1.0f}, {0.0f, -530.0f}, {1010.0f, 270.0f});
    auto& chapterUi = *strip.gameObject().AddComponent<Ui::ChapterUi>();
    chapterUi.container = &strip;
    chapterUi.containerCanvasGroup = &Group(strip.gameObject(), 0.0f, false);
    Image& panel = Panel("Panel", strip.transform(), Centre, {0.0f, 0.0f}, {1010.0f, 270.0f},
                         WithAlpha(Palette::Ink, 0.8f), 52, 10);
    panel.raycastTarget = false;
    RectTransform& titleBox = Box("Title", panel.transform(), {0.5f, 1.0f}, {0.0f, -46.0f}, {940.0f, 64.0f});
    chapterUi.titleText = &Label("Text", titleBox.transform(), StringTable::Format("chapter.title", {"1", StringTable::Get("city.NewYork")}), 46, Palette::ChapterAccent);

    // Nodes and the next city share one centred row, so a short chapter keeps the city close.
    RectTransform& row = Box("Row", panel.transform(), {0.5f, 0.0f}, {0.0f, 100.0f}, {980.0f, 170.0f});
    // Children keep their own widths and are packed around the middle. With five nodes showing,
    // the row takes 5 x 76 for them, 150 for the city and 5 gaps of 4, so 550 of the 980
    // available.
    auto& layout = *row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    layout.spacing = 4.0f;
    // Makes the largest number of nodes once, labelled from 1, so item i of the list is node i +
    // 1. A shorter chapter has to hide the surplus ones.
    for (int i = 0; i < MaxChapterNodes; ++i)
        chapterUi.chapterItems.emplace_back(&ChapterNode(i + 1, row.transform()));

    // Must be added after the nodes, since the layout group places children in their order and the
    // city belongs at the end of the row.
    RectTransform& next = Box("NextChapter", row.transform(), Centre, {0.0f, 0.0f}, {150.0f, 170.0f});
    // No sprite is set here; the pictures for it are gathered in the list filled below.
    Image& city =
        Picture("NextChapterImage", next.transform(), {0.5f, 1.0f}, {0.0f, -62.0f}, {124.0f, 124.0f});
    city.raycastTarget = false;
    chapterUi.nextChapterImage = &city;
    RectTransform& cityName = Box("CityName", next.transform(), {0.5f, 0.0f}, {0.0f, 20.0f}, {170.0f, 40.0f});
    chapterUi.nextChapterText = &Label("Text", cityName.transform(), "", 24, WithAlpha(Palette::White, 0.9f));

    // Makes a picture for each city value from 0 up to and including Barcelona. It relies on the
    // values being consecutive, and a city added after Barcelona would get no picture unless this
    // bound moves too.
    for (int c = 0; c <= static_cast<int>(Enums::City::Barcelona); ++c) {
        const auto cityId = static_cast<Enums::City>(c);
        chapterUi.citySpriteSets.push_back({cityId, ProgressArt::City(cityId)});
    }
    return chapterUi;
}

// Makes both layouts up front and leaves both inactive, so the controller can pick either one
// without building anything.
Ui::ConceptUnlockUI& ProgressScreens::BuildConceptUnlock(Transform& canvas) {
    // The controller stays active so its routines run; the layouts show and hide.
    RectTransform& holder = FullBox("ConceptUnlockUi", canvas);
    auto& screen = *holder.gameObject().AddComponent<Ui::ConceptUnlockUI>();
    // Both layouts receive this same reference, so a press in A or B arrives at the same
    // controller methods.
    const Ref<Ui::ConceptUnlockUI> self = &screen;

    // A: the tall layout, picture in the middle and the buttons in thumb reach.
    const LayoutStyle styleA{"LayoutA", 150.0f, 560.0f, -560.0f, -560.0f, false};
    // B: a compact card higher up, the buttons closer under it.
    const LayoutStyle styleB{"LayoutB", 330.0f, 440.0f, -470.0f, -470.0f, true};
    const Layout a = BuildLayout(holder.transform(), styleA, self);
    const Layout b = BuildLayout(holder.transform(), styleB, self);

    // The bundle's members are copied one by one, here for A and below for B. A part added to
    // Layout has to be assigned in both blocks, or one layout will lack it.
    screen.parentA = a.parent;
    screen.percentageTextA = a.percentageText;
    screen.conceptEmptyImageA = a.emptyImage;
    screen.conceptFilledImageA = a.filledImage;
    screen.conceptUnlockedImageA = a.unlockedImage;
    screen.nextButtonCGA = a.nextButtonCG;
    screen.starParticleA = a.starParticle;
    screen.animatedLoadingTextA = a.loadingText;
    screen.rewardedButtonGroupA = a.rewardedButtonGroup;
    screen.buttonContainerA = a.buttonContainer;

    screen.parentB = b.parent;
    screen.percentageTextB = b.percentageText;
    screen.conceptEmptyImageB = b.emptyImage;
    screen.conceptFilledImageB = b.filledImage;
    screen.conceptUnlockedImageB = b.unlockedImage;
    screen.nextButtonCGB = b.nextButtonCG;
    screen.starParticleB = b.starParticle;
    screen.animatedLoadingTextB = b.loadingText;
    screen.rewardedButtonGroupB = b.rewardedButtonGroup;
    screen.buttonContainerB = b.buttonContainer;

    using C = ConceptType;
    // Shortens the table below: six concepts in three states make eighteen sprites. The two
    // layouts share them, because the controller has one set of sprite fields and not an A and a B
    // set.
    const auto art = [](C type, ConceptState state) { return ProgressArt::Concept(type, state); };
    screen.beachEmptySprite = art(C::Beach, ConceptState::Empty);
    screen.eightiesEmptySprite = art(C::Eighties, ConceptState::Empty);
    screen.pyjamaPartyEmptySprite = art(C::PyjamaParty, ConceptState::Empty);
    screen.bohemianEmptySprite = art(C::Bohemian, ConceptState::Empty);
    screen.schoolEmptySprite = art(C::School, ConceptState::Empty);
    screen.winterEmptySprite = art(C::Winter, ConceptState::Empty);
    // Filled sprites go on the layer that is revealed from below, over the empty one, so the two
    // drawings of a concept need the same outline to line up.
    screen.beachFilledSprite = art(C::Beach, ConceptState::Filled);
    screen.eightiesFilledSprite = art(C::Eighties, ConceptState::Filled);
    screen.pyjamaPartyFilledSprite = art(C::PyjamaParty, ConceptState::Filled);
    screen.bohemianFilledSprite = art(C::Bohemian, ConceptState::Filled);
    screen.schoolFilledSprite = art(C::School, ConceptState::Filled);
    screen.winterFilledSprite = art(C::Winter, ConceptState::Filled);
    // A new concept needs an entry in all three groups, empty, filled and unlocked, along with
    // matching fields in the controller.
    screen.beachUnlockedSprite = art(C::Beach, ConceptState::Unlocked);
    screen.eightiesUnlockedSprite = art(C::Eighties, ConceptState::Unlocked);
    screen.pyjamaPartyUnlockedSprite = art(C::PyjamaParty, ConceptState::Unlocked);
    screen.bohemianUnlockedSprite = art(C::Bohemian, ConceptState::Unlocked);
    screen.schoolUnlockedSprite = art(C::School, ConceptState::Unlocked);
    screen.winterUnlockedSprite = art(C::Winter, ConceptState::Unlocked);
    return screen;
}

}  // namespace Core::Content
