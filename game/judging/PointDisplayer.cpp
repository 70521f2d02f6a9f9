/*
 * Runs the two score counters of the podium: opens them over the models, counts points up and
 * closes them again. OpenDisplayers fetches the models and names and starts the placement; from
 * then on Update puts each counter over its head, and LateUpdate turns it to the camera and pulls
 * it into view. Both counters share one count-up tween, so adding points to one has to leave the
 * other on its final figure. The totals change at once, ahead of the digits on screen.
 */
#include "game/judging/PointDisplayer.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "game/data/DataManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/ScreenClamp.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace Core::Managers {

namespace {

// A settled total of zero reads as a dash; CountUp writes plain numbers, so a running count can
// still show 0.
std::string TotalText(int total) {
    return total == 0 ? "-" : std::to_string(total);
}

void SetText(const Engine::Ref<Engine::TextMesh>& text, const std::string& value) {
    if (Engine::TextMesh* t = text.Get()) t->text = value;
}

// A counter under a parent scaled to nothing cannot be placed in world space; it is invisible then anyway.
void PlaceOverHead(const Engine::Ref<Engine::Transform>& counter, const Engine::Ref<Models::Outfit>& model,
                   Engine::ParentSpace& space) {
    Engine::Transform* c = counter.Get();
    Models::Outfit* m = model.Get();
    if (!c || !m) return;
    // The test is on the counter's parent, not on its own scale: a uniform parent scale of 0.01
    // gives a product of 1e-6 and passes, while 0.0001 gives 1e-12 and the counter stays where it
    // was.
    if (const Engine::Transform* parent = c->parent()) {
        const glm::vec3 s = parent->lossyScale();
        if (std::abs(s.x * s.y * s.z) < 1e-9f) return;
    }
    const Engine::Transform* head = m->headTransform ? m->headTransform.Get() : &m->transform();
    space.SetPosition(*c, head->position() + glm::vec3(0.0f, PointDisplayer::HeadOffset, 0.0f));
}

}  // namespace

void PointDisplayer::OpenDisplayers() {
    if (const LevelManager* levels = LevelManager::Instance())
        if (const PlayerController* runway = levels->playerController.Get()) {
            // A model the runway lacks leaves the earlier reference in place.
            if (runway->aiCharacter) aiCharacter = runway->aiCharacter;
            if (runway->myCharacter) myCharacter = runway->myCharacter;
        }
    if (Models::Outfit* ai = aiCharacter.Get())
        if (const auto* personality = ai->gameObject().GetComponentInChildren<Models::Personality>(true))
            if (personality->nameText) SetText(aiNameText, personality->nameText->text);
    const DataManager* data = DataManager::Instance();
    const std::string firstName = data ? data->GetFirstName() : std::string();
    SetText(myNameText, firstName.empty() ? " " : firstName);
    doUpdate = true;
    for (const Engine::Ref<Engine::Transform>& parent : {aiPointParent, myPointParent})
        if (Engine::Transform* p = parent.Get()) Engine::Tweens::Scale(*p, OpenScale, OpenDuration);
}

// The running tween may belong to the player's counter, so it is killed first and the last line
// writes that counter's true total in case it stopped midway. With a total of 10, adding 5 counts
// from 10 to 15.
void PointDisplayer::AddAiPoint(int point) {
    tween.Kill();
    CountUp(aiPointText, aiTotalPoint, aiTotalPoint + point);
    aiTotalPoint += point;
    SetText(myPointText, TotalText(myTotalPoint));
}

void PointDisplayer::AddMyPoint(int point) {
    // The count-up is shared: settle the AI's counter on its total before this one takes the tween over.
    SetText(aiPointText, TotalText(aiTotalPoint));
    tween.Kill();
    CountUp(myPointText, myTotalPoint, myTotalPoint + point);
    myTotalPoint += point;
}

void PointDisplayer::CountUp(Engine::Ref<Engine::TextMesh> text, int from, int to) {
    if (!text) return;
    tween = Engine::Tweens::To(
        text, [from] { return from; }, [text](int value) { SetText(text, std::to_string(value)); }, to,
        CountDuration);
}

void PointDisplayer::CloseAiPointParent() {
    if (Engine::Transform* p = aiPointParent.Get()) Engine::Tweens::Scale(*p, 0.0f, CloseDuration);
}

void PointDisplayer::CloseMyPointParent() {
    if (Engine::Transform* p = myPointParent.Get()) Engine::Tweens::Scale(*p, 0.0f, CloseDuration);
}

void PointDisplayer::Update() {
    if (!doUpdate) return;
    PlaceOverHead(aiPointParent, aiCharacter, aiSpace);
    PlaceOverHead(myPointParent, myCharacter, mySpace);
}

void PointDisplayer::LateUpdate() {
    if (!doUpdate) return;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const glm::quat facing = camera->transform().rotation();
    std::optional<ScreenClamp::View> view;  // taken once for both counters, and only when one is there
    for (auto [parent, space] : {std::pair{&aiPointParent, &aiSpace}, std::pair{&myPointParent, &mySpace}})
        if (Engine::Transform* p = parent->Get()) {
            if (!view) view.emplace(*camera);
            // Over the head as placed this frame, or as near as the screen's edge allows.
            space->SetPosition(*p, ScreenClamp::KeepInView(*view, space->Position(*p), CounterHalfSize));
            // Taking the camera's own rotation keeps the badge parallel to the screen, which the
            // half size given to KeepInView relies on.
            space->SetRotation(*p, facing);
        }
}

}  // namespace Core::Managers
