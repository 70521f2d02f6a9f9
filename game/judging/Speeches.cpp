/*
 * Chooses and shows the taunt and the reply spoken before a revenge round. The shown revenge count
 * picks one taunt and one group of replies, wrapping round when the lists run out. Show pops the
 * bubble up and starts a routine that types the text; Hide detaches the bubble, fades it and
 * destroys it, after which Show finds no root and only logs an error. GetSpeechesToShow must run
 * before ShowMySpeech, whose index points into the list it stores.
 */
#include "game/judging/Speeches.h"

#include "game/data/DataManager.h"
#include "game/runway/Personality.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Utf8.h"

namespace Core::Models {

namespace {

int RevengeCount() {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    return data ? data->GetShownRevengeRoundCount() : 0;
}

// A stored count is never negative, but a wrapped modulo keeps a damaged one inside the list.
int Wrap(int value, int count) {
    // The count must not be zero. With three entries, -1 gives (-1 + 3) % 3 = 2.
    return ((value % count) + count) % count;
}

// The tween outlives this call, so it holds its own reference and checks it at each step in case
// the target has been destroyed.
template <typename T>
void FadeOut(const Engine::Ref<T>& target, float duration) {
    if (!target) return;
    Engine::Tweens::To(
        target, [target] { return target ? target->color.a : 0.0f; },
        [target](float a) {
            if (target) target->color.a = a;
        },
        0.0f, duration);
}

}  // namespace

std::vector<std::string> Speeches::RepliesFor(const std::vector<std::string>& replies, int revengeCount) {
    const int groups = static_cast<int>(replies.size()) / RepliesPerGroup;
    if (groups == 0) return replies;
    const size_t first = static_cast<size_t>(Wrap(revengeCount, groups) * RepliesPerGroup);
    return {replies.begin() + static_cast<std::ptrdiff_t>(first),
            replies.begin() + static_cast<std::ptrdiff_t>(first + RepliesPerGroup)};
}

int Speeches::TauntIndex(int tauntCount, int revengeCount) {
    return tauntCount > 0 ? Wrap(revengeCount, tauntCount) : -1;
}

std::vector<std::string> Speeches::GetSpeechesToShow() {
    // A short list is reported but still offered as it is.
    if (static_cast<int>(mySpeeches.size()) < RepliesPerGroup)
        Engine::Log::Error("Speeches '{}': {} reply lines, fewer than one group of {}", gameObject().name,
                           mySpeeches.size(), RepliesPerGroup);
    speechesToShow = RepliesFor(mySpeeches, RevengeCount());
    return speechesToShow;
}

// The struct's fields are references to this component's members, so handing it on by value still
// lets Show and Hide change them.
Speeches::Bubble Speeches::AiBubble() {
    return {aiSpeechBubbleTransform,
            aiSpeechBubbleBackgroundSpriteRenderer,
            aiSpeechBubbleTitleText,
            aiSpeechBubbleSpeechText,
            aiTyping,
            aiScaleTween};
}

Speeches::Bubble Speeches::MyBubble() {
    return {mySpeechBubbleTransform,
            mySpeechBubbleBackgroundSpriteRenderer,
            mySpeechBubbleTitleText,
            mySpeechBubbleSpeechText,
            myTyping,
            myScaleTween};
}

std::string Speeches::ModelName() const {
    const auto* personality = gameObject().GetComponentInChildren<Personality>(true);
    return personality ? personality->GetName() : std::string();
}

void Speeches::ShowAiSpeech() {
    const int index = TauntIndex(static_cast<int>(aiSpeeches.size()), RevengeCount());
    if (index < 0) {
        Engine::Log::Error("Speeches '{}': no taunt lines", gameObject().name);
        return;
    }
    Show(AiBubble(), aiSpeeches[static_cast<size_t>(index)]);
}

void Speeches::ShowMySpeech(int index) {
    if (index < 0 || index >= static_cast<int>(speechesToShow.size())) {
        Engine::Log::Error("Speeches '{}': no reply {} among the {} offered", gameObject().name, index,
                           speechesToShow.size());
        return;
    }
    Show(MyBubble(), speechesToShow[static_cast<size_t>(index)]);
}

void Speeches::Show(Bubble bubble, const std::string& speech) {
    Engine::Transform* root = bubble.root.Get();
    if (!root) {
        Engine::Log::Error("Speeches '{}': speech bubble missing", gameObject().name);
        return;
    }
    bubble.scaleTween.Kill(false);
    bubble.scaleTween = Engine::Tweens::Scale(*root, 1.0f, BubbleShowDuration).SetEase(Engine::Ease::OutBack);
    if (Engine::TextMesh* title = bubble.title.Get()) title->text = ModelName();
    // Two typing routines on one text would overwrite each other, so the old one stops first.
    StopRoutine(bubble.typing);
    bubble.typing = StartRoutine(TypeTextOverTime(bubble.line, speech));
}

void Speeches::HideAiSpeech() {
    Hide(AiBubble());
}

void Speeches::HideMySpeech() {
    Hide(MyBubble());
}

void Speeches::Hide(Bubble bubble) {
    Engine::Transform* root = bubble.root.Get();
    if (!root) return;
    // Left behind where it was said: the model runs off and the words fade in place.
    root->SetParent(nullptr, true);
    FadeOut(bubble.background, BubbleFadeDuration);
    FadeOut(bubble.title, BubbleFadeDuration);
    FadeOut(bubble.line, BubbleFadeDuration);
    // The delay of 1.5 s outlasts the 1 s fade.
    Engine::Destroy(&root->gameObject(), BubbleDestroyDelay);
    // No longer this model's: a second hide must not fade and destroy it again.
    bubble.root.Reset();
    bubble.background.Reset();
    bubble.title.Reset();
    bubble.line.Reset();
}

// The speech is taken by value because the routine keeps running after the caller's string may be
// gone.
Engine::Routine Speeches::TypeTextOverTime(Engine::Ref<Engine::TextMesh> textArea, std::string speech) {
    if (!textArea) co_return;
    textArea->text.clear();
    const size_t length = Engine::Utf8::CodePointCount(speech);
    if (length == 0) co_return;
    // Twenty characters come out 0.05 s apart; an empty line has already returned, so this never
    // divides by zero.
    const float step = TypingDuration / static_cast<float>(length);
    for (size_t shown = 0; shown < length; ++shown) {
        // The bubble can be destroyed between two waits.
        if (!textArea) co_return;
        textArea->text = Engine::Utf8::Truncate(speech, shown + 1);
        co_await Engine::WaitForSeconds(step);
    }
}

}  // namespace Core::Models
