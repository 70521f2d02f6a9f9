/*
 * Builds the store address that OpenStore opens, from the running application's own identifier
 * alone.
 */
#include "platform/app/Application.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Utilities {

std::string TavikUtilities::StoreUrl(std::string_view /*iosAppId*/) {
    return "market://details?id=" + Engine::Application::identifier();
}

}  // namespace TavikSdk::Internal::Utilities
