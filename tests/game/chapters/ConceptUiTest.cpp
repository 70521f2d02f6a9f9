/*
 * Checks the card that announces a concept: its text, its background, its timeline and the
 * pictures painted for it. Most tests run a bare card on a plain driver and step it frame by frame
 * to set instants, comparing scale, alpha and anchors. A card is first given its content by
 * Initialize, which also hides it, then shown by MoveToCenter and later hidden by FadeOut. The art
 * test inspects the pixels of the backgrounds, and the last test follows the same path through the
 * running game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "game/chapters/ConceptUi.h"
#include "game/chapters/ConceptUiArt.h"
#include "game/data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/GameTesting.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Ui::ConceptUi;

// Gives a sprite with a name and no texture, enough for tests that compare sprites by pointer.
Engine::SpritePtr NamedSprite(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// A bare card on a plain driver: the component, its group and rect, a background and the concept's text.
class ConceptUiTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::RectTransform& rect = Engine::RectTransform::Create("ConceptUi", nullptr);
        card = rect.gameObject().AddComponent<ConceptUi>();
        card->containerRt = &rect;
        card->containerCanvasGroup = rect.gameObject().AddComponent<Engine::CanvasGroup>();
        Engine::RectTransform& background = Engine::RectTransform::Create("Card", &rect.transform());
        card->backgroundImage = background.gameObject().AddComponent<Engine::Image>();
        Engine::RectTransform& name = Engine::RectTransform::Create("ConceptText", &background.transform());
        card->conceptText = name.gameObject().AddComponent<Engine::Text>();
        // Somewhere the showing must move it away from.
        rect.SetAnchors(glm::vec2(0.2f, 0.3f), glm::vec2(0.4f, 0.3f));
        // With the uneven anchors above, this offset makes the later position checks fail unless
        // the showing resets anchors and offset alike.
        rect.anchoredPosition.y = 55.0f;
        driver.Frame();
    }

    // Frames since the showing started, so checks land on the timeline's instants.
    void AdvanceTo(float seconds) {
        // Counts at 60 frames a second and rounds to the nearest frame: 0.28 s is 16.8, so 17
        // frames. Times are absolute within a test, and a time already reached runs no frame. The
        // frame in SetUp is not counted.
        const int target = static_cast<int>(std::lround(seconds * 60.0f));
        for (; frames < target; ++frames) driver.Frame();
    }
    float Scale() const { return card->transform().localScale.x; }
    float Alpha() const { return card->containerCanvasGroup->alpha; }
    glm::vec2 AnchorMin() const { return card->containerRt->anchorMin; }
    glm::vec2 AnchorMax() const { return card->containerRt->anchorMax; }
    // Both anchors must meet in one point at mid-width with no vertical offset left, so y alone
    // tells where the card sits as a share of its parent's height.
    void ExpectAnchoredAt(float y, const char* when) const {
        EXPECT_NEAR(AnchorMin().x, 0.5f, 1e-4f) << when;
        EXPECT_NEAR(AnchorMin().y, y, 1e-4f) << when;
        EXPECT_NEAR(AnchorMax().x, 0.5f, 1e-4f) << when;
        EXPECT_NEAR(AnchorMax().y, y, 1e-4f) << when;
        EXPECT_NEAR(card->containerRt->anchoredPosition.y, 0.0f, 1e-3f) << when;
    }

    Engine::Ref<ConceptUi> card;
    int frames = 0;
};

TEST_F(ConceptUiTest, InitializeShowsTheNameInCapitalsAndHidesTheCard) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Covers mixed case, lower case, a script without capitals, which must come through unchanged,
    // and a leading digit.
    const Case cases[] = {{"Night Club", "NIGHT CLUB"},
                          {"pyjama party", "PYJAMA PARTY"},
                          {"夜总会", "夜总会"},
                          {"80s Disco", "80S DISCO"}};
    for (const Case& c : cases) {
        // Made fully visible before each case, so the hidden state checked below can come only
        // from Initialize and not from the case before.
        card->transform().localScale = glm::vec3(1.0f);
        card->containerCanvasGroup->alpha = 1.0f;
        card->Initialize(c.name, ConceptType::Gala);
        EXPECT_EQ(card->conceptText->text, c.shown) << c.name;
        EXPECT_EQ(card->transform().localScale, glm::vec3(ConceptUi::HiddenScale)) << c.name;
        EXPECT_EQ(Alpha(), 0.0f) << c.name;
    }
}

TEST_F(ConceptUiTest, BackgroundIsTheLastMatchingSetAndStaysWithoutOne) {
    const Engine::SpritePtr first = NamedSprite("first"), gala = NamedSprite("gala"),
                            last = NamedSprite("last");
    // Beach is listed twice on purpose: a search that stopped at the first match would give the
    // wrong sprite.
    card->backgroundSets = {
        {ConceptType::Beach, first}, {ConceptType::Gala, gala}, {ConceptType::Beach, last}};
    struct Case {
        ConceptType type;
        Engine::SpritePtr expected;
    };
    // The order matters, because a type without a set keeps the picture of the case before: Winter
    // keeps gala, and NightClub keeps last after the second Beach.
    const Case cases[] = {{ConceptType::Beach, last},
                          {ConceptType::Gala, gala},
                          {ConceptType::Winter, gala},
                          {ConceptType::Beach, last},
                          {ConceptType::NightClub, last}};
    for (const Case& c : cases) {
        card->Initialize("x", c.type);
        EXPECT_EQ(card->backgroundImage->sprite, c.expected) << ToString(c.type);
    }
}

TEST_F(ConceptUiTest, AnimatedShowingPopsInTheCentreSettlesAndSlidesToTheTopAfterTwoSeconds) {
    card->Initialize("Beach", ConceptType::Beach);
    card->MoveToCenter(true);
    // Checked before any frame has run, so the move to the centre must happen inside the call.
    ExpectAnchoredAt(0.5f, "at once");

    // Near the peak of the pop, where the card is larger than its resting size; by 0.5 s it must
    // be back at 1.
    AdvanceTo(0.28f);
    EXPECT_NEAR(Scale(), ConceptUi::PopScale, 0.02f);
    AdvanceTo(0.5f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);

    // It rests in the centre until the slide starts at 2.4 s, then sits at 91 % of the height.
    AdvanceTo(2.35f);
    ExpectAnchoredAt(0.5f, "before the slide");
    // Halfway through the slide, which runs from 2.4 s to 2.8 s. Having left the centre is enough
    // here, so the easing curve can change without breaking the test.
    AdvanceTo(2.6f);
    EXPECT_NE(AnchorMin().y, 0.5f);
    AdvanceTo(2.85f);
    ExpectAnchoredAt(ConceptUi::TopAnchorY, "after the slide");
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);

    card->FadeOut(true);
    // Nine frames into the fade the card must be partly transparent, which tells a real fade from
    // a jump; ten frames later it must be gone.
    AdvanceTo(2.85f + 0.15f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    AdvanceTo(2.85f + 0.32f);
    EXPECT_EQ(Alpha(), 0.0f);
    ExpectAnchoredAt(ConceptUi::TopAnchorY, "faded out in place");
}

TEST_F(ConceptUiTest, ShowingWithoutAnimationIsFullAtOnceAndJumpsToTheTopTwoSecondsLater) {
    card->Initialize("Winter", ConceptType::Winter);
    card->MoveToCenter(false);
    // Two frames are allowed for the card to become full, far fewer than the animated pop takes.
    AdvanceTo(2.0f / 60.0f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    AdvanceTo(1.95f);
    ExpectAnchoredAt(0.5f, "before two seconds");
    AdvanceTo(2.1f);
    ExpectAnchoredAt(ConceptUi::TopAnchorY, "after two seconds");

    card->FadeOut(false);
    AdvanceTo(2.15f);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(ConceptUiTest, ShowingAgainBeforeTheSlideRestartsTheWholeTimeline) {
    card->Initialize("Date", ConceptType::Date);
    card->MoveToCenter(true);
    // Interrupts the first showing while it rests, 0.2 s before its slide was due.
    AdvanceTo(2.2f);
    card->Initialize("Gala", ConceptType::Gala);
    EXPECT_EQ(Alpha(), 0.0f);
    card->MoveToCenter(true);
    // The first showing's slide would have run from 2.4 s to 2.8 s.
    AdvanceTo(2.5f);
    ExpectAnchoredAt(0.5f, "second showing, while the first would slide");
    // Times of the second showing are offset by 2.2 s, so its slide is expected from 4.6 s to 5.0
    // s.
    AdvanceTo(2.2f + 2.35f);
    ExpectAnchoredAt(0.5f, "second showing, resting");
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    AdvanceTo(2.2f + 2.85f);
    ExpectAnchoredAt(ConceptUi::TopAnchorY, "second showing, at the top");
}

TEST_F(ConceptUiTest, FadingOutWhileItPopsKeepsItHiddenAndInTheCentre) {
    card->Initialize("Sport", ConceptType::Sport);
    card->MoveToCenter(true);
    // The fade-in is still running here, so the fade-out has to stop it as well as the slide that
    // would follow it.
    AdvanceTo(0.2f);
    card->FadeOut(true);
    // Well past 2.8 s, when an uninterrupted showing would have reached the top.
    AdvanceTo(3.5f);
    EXPECT_EQ(Alpha(), 0.0f);
    ExpectAnchoredAt(0.5f, "no slide after an interrupted fade-in");
}

// Every concept has its own picture: the card's size, a white rim, clear rounded corners and a coloured
// middle.
TEST(ConceptUiArtTest, EveryConceptHasItsOwnRoundedOutlinedBackground) {
    // Holds texture addresses, to catch two concepts sharing one texture; the set of bytes below
    // catches separate textures with the same picture.
    std::set<const Engine::Texture*> textures;
    std::set<std::string> pixels;  // the pixel bytes, to tell the pictures apart
    for (const Core::Models::ConceptSpriteSet& set : Core::Ui::ConceptUiArt::BackgroundSets()) {
        const std::string name(ToString(set.conceptType));
        ASSERT_TRUE(set.sprite && set.sprite->texture) << name;
        EXPECT_EQ(set.sprite, Core::Ui::ConceptUiArt::Background(set.conceptType)) << name;
        Engine::Texture& texture = *set.sprite->texture;
        ASSERT_EQ(texture.width, Core::Ui::ConceptUiArt::Width) << name;
        ASSERT_EQ(texture.height, Core::Ui::ConceptUiArt::Height) << name;
        EXPECT_FALSE(texture.readable) << name << ": only drawn";
        ASSERT_TRUE(texture.LoadPixels()) << name << ": painted when first wanted";
        // Points to the first of the four bytes of a pixel, stored row by row: red, green, blue,
        // then alpha. At a width of 100, pixel (1, 1) would start at byte 404.
        const auto at = [&texture](int x, int y) {
            return &texture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(texture.width) +
                                  static_cast<size_t>(x)) *
                                 4];
        };
        EXPECT_EQ(at(1, 1)[3], 0) << name << ": corner";
        const uint8_t* rim = at(texture.width / 2, 4);
        // A byte is at most 255, so the sum reaches 1020 only if the pixel is pure white and fully
        // opaque.
        EXPECT_EQ(rim[0] + rim[1] + rim[2] + rim[3], 4 * 255) << name << ": rim";
        const uint8_t* middle = at(texture.width / 3, texture.height / 2);
        EXPECT_EQ(middle[3], 255) << name;
        // One channel below 200 is enough to keep the middle away from white.
        EXPECT_LT(std::min({middle[0], middle[1], middle[2]}), 200) << name << ": white text needs a colour";
        textures.insert(&texture);
        pixels.insert(std::string(texture.rgba.begin(), texture.rgba.end()));
    }
    // Repeats collapse in a set, so a size equal to the number of concepts proves that none share
    // a texture or a picture.
    EXPECT_EQ(textures.size(), AllConceptTypes.size());
    EXPECT_EQ(pixels.size(), AllConceptTypes.size());
}

class ConceptUiInGameTest : public FlowTesting::GameSceneTest {};

TEST_F(ConceptUiInGameTest, ShowConceptAnnouncesTheCurrentConceptOnItsBackground) {
    StartGame();
    // Keeps the runway still during the roughly six seconds that the two announcements take.
    Runway()->speed = glm::vec3(0.0f);
    ConceptUi& card = *Canvases()->conceptUi;
    EXPECT_EQ(card.containerCanvasGroup->alpha, 0.0f);  // hidden on the menu
    // The second round begins with the card already at the top, so it also checks that a new
    // announcement returns to the centre.
    for (ConceptType type : {ConceptType::Beach, ConceptType::Winter}) {
        Core::Managers::DataManager::SetCurrentConceptType(type);
        Game()->ShowConcept();
        EXPECT_EQ(card.conceptText->text, Core::Managers::DataManager::GetConceptTypeAsString(type));
        EXPECT_EQ(card.backgroundImage->sprite, Core::Ui::ConceptUiArt::Background(type));
        // Past the pop but before the slide; the next step of 2.5 s lands at 3 s, after the slide
        // has ended.
        driver.Advance(0.5f);
        EXPECT_NEAR(card.containerCanvasGroup->alpha, 1.0f, 1e-4f);
        EXPECT_EQ(card.containerRt->anchorMin, glm::vec2(0.5f));
        driver.Advance(2.5f);
        EXPECT_NEAR(card.containerRt->anchorMin.y, ConceptUi::TopAnchorY, 1e-4f);
    }
}

}  // namespace
