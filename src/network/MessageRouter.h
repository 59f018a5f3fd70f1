#pragma once

#include "network/APIResponse.h"
#include "network/MessageSelector.h"
#include "platform/common/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace TuvraClient::Network {

class IncomingMessage;

// Hands each incoming message to the routes whose selector it matches. One message may match several
// routes (every-message routes, its `a`, its `cmd`, its relayed `act`); they run in the order they were
// registered, whatever their kind, each on its own: a route that throws is logged with the message's
// kind and the others still run. Finding the routes is a lookup by selector value, and every route
// reads the same parsed message. Main thread only.
class MessageRouter {
public:
    using Handler = std::function<void(const IncomingMessage& message, const APIResponse& envelope)>;

private:
    struct Route;
    struct Table;

public:
    // Unregisters its route when it goes away or is reset; safe during a delivery (a route removed
    // during a delivery is not called again, not even later in that delivery) and after the router is
    // gone.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept = default;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }

        void Reset();

    private:
        friend class MessageRouter;
        Registration(std::weak_ptr<Table> table, std::shared_ptr<Route> route)
            : _table(std::move(table)), _route(std::move(route)) {}

        std::weak_ptr<Table> _table;
        std::shared_ptr<Route> _route;
    };

    MessageRouter();
    MessageRouter(const MessageRouter&) = delete;
    MessageRouter& operator=(const MessageRouter&) = delete;
    ~MessageRouter();

    // A route registered during a delivery first sees the next message.
    [[nodiscard]] Registration Subscribe(MessageSelector selector, Handler handler);

    // Takes its messages from `source` (the session's MessageReceived), through one subscription that
    // replaces any earlier one.
    void Attach(Platform::Event<const IncomingMessage&>& source);

    // Runs every matching route. A message whose envelope cannot be read reaches none and is logged.
    void Deliver(const IncomingMessage& message);

private:
    using RouteList = std::vector<std::shared_ptr<Route>>;

    void CollectMatches(const IncomingMessage& message, const APIResponse& envelope,
                        RouteList& matches) const;
    static void Run(const Route& route, const IncomingMessage& message, const APIResponse& envelope);
    static std::string KindOf(const Route& route, const APIResponse& envelope);

    std::shared_ptr<Table> _table;
    // Reused by deliveries that are not nested in another, so routing a message does not allocate.
    RouteList _matches;
    int _deliveryDepth = 0;
    Platform::Event<const IncomingMessage&>::Subscription _source;
};

} // namespace TuvraClient::Network
