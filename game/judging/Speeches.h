#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Core::Models {

// The words a model says in front of the lobby before a revenge round: the opponent's taunt and the
// player's reply, each typed into a speech bubble above the model's head. The lines move on with every
// revenge round started, so a rematch never repeats the last one.
class Speeches : public Engine::Component {
public:
    static constexpr int RepliesPerGroup = 3;
    static constexpr float BubbleShowDuration = 0.5f;
    static constexpr float BubbleFadeDuration = 1.0f;
    static constexpr float BubbleDestroyDelay = 1.5f;
    static constexpr float TypingDuration = 1.0f;  // any line, short or long

    // Scene data.
    std::vector<std::string> aiSpeeches;  // taunts
    std::vector<std::string> mySpeeches;  // replies, in groups of three
    Engine::Ref<Engine::Transform> aiSpeechBubbleTransform;
    Engine::Ref<Engine::SpriteRenderer> aiSpeechBubbleBackgroundSpriteRenderer;
    Engine::Ref<Engine::TextMesh> aiSpeechBubbleTitleText;
    Engine::Ref<Engine::TextMesh> aiSpeechBubbleSpeechText;
    Engine::Ref<Engine::Transform> mySpeechBubbleTransform;
    Engine::Ref<Engine::SpriteRenderer> mySpeechBubbleBackgroundSpriteRenderer;
    Engine::Ref<Engine::TextMesh> mySpeechBubbleTitleText;
    Engine::Ref<Engine::TextMesh> mySpeechBubbleSpeechText;

    std::vector<std::string> speechesToShow;

    // The three replies of this revenge round, kept in speechesToShow.
    std::vector<std::string> GetSpeechesToShow();
    void ShowAiSpeech();
    void ShowMySpeech(int index);
    void HideAiSpeech();
    void HideMySpeech();
    // Types the line in about a second, one character (not byte) at a time.
    Engine::Routine TypeTextOverTime(Engine::Ref<Engine::TextMesh> textArea, std::string speech);

    // The reply group for a revenge count: fewer than three lines when the list holds no whole group.
    static std::vector<std::string> RepliesFor(const std::vector<std::string>& replies, int revengeCount);
    // The taunt's position for a revenge count; -1 for an empty list.
    static int TauntIndex(int tauntCount, int revengeCount);

private:
    struct Bubble {
        Engine::Ref<Engine::Transform>& root;
        Engine::Ref<Engine::SpriteRenderer>& background;
        Engine::Ref<Engine::TextMesh>& title;
        Engine::Ref<Engine::TextMesh>& line;
        Engine::RoutineHandle& typing;
        Engine::Tween& scaleTween;
    };
    Bubble AiBubble();
    Bubble MyBubble();
    void Show(Bubble bubble, const std::string& speech);
    void Hide(Bubble bubble);
    std::string ModelName() const;

    Engine::RoutineHandle aiTyping;
    Engine::RoutineHandle myTyping;
    Engine::Tween aiScaleTween;
    Engine::Tween myScaleTween;
};

}  // namespace Core::Models
