#pragma once

#include <string_view>

namespace TavikSdk::Internal::Utilities {

enum class VersionComparisonResult { Lesser = -1, Equal = 0, Greater = 1 };

// Operating-system version texts such as "14.5", "14.0.1" or "14.5-beta2".
class IosVersionComparator {
public:
    // Both false on every platform but iOS.
    static bool IsLesserThanIos14();
    static bool IsLesserThanIos14_5();
    // -1, 0 or 1: a beta is below its release, betas order by number, then piece by piece, a missing or
    // non-numeric piece counting as 0.
    static int CompareVersions(std::string_view versionA, std::string_view versionB);
};

}  // namespace TavikSdk::Internal::Utilities
