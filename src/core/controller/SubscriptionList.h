#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace TuvraClient::Base {

// Event subscriptions kept for the life of their owner; clearing (or destroying) the list unsubscribes
// them all, so the owner may die before the events it listens to.
class SubscriptionList {
public:
    template <class EventType, class Handler> void Track(EventType& event, Handler handler) {
        using Subscription = typename EventType::Subscription;
        _subscriptions.push_back(std::make_shared<Subscription>(event.SubscribeScoped(std::move(handler))));
    }

    void Clear() { _subscriptions.clear(); }

private:
    std::vector<std::shared_ptr<void>> _subscriptions;
};

} // namespace TuvraClient::Base
