/*
 * Builds podiums from the normal and the long template and checks the marks, entry trigger, jury
 * and emojis that come with them, then how the judges sit in a camera's view. The first two tests
 * read only the freshly built hierarchy and never advance a frame. The last one hangs the jury
 * under a camera and steps the driver, because the raised and lowered cards exist only once the
 * animators have played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/content/stage/PodiumKit.h"
#include "game/judging/JudgeAnimatorController.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Jury.h"
#include "game/judging/Podium.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Content::PodiumKit;
using Core::Models::Podium;
namespace L = Core::Content::PodiumLayout;

class PodiumKitTest : public GameTesting::GameTest {
protected:
    // The template must carry Podium on its root, since the result is dereferenced unchecked. The
    // object stays in the world until someone destroys it.
    static Podium& Build(const Engine::Template& kit) {
        return *Engine::Instantiate(kit)->GetComponent<Podium>();
    }
    // Finds the trigger by its tag, not by name or place in the hierarchy. Null means no box has
    // the tag, so assert on it before reading the zone.
    static const Engine::BoxCollider* EntryZone(const Podium& podium) {
        for (auto* box : podium.gameObject().GetComponentsInChildren<Engine::BoxCollider>(true))
            if (box->gameObject().CompareTag("podiumStart")) return box;
        return nullptr;
    }
};

// The shots' forward vectors have unit length, so a z below -0.8 keeps each of them within about
// 37 degrees of straight down -z.
TEST_F(PodiumKitTest, BothPodiumsCarryEveryMarkAndADeepEntryZoneTheLongOneFurtherOut) {
    for (const bool isLong : {false, true}) {
        Podium& podium = Build(isLong ? PodiumKit::LongPodiumTemplate() : PodiumKit::PodiumTemplate());
        SCOPED_TRACE(isLong ? "long" : "normal");
        // The list holds the fields' addresses, so *mark is the field itself and the check is that
        // it has been set.
        for (const auto* mark :
             {&podium.myPlayerTPodTR, &podium.aiPlayerTPodTR, &podium.startCamTR, &podium.aiCharPoseCamTR,
              &podium.myCharPoseCamTR, &podium.battleCamTR, &podium.gemCounterCamTR, &podium.juryHideTR,
              &podium.juryAiCharTR, &podium.juryMyCharTR})
            EXPECT_TRUE(*mark);
        ASSERT_TRUE(podium.juriesController);

        const Engine::BoxCollider* zone = EntryZone(podium);
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger);
        EXPECT_GE(zone->size.z, 0.6f) << "a long frame step must not skip it";
        const float entry = zone->transform().position().z;
        // The zone sits half its depth past the start of the approach, which is z = 0 on the
        // normal podium and LongApproach on the long one.
        EXPECT_NEAR(entry, (isLong ? L::LongApproach : 0.0f) + L::EntryDepth * 0.5f, 1e-4f);
        // The models stand beyond the entry, the player's on +x so the two face each other turning -75/+75.
        EXPECT_GT(podium.myPlayerTPodTR->position().z, entry + 1.0f);
        EXPECT_GT(podium.myPlayerTPodTR->position().x, 0.0f);
        EXPECT_LT(podium.aiPlayerTPodTR->position().x, 0.0f);
        // Every pose and battle shot looks back at the models from the front.
        for (const auto* cam :
             {&podium.aiCharPoseCamTR, &podium.myCharPoseCamTR, &podium.battleCamTR, &podium.gemCounterCamTR})
            EXPECT_LT((*cam)->forward().z, -0.8f);
        // Removed at once because no frame runs between the two passes; otherwise the long podium
        // would be built beside the normal one.
        Engine::DestroyImmediate(&podium.gameObject());
    }
}

TEST_F(PodiumKitTest, TheJuryHasThreeJudgesAndEighteenDistinctEmojisWithBubbleAndFace) {
    Podium& podium = Build(PodiumKit::PodiumTemplate());
    Core::Managers::JuriesController& jury = *podium.juriesController;
    ASSERT_EQ(jury.juries.size(), 3u);
    for (const auto& judge : jury.juries) {
        ASSERT_TRUE(judge);
        EXPECT_TRUE(judge->pointText);
        ASSERT_TRUE(judge->playAnimator);
        for (const char* state : {"GivePoint", "HidePoint", "Humanoid_Point"}) {
            // Each name has to stand both in the judge's list and as a state on the controller's
            // layer 0; a listed name alone would have nothing to play.
            EXPECT_NE(std::find(judge->playAnimator->animationNames.begin(),
                                judge->playAnimator->animationNames.end(), state),
                      judge->playAnimator->animationNames.end());
            EXPECT_NE(judge->GetComponent<Engine::Animator>()->runtimeAnimatorController->FindState(0, state),
                      nullptr);
        }
    }
    ASSERT_TRUE(jury.perfectFace && jury.nullFace);
    EXPECT_NE(jury.perfectFace, jury.nullFace);
    // An object used for two emojis collapses to one entry here, so the final count of 18 also
    // rules out sharing.
    std::set<Engine::Transform*> distinct;
    for (Engine::Transform* emoji : jury.AllEmojis()) {
        ASSERT_NE(emoji, nullptr);
        distinct.insert(emoji);
        // activeSelf is the emoji's own flag, so an inactive parent would not be enough to pass.
        EXPECT_FALSE(emoji->gameObject().activeSelf());
        ASSERT_GE(emoji->childCount(), 1);
        // The path is emoji, bubble, a middle object, then the face, each the first child of the
        // one before. The childCount asserts guard every GetChild(0).
        Engine::Transform& bubble = *emoji->GetChild(0);
        EXPECT_NE(bubble.gameObject().GetComponent<Engine::SpriteRenderer>(), nullptr);
        ASSERT_GE(bubble.childCount(), 1);
        ASSERT_GE(bubble.GetChild(0)->childCount(), 1);
        EXPECT_NE(bubble.GetChild(0)->GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>(),
                  nullptr);
    }
    EXPECT_EQ(distinct.size(), 18u);
    for (const auto& confetti : podium.confetties) EXPECT_FALSE(confetti->activeSelf());
}

// Hung under the camera as the podium sequence does, the judges read along the bottom of the view; a
// raised card shows over its judge's head and a lowered one drops behind the desk.
TEST_F(PodiumKitTest, UnderTheCameraTheJudgesLineTheBottomOfTheViewAndHideTheirCardsBehindTheDesk) {
    Podium& podium = Build(PodiumKit::PodiumTemplate());
    Engine::GameObject& cameraObject = *Engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    // The AI's pose shot, where the jury first shows.
    cameraObject.transform().SetPosition(podium.aiCharPoseCamTR->position() + glm::vec3(-1.0f, 0.0f, 1.0f));
    cameraObject.transform().SetRotation(podium.aiCharPoseCamTR->rotation());
    auto& camera = *cameraObject.AddComponent<Engine::Camera>();
    // The viewport limits below belong to this angle: a wider one would draw the judges towards
    // the middle of the view.
    camera.fieldOfView = 58.0f;
    Engine::Transform& jury = podium.juriesController->transform();
    jury.SetParent(&cameraObject.transform(), false);
    // Position and angles are local to the camera, so the jury keeps its place in the view
    // whichever shot the camera takes.
    jury.localPosition = L::JuryCameraOffset;
    jury.SetLocalEulerAngles(L::JuryCameraEuler);
    driver.Frame();

    // Viewport x and y run from 0 to 1 starting at the bottom left, and z is the distance in front
    // of the camera.
    const auto view = [&camera](const Engine::Transform& t) {
        return camera.WorldToViewportPoint(t.position());
    };
    const Engine::Transform& deskTop = *jury.Find("Panel/DeskTop");
    for (const auto& judge : podium.juriesController->juries) {
        judge->gameObject().SetActive(true);
        judge->PlayAnimation("GivePoint");
    }
    // PlayAnimation only starts the motion, so the cards are measured after it has had time to
    // play.
    driver.Advance(0.6f);
    for (const auto& judge : podium.juriesController->juries) {
        const glm::vec3 head = view(*judge->transform().Find("HeadPivot/Head"));
        const glm::vec3 card = view(judge->pointText->transform());
        SCOPED_TRACE(judge->gameObject().name);
        // Without this, a head too close to the camera or behind it could still have x and y
        // within the limits.
        EXPECT_GT(head.z, camera.nearClipPlane);
        EXPECT_GT(head.x, 0.08f);
        EXPECT_LT(head.x, 0.92f);
        EXPECT_GT(head.y, 0.1f);
        EXPECT_LT(head.y, 0.35f);
        // For a head at 0.3 the card must land between 0.35 and 0.5, above the head but still in
        // the lower half of the view.
        EXPECT_GT(card.y, head.y + 0.05f) << "the raised card is over the head";
        EXPECT_LT(card.y, 0.5f);
        EXPECT_GT(card.x, 0.05f);
        EXPECT_LT(card.x, 0.95f);
    }
    for (const auto& judge : podium.juriesController->juries) judge->PlayAnimation("HidePoint");
    driver.Advance(0.6f);
    for (const auto& judge : podium.juriesController->juries) {
        // HidePoint has to end and hand over to Idle within the 0.6 seconds.
        EXPECT_TRUE(judge->GetComponent<Engine::Animator>()->IsInState("Idle"));
        // Only height on the screen is compared, not depth.
        EXPECT_LT(view(judge->pointText->transform()).y, view(deskTop).y) << judge->gameObject().name;
    }
}

}  // namespace
