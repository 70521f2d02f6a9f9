#pragma once

#include <string>

namespace Engine {

// Text copy and paste. Uses the desktop clipboard once SDL video is up; before that (and headless) a
// buffer inside the process, so copy then paste still works.
class Clipboard {
public:
    static void Set(const std::string& text);
    static std::string Get();
};

}  // namespace Engine
