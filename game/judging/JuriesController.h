#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ChoiceCorrectness.h"
#include "game/core/ClothingType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ParentSpace.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

namespace Engine {
class Camera;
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
    static constexpr float FirstPointDelay = 1.0f;  // after the emojis start
    static constexpr float PointLandDelay = 0.3f;   // from a judge's card going up to its score counting
    static constexpr float DisplayerOpenDuration = 0.2f;
    static constexpr float JudgeHideInterval = 0.2f;
    static constexpr float EmojiInterval = 0.2f;
    static constexpr float EmojiScale = 0.12f;
    static constexpr float EmojiGrowDuration = 0.35f;
    static constexpr float BubblePopScale = 1.2f;
    static constexpr float BubblePopDuration = 0.3f;
    static constexpr float BubbleSettleDuration = 0.2f;
    static constexpr float EmojiFadeDuration = 0.2f;
    // Where the emojis float: two columns either side of the head, clear of the counter above it; the
    // first half goes down the left column (as the camera sees it), the rest down the right one.
    static constexpr float EmojiSideOffset = 0.52f;
    static constexpr float EmojiTopHeight = 0.55f;  // above the head mark
    static constexpr float EmojiRowStep = 0.36f;
    // Half the width of a popped bubble in world units; the screen's edge keeps that far from its place.
    static constexpr float EmojiHalfSize = 0.23f;
    // The pieces in the order the emojis come up; a level's pieces are a subset.
    static constexpr std::array<ClothingType, 6> EmojiOrder{ClothingType::Top,         ClothingType::Dress,
                                                            ClothingType::Bottom,      ClothingType::Hair,
                                                            ClothingType::Accessories, ClothingType::Shoes};

    std::vector<Engine::Ref<Jury>> juries;
    Engine::Ref<PointDisplayer> pointDisplayer;
    std::vector<int> lastAIPoints;
    std::vector<int> lastMyplayerPoints;
    Engine::SpritePtr perfectFace;
    Engine::SpritePtr nullFace;
    Engine::Ref<Engine::Transform> playerHatEmoji, playerGlassesEmoji, playerNecklaceEmoji, playerGlovesEmoji,
        playerHairEmoji, playerTopHalfEmoji, playerDressEmoji, playerBottomHalfEmoji, playerShoesEmoji;
    Engine::Ref<Engine::Transform> botHatEmoji, botGlassesEmoji, botNecklaceEmoji, botGlovesEmoji,
        botHairEmoji, botTopHalfEmoji, botDressEmoji, botBottomHalfEmoji, botShoesEmoji;

    void Start() override;
    // Turns the shown emojis to the camera once it has moved this frame, and keeps them on screen.
    void LateUpdate() override;

    void SetPointsOfPlayers();
    bool DidMyPlayerWin() const;  // ties go to the player
    int GetMyLastPoint() const;
    int GetAiLastPoint() const;

    void GivePointToAiPlayer(Models::Outfit& character, float totalDuration, float hideAfter);
    void GivePointToMyPlayer(Models::Outfit& character, float totalDuration, float hideAfter);
    Engine::Routine GivePoints(Engine::Ref<Models::Outfit> character, float totalDuration, float hideAfter,
                               bool isThisForMyChar);
    Engine::Routine ShowEmojisOverTime(Engine::Ref<Models::Outfit> character, bool isThisForMyChar);
    void AnimateEmoji(bool isMyChar, Engine::Transform* playerEmojiTransform,
                      Engine::Transform* botEmojiTransform, ChoiceCorrectness looksGood);
    void HideAllEmojis();
    void HideEmoji(Engine::Transform* emojiTransform);

    // The player-side and AI-side emoji of one piece; an accessory goes by the worn accessory's kind, and
    // an unknown one shows the necklace for the player and the gloves for the AI.
    std::pair<Engine::Transform*, Engine::Transform*> EmojiPairFor(ClothingType type,
                                                                   const std::string& wornAccessory) const;
    std::array<Engine::Transform*, 18> AllEmojis() const;

private:
    void PlaceEmoji(Engine::Transform& emoji, const Models::Outfit& character, int slot, int count,
                    bool mine);
    // Shows each placed emoji at its place or as near as the screen allows, a row lower where the screen's
    // edge would push it onto an emoji of the same model.
    void KeepEmojisInView(const Engine::Camera& camera);
    // Where each emoji was placed beside its model, in the order they came up, and whose it is.
    struct EmojiPlace {
        Engine::Ref<Engine::Transform> emoji;
        glm::vec3 place{0.0f};
        bool mine = false;
    };
    std::vector<EmojiPlace> emojiPlaces;
    // The emojis are placed every frame under one parent that rarely moves.
    Engine::ParentSpace emojiSpace;
    std::vector<glm::vec2> shownScratch;  // KeepEmojisInView's list, kept from frame to frame
    const std::vector<int>& PointsOf(bool isMyChar) const {
        return isMyChar ? lastMyplayerPoints : lastAIPoints;
    }
    void ShowPointTexts(bool isMyChar);
};

}  // namespace Core::Managers
