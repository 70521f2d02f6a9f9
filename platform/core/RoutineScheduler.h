#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

// Runs the routines of all components. Owned by the World; main thread only.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over. endOfFrame selects the end-of-frame waiters.
    void Tick(bool endOfFrame);
    void Clear();
    size_t Count() const { return records_.size(); }

private:
    struct Record {
        uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        Routine::Handle root;
        bool running = false;
        bool stopRequested = false;
    };
    bool Step(Record& r, bool endOfFrame);
    bool IsDue(const RoutinePromise& p, bool endOfFrame) const;
    void Run(Record& r, Routine::Handle h);
    static void DestroyFrame(Record& r);

    std::vector<std::unique_ptr<Record>> records_;
    uint64_t nextId_ = 1;
};

}  // namespace Engine
