#pragma once

#include <string>
#include <vector>

#include "game/flow/ChoiceCorrectness.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Models {
class Outfit;
}  // namespace Core::Models

namespace Core::Managers {

class Jury;
class PointDisplayer;

// The podium's jury: draws both score sets on arrival, then presents them judge by judge with an emoji
// above each clothing piece and a running total above each model.
class JuriesController : public Engine::Component {
public:
    static constexpr const char* givePointAnimName = "GivePoint";
    static constexpr const char* hidePointAnimName = "HidePoint";

    std::vector<Engine::Ref<Jury>> juries;
    Engine::Ref<PointDisplayer> pointDisplayer;
    std::vector<int> lastAIPoints;
    std::vector<int> lastMyplayerPoints;
    Engine::SpritePtr perfectFace;
    Engine::SpritePtr nullFace;
    Engine::Ref<Engine::Transform> playerHatEmoji, playerGlassesEmoji, playerNecklaceEmoji, playerGlovesEmoji,
        playerHairEmoji, playerTopHalfEmoji, playerDressEmoji, playerBottomHalfEmoji, playerShoesEmoji;
    Engine::Ref<Engine::Transform> botHatEmoji, botGlassesEmoji, botNecklaceEmoji, botGlovesEmoji, botHairEmoji,
        botTopHalfEmoji, botDressEmoji, botBottomHalfEmoji, botShoesEmoji;

    void Start() override;

    void SetPointsOfPlayers();
    bool DidMyPlayerWin() const;  // ties go to the player
    int GetMyLastPoint() const;
    int GetAiLastPoint() const;

    void GivePointToAiPlayer(Models::Outfit& character, float totalDuration, float hideAfter);
    void GivePointToMyPlayer(Models::Outfit& character, float totalDuration, float hideAfter);
    Engine::Routine GivePoints(Engine::Ref<Models::Outfit> character, float totalDuration, float hideAfter,
                               bool isThisForMyChar);
    Engine::Routine ShowEmojisOverTime(Engine::Ref<Models::Outfit> character, bool isThisForMyChar);
    void AnimateEmoji(bool isMyChar, Engine::Transform* playerEmojiTransform, Engine::Transform* botEmojiTransform,
                      ChoiceCorrectness looksGood);
    void HideAllEmojis();
    void HideEmoji(Engine::Transform* emojiTransform);
};

}  // namespace Core::Managers
