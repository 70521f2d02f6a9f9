#include "platform/app/Application.h"
#include "platform/app/Url.h"
#include "platform/data/Preferences.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Utilities {

using Engine::Preferences;

bool TavikUtilities::CanOpenReviewUi() {
    return Preferences::GetInt(TavikConstants::ReviewUiRatedKey, 0) == 0 &&
           Preferences::GetInt(TavikConstants::ReviewUiViewCountKey, 0) < ReviewUiMaxViews;
}

void TavikUtilities::IncreaseReviewUiViewCount() {
    Preferences::SetInt(TavikConstants::ReviewUiViewCountKey,
                        Preferences::GetInt(TavikConstants::ReviewUiViewCountKey, 0) + 1);
}

void TavikUtilities::SetReviewDialogRated() {
    Preferences::SetInt(TavikConstants::ReviewUiRatedKey, 1);
}

std::string TavikUtilities::StoreUrl(std::string_view /*iosAppId*/) {
    return "market://details?id=" + Engine::Application::identifier();
}

bool TavikUtilities::OpenStore(std::string_view iosAppId) {
    return OpenUrl(StoreUrl(iosAppId));
}

bool TavikUtilities::OpenUrl(const std::string& url) {
    return Engine::OpenURL(url);
}

}  // namespace TavikSdk::Internal::Utilities
