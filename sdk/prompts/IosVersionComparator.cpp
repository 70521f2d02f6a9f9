/*
 * Orders version texts and answers whether the device runs an iOS below 14 or 14.5.
 * CompareVersions() cuts each text into a base and an optional beta number, settles equal bases by
 * the beta, and otherwise compares the dotted pieces as integers. The two iOS questions share that
 * comparison, with the platform checked first.
 */
#include "sdk/prompts/IosVersionComparator.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"

namespace TavikSdk::Internal::Utilities {
namespace {

constexpr std::string_view BetaMarker = "-beta";

// The whole text must be a number that fits an int: "5" gives 5, while "", "5b" and an overflowing
// value give 0.
int ParseOrZero(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

struct Side {
    std::string_view base;
    std::optional<int> beta;
};

// "14.5-beta2" gives base "14.5" and beta 2. A marker with no number after it gives beta 0, which
// still differs from having no beta.
Side Split(std::string_view version) {
    const size_t at = version.find(BetaMarker);
    if (at == std::string_view::npos) return {version, std::nullopt};
    std::string_view rest = version.substr(at + BetaMarker.size());
    // Only the text up to a further marker is the number, as splitting on the marker would give.
    rest = rest.substr(0, rest.find(BetaMarker));
    return {version.substr(0, at), ParseOrZero(rest)};
}

std::vector<int> Pieces(std::string_view base) {
    std::vector<int> pieces;
    size_t start = 0;
    while (true) {
        const size_t dot = base.find('.', start);
        pieces.push_back(ParseOrZero(base.substr(start, dot == std::string_view::npos ? dot : dot - start)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return pieces;
}

bool IsIosBelow(std::string_view version) {
    return Engine::Application::platform() == "iOS" &&
           IosVersionComparator::CompareVersions(Engine::Application::operatingSystemVersion(), version) < 0;
}

}  // namespace

bool IosVersionComparator::IsLesserThanIos14() {
    return IsIosBelow("14");
}

bool IosVersionComparator::IsLesserThanIos14_5() {
    return IsIosBelow("14.5");
}

int IosVersionComparator::CompareVersions(std::string_view versionA, std::string_view versionB) {
    if (versionA == versionB) return 0;
    const Side a = Split(versionA), b = Split(versionB);
    if (a.base == b.base) {
        if (a.beta && !b.beta) return -1;
        if (b.beta && !a.beta) return 1;
        if (a.beta && b.beta && *a.beta != *b.beta) return *a.beta < *b.beta ? -1 : 1;
    }
    const std::vector<int> pa = Pieces(a.base), pb = Pieces(b.base);
    // The shorter list is padded with zeros, so "14" equals "14.0". Pieces compare as numbers,
    // which puts 14.10 above 14.9.
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace TavikSdk::Internal::Utilities
