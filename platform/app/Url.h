#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Engine {

// Opens web and store addresses in the desktop's handler (xdg-open), without waiting for it. Only http,
// https and market addresses with a host and no whitespace or control characters are opened; anything else
// is refused with a log line. A headless run logs the address instead of opening it.
class Url {
public:
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // true once the handler has been started.
    static bool Open(const std::string& url);
    // Why Open would refuse the address; ok when it would not.
    static Status Check(std::string_view url);
    // Takes the place of starting xdg-open, headless or not (tests must never start it); an empty
    // function restores it.
    static void SetLauncherForTests(Launcher launcher);
};

// The usual engine's spelling.
inline bool OpenURL(const std::string& url) { return Url::Open(url); }

}  // namespace Engine
