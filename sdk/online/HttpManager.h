#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace TavikSdk::Internal::Managers {

// Sends the player's written feedback to the studio's feedback endpoint ("CollectFeedback"). Without a
// configured address the feedback goes to feedback/outbox.jsonl in the data directory instead.
class HttpManager : public Engine::Component {
public:
    static constexpr const char* FeedbackPath = "CollectFeedback";
    static constexpr const char* OutboxFile = "feedback/outbox.jsonl";

    // The endpoint's address up to and including "CollectFeedback?"; empty when none is configured.
    static std::string BaseFeedbackUrl();
    // The whole request address for this message (parameters percent-encoded, in their fixed order).
    static std::string FeedbackUrl(const std::string& message);

    // Each frame: the web answers that came in reach their callers here, on the main thread.
    void Update() override;
    void SendFeedback(const std::string& message);
    static std::string GetPlatform();
    static std::string GetUserId();

private:
    Engine::Routine SendFeedbackText(std::string message);
};

}  // namespace TavikSdk::Internal::Managers
