#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of callbacks fired together, like onClick. Listeners added or removed while the event runs take
// effect from the next Invoke; a listener removed mid-invoke is not called.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener (std::function cannot be compared).
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) {
            bool stillListening = false;
            for (const Entry& now : listeners_) stillListening |= now.id == e.id;
            if (stillListening && e.callback) e.callback(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener callback;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace Engine
