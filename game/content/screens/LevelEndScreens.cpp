/*
 * Builds the level-end screen and the gem counter as trees of UI objects, and hands their parts to
 * the controllers that run them. BuildLevelFinish makes the won and lost panels under one inactive
 * root and fills a GemRewardParts on the way; BuildGemCounter then copies those references into
 * its own controller, so it has to run second. Buttons forward their clicks to the controllers
 * through references that are checked first. The offer buttons start hidden, and small clips
 * written as functions of time pose their alpha, scale and input.
 */
#include "game/content/screens/LevelEndScreens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/content/art/ProceduralArt.h"
#include "game/content/screens/UiKit.h"
#include "game/levelend/Gem.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/levelend/MultiplierUIElement.h"
#include "game/levelend/TapTimingMultiplier.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using namespace Engine;

namespace {

// Passed as the anchor, so the offset that follows it is measured from the middle of the parent.
constexpr glm::vec2 Centre{0.5f, 0.5f};
// The idle state is added to the animator controller but not to the PlayAnimator's list, which
// holds just the offer clips.
constexpr const char* IdleStateName = "New State";
constexpr const char* RevengeOfferAnimName = "RevengeOfferIn";
// Big buttons sit in the lower half, in thumb reach; the decline sits under them and comes a little later.
constexpr float MainButtonY = -330.0f;
// Taking offsets as box centres, the 210-high claim button ends at -435 and this 110-high button
// starts at -510. The loading line, 64 high at -468, fits in that gap, so moving one of the three
// means checking the others.
constexpr float DeclineButtonY = -565.0f;
constexpr float LoadingY = -468.0f;
// Seconds into the offer clip. Delay and fade together also give the clip's length, 0.9 + 0.3 =
// 1.2, so the decline is fully shown exactly when the clip ends.
constexpr float DeclineDelay = 0.9f;
constexpr float DeclineFade = 0.3f;

// Works on its own copy of the colour, so the shared palette entry passed in keeps its alpha.
Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Progress through a time window, held at 0 before it and at 1 after it. With start 0.9 and length
// 0.3, second 1.05 gives 0.5 and second 2 gives 1. The length must not be zero, because it
// divides.
float Segment(float seconds, float start, float length) {
    return std::clamp((seconds - start) / length, 0.0f, 1.0f);
}

// A button's visibility as a clip poses it: it takes presses only when fully shown.
void Pose(CanvasGroup* group, float alpha) {
    // The clips hold references that can be empty, so a missing group is skipped here and not in
    // every clip.
    if (!group) return;
    group->alpha = alpha;
    // The comparison is made once and both flags get its result. At alpha 0.99 the button is still
    // closed to presses, so a clip has to reach a full 1.0 to open it.
    group->interactable = group->blocksRaycasts = alpha >= 1.0f;
}

// Sets one scale on all three axes; 0 shrinks the object to nothing while leaving it active.
void PoseScale(Transform* transform, float scale) {
    if (transform) transform->localScale = glm::vec3(scale);
}

// The OutBack curve runs past 1 before it settles there, so a button scaled by it swells slightly
// beyond its full size and then falls back.
float Pop(float progress) {
    return Evaluate(Ease::OutBack, progress);
}

// The panels' buttons are known by their groups; the clips pose them through these.
struct PosedButton {
    // Both references come from the same object, so alpha and scale stay matched. A default-made
    // pair is empty, and Pose and PoseScale then do nothing.
    Ref<CanvasGroup> group;
    Ref<Transform> transform;
    PosedButton() = default;
    explicit PosedButton(CanvasGroup& g) : group(&g), transform(&g.transform()) {}
};

// Lets a pose be written in seconds while the clip is sampled by a fraction of its length. For the
// 1.2 second offer, a fraction of 0.75 becomes 0.9 seconds, the moment the decline starts to fade
// in.
AnimationClipPtr UiClip(const std::string& name, float length, std::function<void(float seconds)> pose) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    // The offers play once: a loop would start over and hide the decline again.
    clip->loop = false;
    // The animated object is ignored, because the pose carries its own references. That is how a
    // clip can move buttons that are not children of the object with the animator.
    clip->sample = [pose = std::move(pose), length](GameObject&, float t) { pose(t * length); };
    return clip;
}

// A PlayAnimator over an animator with the given clips, plus an idle state that keeps everything hidden.
Models::PlayAnimator& AddPlayAnimator(GameObject& object, const std::vector<AnimationClipPtr>& clips,
                                      const std::function<void()>& hideAll) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = object.name;
    // The pose ignores the time, so the one second length has no effect on the look. The function
    // is copied into the clip, since the caller's own copy ends with the build.
    controller->AddState(IdleStateName, UiClip(IdleStateName, 1.0f, [hideAll](float) { hideAll(); }));
    auto& animator = *object.AddComponent<Animator>();
    animator.runtimeAnimatorController = controller;
    auto& play = *object.AddComponent<Models::PlayAnimator>();
    // The state and the list entry take the same name from the clip, so a name played from the
    // list finds its state. The order given by the caller becomes the order of the list.
    for (const AnimationClipPtr& clip : clips) {
        controller->AddState(clip->name, clip);
        play.animationNames.push_back(clip->name);
    }
    play.animator = &animator;
    return play;
}

// A quiet text button for declining an offer.
Button& DeclineButton(const std::string& name, Transform& parent, glm::vec2 offset) {
    // The background stays open to raycasts, unlike the decorative panels, because it is the area
    // that takes the press. The caller still has to add the canvas group and the click handler.
    Image& background =
        Panel(name, parent, Centre, offset, {480.0f, 110.0f}, WithAlpha(Palette::Ink, 0.8f), 55, 6);
    auto& button = *background.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    Label("Text", background.transform(), StringTable::Get("common.no_thanks"), 50, Palette::White);
    return button;
}

// Returns the box and not the label, so switching that one object shows or hides the line while
// the pulse stays with the label inside it.
GameObject& LoadingText(Transform& parent) {
    RectTransform& box = Box("LoadingText", parent, Centre, {0.0f, LoadingY}, {700.0f, 64.0f});
    Text& text = Label("Text", box.transform(), StringTable::Both("common.loading", "  "), 42, Palette::White);
    // The tween moves the label's alpha between its starting value and 0.35, 0.6 seconds each way,
    // so one full pulse takes 1.2 seconds. It has no end of its own.
    Ref<Text> label = &text;
    Tweens::To(
        label, [label] { return label->color.a; }, [label](float a) { label->color.a = a; }, 0.35f, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    box.gameObject().SetActive(false);
    return box.gameObject();
}

// The card at the top of a result panel: a picture over its upper edge, the title, a line of Chinese.
void Banner(Transform& panel, const SpritePtr& picture, const std::string& title, const std::string& subtitle,
            Color accent) {
    // Children are placed against the card's edges, so its height of 300 matters to them. With box
    // centres at the offsets, the picture reaches 80 below the top edge and the title box starts
    // 90 below it, which leaves 10 between them.
    Image& card = Panel("Banner", panel, Centre, {0.0f, 600.0f}, {860.0f, 300.0f}, accent, 64, 16);
    card.raycastTarget = false;
    Picture("Picture", card.transform(), {0.5f, 1.0f}, {0.0f, 10.0f}, {180.0f, 180.0f}).sprite = picture;
    RectTransform& titleBox = Box("Title", card.transform(), Centre, {0.0f, -5.0f}, {820.0f, 130.0f});
    Label("Text", titleBox.transform(), title, 112, Palette::White);
    RectTransform& subtitleBox =
        Box("Subtitle", card.transform(), {0.5f, 0.0f}, {0.0f, 52.0f}, {820.0f, 70.0f});
    Label("Text", subtitleBox.transform(), subtitle, 54, WithAlpha(Palette::White, 0.92f));
}

// A small badge beside the count; it pops in and out by its scale.
Transform& Badge(const std::string& name, Transform& parent, glm::vec2 offset, glm::vec2 size, Color fill,
                 const std::string& text, int fontSize, Ref<Text>* label = nullptr) {
    Image& badge = Panel(name, parent, Centre, offset, size, fill, 48, 8);
    badge.raycastTarget = false;
    Text& words = Label("Text", badge.transform(), text, fontSize, Palette::White);
    // The label goes out only when the caller wants to change the words later; a badge with fixed
    // words leaves the pointer null.
    if (label) *label = &words;
    // Scale zero hides the badge while its object stays active, so showing it takes nothing more
    // than scaling it up.
    badge.transform().localScale = glm::vec3(0.0f);
    return badge.transform();
}

// Fills the count, bonus and revenge references in parts. Everything those references scale starts
// at zero, so the panel can appear before the count-up does.
void BuildCountUp(Transform& panel, LevelEndScreens::GemRewardParts& parts) {
    RectTransform& count = Box("InLevelGem", panel, Centre, {0.0f, 260.0f}, {600.0f, 200.0f});
    count.transform().localScale = glm::vec3(0.0f);
    // The pill fills the count's box, which is 200 high, so a corner radius of 100 makes its ends
    // fully round. Change the height and the radius together.
    Image& pill = *FullBox("Pill", count.transform()).gameObject().AddComponent<Image>();
    RoundedRectStyle style;
    style.radius = 100;
    style.outline = 12;
    style.fill = WithAlpha(Palette::Ink, 0.88f);
    style.outlineColor = Palette::White;
    pill.SetSlicedSprite(UiSprites::RoundedRect(style));
    pill.raycastTarget = false;
    Picture("GemIcon", count.transform(), {0.0f, 0.5f}, {110.0f, 4.0f}, {170.0f, 170.0f}).sprite =
        ProceduralArt::Gem();
    RectTransform& number = Box("Count", count.transform(), Centre, {70.0f, 0.0f}, {380.0f, 180.0f});
    parts.inLevelGemText = &Label("Text", number.transform(), "100", 132, Palette::White);
    parts.inLevelGemParent = &count.transform();

    // Both bonus badges have the same place and size and differ in colour. If the two were scaled
    // up together, the second, being the later child, would cover the first.
    parts.bonusParent1 = &Badge("Bonus1", panel, {300.0f, 385.0f}, {300.0f, 140.0f}, Palette::GemAccent,
                                StringTable::Format("result.gem_bonus", {"0"}), 46, &parts.bonusText1);
    parts.bonusParent2 = &Badge("Bonus2", panel, {300.0f, 385.0f}, {300.0f, 140.0f}, Palette::RevengeAccent,
                                StringTable::Format("result.gem_bonus", {"0"}), 46, &parts.bonusText2);
    // Mirrors the bonus badges on the left side of the count. Its words are fixed, so no label
    // reference is asked for.
    parts.revengeParent = &Badge("RevengeLabel", panel, {-300.0f, 385.0f}, {240.0f, 120.0f},
                                 Palette::RevengeAccent, StringTable::Both("result.revenge_bonus"), 40);
}

// Builds the bar with its arrow, the claim button, and the decline and continue buttons, then the
// two clips that switch between them. The whole subtree starts invisible through the main canvas
// group, on top of the buttons' own hidden state.
void BuildMultiplier(Transform& panel, LevelEndScreens::GemRewardParts& parts, Ui::LevelFinishUI& finish) {
    GameObject& screen = FullBox("TapTimingMultiplier", panel).gameObject();
    auto& multiplier = *screen.AddComponent<Ui::TapTimingMultiplier>();
    multiplier.mainCanvasGroup = &Group(screen, 0.0f, false);
    multiplier.arrowPeriod = LevelEndScreens::ArrowPeriod;
    // The click handlers capture this reference and test it on each press, so a press does nothing
    // once the reference is empty.
    Ref<Ui::TapTimingMultiplier> controller = &multiplier;

    GameObject& container = FullBox("Container", screen.transform()).gameObject();
    // This group covers the bar and the claim button. The loading line and the bottom buttons hang
    // on the screen object instead, so fading the container leaves them as they are.
    multiplier.containerCG = &Group(container);
    Image& bar = Panel("Bar", container.transform(), Centre, {0.0f, -20.0f}, {1000.0f, 176.0f},
                       WithAlpha(Palette::Ink, 0.92f), 64, 12);
    bar.raycastTarget = false;
    const int slotCount = static_cast<int>(std::size(LevelEndScreens::SlotMultipliers));
    for (int i = 0; i < slotCount; ++i) {
        const int factor = LevelEndScreens::SlotMultipliers[i];
        // For the slots 2, 3, 4, 3, 2 this gives the win colour to the middle one, the menu colour
        // to its neighbours and the lose colour to the ends.
        const Color fill = factor >= 4   ? Palette::WinAccent
                           : factor == 3 ? Palette::MenuAccent
                                         : Palette::LoseAccent;
        // Placed by local x, the axis the arrow moves on.
        Image& slot = Panel("Slot" + std::to_string(i), bar.transform(), Centre, {0.0f, 0.0f},
                            {LevelEndScreens::SlotSpacing - 12.0f, 130.0f}, fill, 40, 0);
        slot.raycastTarget = false;
        // Centres the row on the bar. With five slots and a spacing of 188 the positions are -376,
        // -188, 0, 188 and 376; the slots are 176 wide, which leaves 12 between them and a row of
        // 928 inside the 1000-wide bar.
        slot.transform().localPosition.x =
            (static_cast<float>(i) - (slotCount - 1) * 0.5f) * LevelEndScreens::SlotSpacing;
        auto& element = *slot.gameObject().AddComponent<Ui::MultiplierUIElement>();
        element.multiplier = factor;
        element.text = &Label("Text", slot.transform(), StringTable::Format("result.multiplier", {std::to_string(factor)}), 72, Palette::White);
        element.textHighlightColor = Palette::Ink;
        // The list runs in the order of the slots along the bar, from lowest x to highest.
        multiplier.multiplierUIElements.emplace_back(&element);
    }
    Image& arrow = Picture("Arrow", bar.transform(), Centre, {0.0f, 122.0f}, {96.0f, 96.0f});
    arrow.sprite = ProceduralArt::Pointer();
    // Starts the arrow over the first slot, at x -376. This has to follow the loop, because
    // front() needs a filled list. Arrow and slots share the bar as parent, so their local x
    // values can be compared directly.
    arrow.transform().localPosition.x = multiplier.multiplierUIElements.front()->transform().localPosition.x;
    multiplier.arrow = &arrow.transform();

    // The button's own label is left empty; the video icon, the amount and the gem are separate
    // children so that the amount can change alone.
    Button& claim = MakeButton("RewardedButton", container.transform(), Centre, {0.0f, MainButtonY},
                               {760.0f, 210.0f}, "", Palette::WinAccent, 90);
    Picture("VideoIcon", claim.transform(), {0.0f, 0.5f}, {110.0f, 0.0f}, {128.0f, 128.0f}).sprite =
        ProceduralArt::VideoBadge();
    RectTransform& amount = Box("Amount", claim.transform(), Centre, {0.0f, 0.0f}, {420.0f, 150.0f});
    multiplier.rewardedVideoButtonText = &Label("Text", amount.transform(), "", 100, Palette::White);
    Picture("GemIcon", claim.transform(), {1.0f, 0.5f}, {-105.0f, 2.0f}, {120.0f, 120.0f}).sprite =
        ProceduralArt::Gem();
    CanvasGroup& claimGroup = Group(claim.gameObject(), 0.0f, false);
    claim.onClick.AddListener([controller] {
        if (controller) controller->RewardedButtonClicked();
    });

    multiplier.tapTimingLoadingIndicator = &LoadingText(screen.transform());

    GameObject& buttons = FullBox("BottomButtons", screen.transform()).gameObject();
    Button& decline = DeclineButton("NoThanksButton", buttons.transform(), {0.0f, DeclineButtonY});
    CanvasGroup& declineGroup = Group(decline.gameObject(), 0.0f, false);
    decline.onClick.AddListener([controller] {
        if (controller) controller->NoThanksButtonClicked();
    });
    // Shares its place with the claim button. The offer clip therefore keeps it at alpha and scale
    // zero, and the second clip takes the claim's input away before this one opens.
    Button& next = MakeButton("ContinueButton", buttons.transform(), Centre, {0.0f, MainButtonY},
                              {660.0f, 200.0f}, StringTable::Get("result.continue"), Palette::WinAccent, 84);
    CanvasGroup& nextGroup = Group(next.gameObject(), 0.0f, false);
    next.onClick.AddListener([controller] {
        if (controller) controller->ContinueButtonClicked();
    });
    // The level-finish controller holds the same group that the clips below pose, so its alpha and
    // input flags can be written from both sides.
    finish.nextButtonCG = &nextGroup;

    // The claim button lives under the container, not under the object that gets the animator. The
    // clips reach it through these captured references.
    const PosedButton claimButton(claimGroup), declineButton(declineGroup), continueButton(nextGroup);
    auto hideAll = [claimButton, declineButton, continueButton] {
        for (const PosedButton& b : {claimButton, declineButton, continueButton}) {
            Pose(b.group.Get(), 0.0f);
            PoseScale(b.transform.Get(), 0.0f);
        }
    };
    // The claim pops up at once; the decline follows a moment later.
    AnimationClipPtr offer =
        UiClip(Ui::TapTimingMultiplier::rewardedButtonAnimName, DeclineDelay + DeclineFade,
               [claimButton, declineButton, continueButton](float s) {
                   // The claim counts as fully shown from the first sample, so it takes presses
                   // while it is still growing.
                   Pose(claimButton.group.Get(), 1.0f);
                   PoseScale(claimButton.transform.Get(), Pop(Segment(s, 0.0f, 0.35f)));
                   Pose(declineButton.group.Get(), Segment(s, DeclineDelay, DeclineFade));
                   // hideAll leaves the decline at scale zero, so its size must be restored here
                   // or the fade would show nothing.
                   PoseScale(declineButton.transform.Get(), 1.0f);
                   Pose(continueButton.group.Get(), 0.0f);
                   PoseScale(continueButton.transform.Get(), 0.0f);
               });
    // After a watched video only the continue button is left.
    AnimationClipPtr openContinue = UiClip(Ui::TapTimingMultiplier::rewardedButtonContinueAnimName, 0.35f,
                                           [claimButton, declineButton, continueButton](float s) {
                                               // Takes only the input away. Alpha and scale are not
                                               // written, so in this clip the claim keeps the look
                                               // the offer gave it.
                                               if (claimButton.group)
                                                   claimButton.group->interactable =
                                                       claimButton.group->blocksRaycasts = false;
                                               Pose(declineButton.group.Get(), 0.0f);
                                               const float shown = Segment(s, 0.0f, 0.35f);
                                               // The raw progress drives the alpha and the
                                               // overshooting curve drives the scale. Presses open
                                               // when the progress reaches 1, at 0.35 seconds.
                                               Pose(continueButton.group.Get(), shown);
                                               PoseScale(continueButton.transform.Get(), Pop(shown));
                                           });
    multiplier.rewardedButtonPlayAnimator = &AddPlayAnimator(buttons, {offer, openContinue}, hideAll);
    // Applies the hidden pose right away, so the first look does not depend on the animator having
    // sampled its idle state.
    hideAll();
    parts.tapTimingMultiplier = &multiplier;
}

void BuildCompletePanel(Transform& root, Ui::LevelFinishUI& finish, LevelEndScreens::GemRewardParts& parts) {
    GameObject& panel = FullBox("Complete", root).gameObject();
    finish.completeCG = &Group(panel, 0.0f, false);
    Banner(panel.transform(), ProceduralArt::Star(Palette::White), StringTable::Get("result.won"), StringTable::Secondary("result.won"), Palette::WinAccent);
    BuildCountUp(panel.transform(), parts);
    BuildMultiplier(panel.transform(), parts, finish);
}

// Builds two endings for a lost level in the same place: the plain try-again button and the
// revenge offer. The offer's group starts inactive, so only try-again is there until the group is
// switched on.
void BuildFailedPanel(Transform& root, Ui::LevelFinishUI& finish) {
    GameObject& panel = FullBox("Failed", root).gameObject();
    finish.failedCG = &Group(panel, 0.0f, false);
    Banner(panel.transform(), ProceduralArt::RivalPortrait(false), StringTable::Get("result.lost"), StringTable::Secondary("result.lost"), Palette::LoseAccent);
    Ref<Ui::LevelFinishUI> screen = &finish;

    Button& tryAgain = MakeButton("TryAgainButton", panel.transform(), Centre, {0.0f, MainButtonY},
                                  {680.0f, 200.0f}, StringTable::Get("result.try_again"), Palette::LoseAccent, 84);
    // Visible from the start but closed to presses; the controller gets the group so that it can
    // open the button.
    finish.tryAgainButtonCG = &Group(tryAgain.gameObject(), 1.0f, false);
    tryAgain.onClick.AddListener([screen] {
        if (screen) screen->TryAgainButtonClicked();
    });

    // The animator sits on the outer group and the buttons in the inner container. The two are
    // handed over separately, so the buttons can be switched off without touching the object that
    // plays the clip.
    GameObject& group = FullBox("RewardedButtonGroup", panel.transform()).gameObject();
    GameObject& container = FullBox("ButtonContainer", group.transform()).gameObject();
    Image& pitch = Panel("Pitch", container.transform(), Centre, {0.0f, -90.0f}, {820.0f, 150.0f},
                         WithAlpha(Palette::Ink, 0.8f), 48, 0);
    pitch.raycastTarget = false;
    Label("Text", pitch.transform(), StringTable::Both("result.rematch_pitch"), 48, Palette::White);
    CanvasGroup& pitchGroup = Group(pitch.gameObject(), 0.0f, false);

    Button& revenge = MakeButton("RevengeButton", container.transform(), Centre, {0.0f, MainButtonY},
                                 {760.0f, 220.0f}, "", Palette::RevengeAccent, 88);
    Picture("VideoIcon", revenge.transform(), {0.0f, 0.5f}, {115.0f, 0.0f}, {130.0f, 130.0f}).sprite =
        ProceduralArt::VideoBadge();
    // Shifted right to clear the icon. With box centres at the offsets, the icon ends 200 left of
    // the button's middle and the label box begins exactly there.
    RectTransform& revengeLabel = Box("Label", revenge.transform(), Centre, {60.0f, 0.0f}, {520.0f, 160.0f});
    Label("Text", revengeLabel.transform(), StringTable::Get("result.revenge"), 92, Palette::White);
    CanvasGroup& revengeGroup = Group(revenge.gameObject(), 0.0f, false);
    revenge.onClick.AddListener([screen] {
        if (screen) screen->RevengeButtonClicked();
    });
    Button& decline = DeclineButton("NoThanksButton", container.transform(), {0.0f, DeclineButtonY});
    CanvasGroup& declineGroup = Group(decline.gameObject(), 0.0f, false);
    decline.onClick.AddListener([screen] {
        if (screen) screen->NoThanksButtonClicked();
    });

    // The pitch is not a button, but the same pair lets hideAll treat it like one. Only its group
    // is posed; its scale stays untouched.
    const PosedButton revengeButton(revengeGroup), declineButton(declineGroup), pitchText(pitchGroup);
    auto hideAll = [revengeButton, declineButton, pitchText] {
        for (const PosedButton& b : {revengeButton, declineButton, pitchText}) Pose(b.group.Get(), 0.0f);
        PoseScale(revengeButton.transform.Get(), 0.0f);
    };
    AnimationClipPtr offer = UiClip(
        RevengeOfferAnimName, DeclineDelay + DeclineFade, [revengeButton, declineButton, pitchText](float s) {
            Pose(pitchText.group.Get(), Segment(s, 0.0f, 0.3f));
            Pose(revengeButton.group.Get(), 1.0f);
            // Stays at scale zero for the first 0.1 seconds, so the pitch begins to show before
            // the button, and reaches full size at 0.45.
            PoseScale(revengeButton.transform.Get(), Pop(Segment(s, 0.1f, 0.35f)));
            Pose(declineButton.group.Get(), Segment(s, DeclineDelay, DeclineFade));
        });
    finish.rewardedButtonGroup = &AddPlayAnimator(group, {offer}, hideAll);
    finish.buttonContainer = &container;
    hideAll();
    // Comes after the hidden pose is set, so that when the group is switched on its contents start
    // out invisible.
    group.SetActive(false);

    // A child of the panel, not of the offer group, so it can show while that group is inactive.
    finish.animatedLoadingText = &LoadingText(panel.transform());
}

}  // namespace

// Fills gemParts as an output: the two count-up and multiplier builders set their fields through
// the won panel, and the flight layer is added at the end. The caller passes the same struct on to
// BuildGemCounter.
Ui::LevelFinishUI& LevelEndScreens::BuildLevelFinish(Transform& canvas, GemRewardParts& gemParts) {
    // The controller stays active; its "Screen" child is the part that shows and hides.
    RectTransform& holder = FullBox("LevelFinishUI", canvas);
    auto& finish = *holder.gameObject().AddComponent<Ui::LevelFinishUI>();
    GameObject& root = FullBox("Screen", holder.transform()).gameObject();
    finish.parent = &root;
    Image& dim = *FullBox("Dim", root.transform()).gameObject().AddComponent<Image>();
    dim.gameObject().AddComponent<ScreenFill>();
    dim.color = WithAlpha(Palette::Ink, 0.6f);

    BuildCompletePanel(root.transform(), finish, gemParts);
    BuildFailedPanel(root.transform(), finish);
    // Last, so the flying gems pass over both panels.
    gemParts.gemParent = &FullBox("Gems", root.transform()).transform();
    // Switched off after the tree is complete. The controller sits on the holder above, so it
    // stays active and can switch this root on again.
    root.SetActive(false);
    return finish;
}

// Describes a gem as a build function, which sets up the root object it is given. Nothing is
// created in the scene by this call itself.
Template LevelEndScreens::GemTemplate() {
    return Template{"Gem", [](GameObject& root) {
                        RectTransform& rect = RectTransform::Require(root);
                        rect.sizeDelta = glm::vec2(92.0f);
                        auto& image = *root.AddComponent<Image>();
                        image.sprite = ProceduralArt::Gem();
                        image.preserveAspect = true;
                        image.raycastTarget = false;
                        // The picture starts off, so a new gem is not seen at its spawn point
                        // until its image is enabled.
                        image.SetEnabled(false);
                        root.AddComponent<Ui::Gem>()->image = &image;
                    }};
}

// Copies the references as they are at this moment. Called before BuildLevelFinish, it would store
// empty ones, and filling the struct later would not reach the controller.
Ui::GemContoller& LevelEndScreens::BuildGemCounter(Transform& menu, const GemRewardParts& gemParts) {
    Image& counter = Panel("GemCounter", menu, {1.0f, 1.0f}, {-190.0f, -80.0f}, {320.0f, 104.0f},
                           WithAlpha(Palette::Ink, 0.85f), 52, 8);
    counter.raycastTarget = false;
    auto& gems = *counter.gameObject().AddComponent<Ui::GemContoller>();
    gems.counterGroup = &Group(counter.gameObject(), 1.0f, false);
    Image& gemIcon = Picture("GemIcon", counter.transform(), {0.0f, 0.5f}, {62.0f, 4.0f}, {96.0f, 96.0f});
    gemIcon.sprite = ProceduralArt::Gem();
    RectTransform& gemBox =
        Box("GemText", counter.transform(), {1.0f, 0.5f}, {-105.0f, 0.0f}, {180.0f, 90.0f});
    // Right-aligned, so a longer number grows to the left, towards the icon, and its last digit
    // stays in place.
    gems.gemText = &Label("Text", gemBox.transform(), "0", 54, Palette::White, true, TextAnchor::MiddleRight);

    gems.gemPrefab = GemTemplate();
    gems.gemParent = gemParts.gemParent;
    gems.inLevelGemParent = gemParts.inLevelGemParent;
    gems.inLevelGemText = gemParts.inLevelGemText;
    gems.bonusParent1 = gemParts.bonusParent1;
    gems.bonusParent2 = gemParts.bonusParent2;
    gems.revengeParent = gemParts.revengeParent;
    gems.bonusText1 = gemParts.bonusText1;
    gems.bonusText2 = gemParts.bonusText2;
    // The count's transform serves twice, as the part to show and as the start of the gems'
    // flight. The end is the icon, not the whole counter, so the flight aims at the small gem
    // picture.
    gems.gemAnimStartTr = gemParts.inLevelGemParent;
    gems.gemAnimEndTR = &gemIcon.transform();
    gems.tapTimingMultiplier = gemParts.tapTimingMultiplier;
    return gems;
}

}  // namespace Core::Content
