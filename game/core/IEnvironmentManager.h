#pragma once

namespace Core::Interfaces {

// Switches the scenery to the one of a chapter.
class IEnvironmentManager {
public:
    virtual ~IEnvironmentManager() = default;

    virtual void ChangeEnvironment(int chapterId) = 0;
};

}  // namespace Core::Interfaces
