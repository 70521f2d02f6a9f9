#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "sdk/ads/AdsSdkType.h"

namespace TavikSdk::Api {

// One subscriber list: replaced whole by compare-and-swap, so concurrent changes are not lost, and a
// raise works on the list as it stood when it began.
template <typename... Args>
class TavikEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Returns a token for Unsubscribe; the same callback subscribed twice runs twice.
    int Subscribe(Callback callback) {
        const int token = nextToken_.fetch_add(1) + 1;
        Change([&](List& list) { list.push_back({token, callback}); });
        return token;
    }
    // An unknown token changes nothing.
    void Unsubscribe(int token) {
        Change([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (it->token == token) {
                    list.erase(std::next(it).base());
                    return;
                }
        });
    }
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = list_.load();
        if (!list) return;
        for (const Entry& entry : *list)
            if (entry.callback) entry.callback(args...);
    }
    size_t Count() const {
        const auto list = list_.load();
        return list ? list->size() : 0;
    }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    using List = std::vector<Entry>;

    template <typename Edit>
    void Change(Edit edit) {
        std::shared_ptr<const List> seen = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(seen ? *seen : List{});
            edit(*next);
            if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<int> nextToken_{0};
};

// Announces advertising and attribution events to subscribers. It sits on the SDK object next to the
// facade; the ads manager listens for the Adjust device id.
class TavikEventPublisher : public Engine::Component {
public:
    TavikEvent<std::string> NotifyOnAdIdAttributionReadyObservers;
    TavikEvent<Enums::AdsSdkType> NotifyOnInterstitialLoadedObservers;
    TavikEvent<Enums::AdsSdkType> NotifyOnRewardedVideoLoadedObservers;
    TavikEvent<Enums::AdsSdkType, std::string, std::string> NotifyOnAdsTestRequestObservers;

    void AdIdAttributionReady(const std::string& adId) { NotifyOnAdIdAttributionReadyObservers.Raise(adId); }
    void InterstitialLoaded(Enums::AdsSdkType type) { NotifyOnInterstitialLoadedObservers.Raise(type); }
    void RewardedVideoLoaded(Enums::AdsSdkType type) { NotifyOnRewardedVideoLoadedObservers.Raise(type); }
    void AdsTestRequest(Enums::AdsSdkType type, const std::string& adType, const std::string& loadOrShow) {
        NotifyOnAdsTestRequestObservers.Raise(type, adType, loadOrShow);
    }
};

}  // namespace TavikSdk::Api
