/*
 * Files handlers in a table by selector and calls those that fit each incoming message.
 * Subscribe() adds a route and returns the Registration that removes it; Deliver() reads the
 * envelope, gathers matching routes into a list of its own, sorts them by registration number and
 * runs them through Run(). The table and that list share ownership of the routes, so handlers may
 * subscribe, unsubscribe or deliver another message while a delivery is running.
 */
#include "network/MessageRouter.h"

#include "network/IncomingMessage.h"
#include "platform/common/Log.h"

#include <algorithm>
#include <exception>

namespace TuvraClient::Network {
namespace {

// With the transparent std::equal_to<> this lets find() take a string_view, so a lookup builds no
// std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

constexpr std::string_view RelayedCommand = "msg";

} // namespace

struct MessageRouter::Route {
    std::uint64_t Order;
    MessageSelector Selector;
    Handler Callback;
    // Cleared by Registration::Reset(); a delivery that already collected the route checks it just
    // before the call.
    bool Alive = true;
};

// The routes by selector kind, each list in registration order.
struct MessageRouter::Table {
    using Buckets = std::unordered_map<std::string, RouteList, TextHash, std::equal_to<>>;

    // Raised before use, so the first route gets 1, and a number is not handed out again after its
    // route is removed.
    std::uint64_t LastOrder = 0;
    RouteList Every;
    Buckets Answers;
    Buckets Commands;
    Buckets UserMessages;

    Buckets& BucketsOf(MessageSelector::Kind kind) {
        switch (kind) {
        case MessageSelector::Kind::Answer:
            return Answers;
        case MessageSelector::Kind::Command:
            return Commands;
        default:
            return UserMessages;
        }
    }

    void Add(const std::shared_ptr<Route>& route) {
        if (route->Selector.SelectorKind() == MessageSelector::Kind::Every) {
            Every.push_back(route);
        } else {
            BucketsOf(route->Selector.SelectorKind())[route->Selector.Value()].push_back(route);
        }
    }

    void Remove(const std::shared_ptr<Route>& route) {
        if (route->Selector.SelectorKind() == MessageSelector::Kind::Every) {
            std::erase(Every, route);
            return;
        }
        auto& buckets = BucketsOf(route->Selector.SelectorKind());
        const auto bucket = buckets.find(route->Selector.Value());
        // A bucket goes with its last route. CollectMatches() relies on this when it takes an
        // empty UserMessages to mean that nobody listens.
        if (bucket != buckets.end() && std::erase(bucket->second, route) > 0 && bucket->second.empty()) {
            buckets.erase(bucket);
        }
    }

    static void Append(const Buckets& buckets, std::string_view value, RouteList& matches) {
        const auto bucket = buckets.find(value);
        if (bucket != buckets.end()) {
            matches.insert(matches.end(), bucket->second.begin(), bucket->second.end());
        }
    }
};

MessageRouter::Registration& MessageRouter::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The route held so far must be unregistered first; merely overwriting the pointers would
        // leave it in the table, still being called.
        Reset();
        _table = std::move(other._table);
        _route = std::move(other._route);
    }
    return *this;
}

void MessageRouter::Registration::Reset() {
    if (_route) {
        // Must happen even though the route also leaves the table, because a running delivery
        // iterates over its own copy of the list.
        _route->Alive = false;
        // The lock yields null once the router is gone, and then there is nothing to remove from.
        if (auto table = _table.lock()) {
            table->Remove(_route);
        }
    }
    _route.reset();
    _table.reset();
}

MessageRouter::MessageRouter() : _table(std::make_shared<Table>()) {}

MessageRouter::~MessageRouter() = default;

MessageRouter::Registration MessageRouter::Subscribe(MessageSelector selector, Handler handler) {
    auto route = std::make_shared<Route>(Route{++_table->LastOrder, std::move(selector), std::move(handler)});
    _table->Add(route);
    return Registration(_table, std::move(route));
}

void MessageRouter::Attach(Platform::Event<const IncomingMessage&>& source) {
    _source = source.SubscribeScoped([this](const IncomingMessage& message) { Deliver(message); });
}

void MessageRouter::Deliver(const IncomingMessage& message) {
    const APIResponse* envelope = nullptr;
    try {
        envelope = &message.Envelope();
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("MessageRouter: skipped a message that cannot be read: ") +
                               error.what());
        // Without an envelope no selector can be tested, so even the every-message routes are
        // passed over.
        return;
    }
    RouteList nested;
    // A handler may call Deliver() again. The outer loop is still walking _matches then, so the
    // inner call fills a local list instead.
    RouteList& matches = _deliveryDepth == 0 ? _matches : nested;
    CollectMatches(message, *envelope, matches);
    ++_deliveryDepth;
    // Restores the depth and empties the list even if an exception leaves the loop. Clearing keeps
    // the vector's capacity for the next message and releases its hold on removed routes.
    struct DepthGuard {
        MessageRouter& Router;
        RouteList& Matches;
        ~DepthGuard() {
            --Router._deliveryDepth;
            Matches.clear();
        }
    } guard{*this, matches};
    for (const auto& route : matches) {
        // The list's shared pointer keeps a route's callback alive while it runs, even if the
        // handler resets its own registration.
        if (route->Alive && (!route->Selector.SuccessOnly() || envelope->Success())) {
            Run(*route, message, *envelope);
        }
    }
}

// The matching routes of every kind, merged back into registration order.
void MessageRouter::CollectMatches(const IncomingMessage& message, const APIResponse& envelope,
                                   RouteList& matches) const {
    const Table& table = *_table;
    matches.insert(matches.end(), table.Every.begin(), table.Every.end());
    if (envelope.a) {
        Table::Append(table.Answers, *envelope.a, matches);
    }
    if (envelope.cmd) {
        Table::Append(table.Commands, *envelope.cmd, matches);
        // The second reading of the message is made only when a user-message route exists.
        if (*envelope.cmd == RelayedCommand && !table.UserMessages.empty()) {
            std::optional<std::string> act;
            try {
                if (message.GetMessageResponseType(act) && act) {
                    Table::Append(table.UserMessages, *act, matches);
                }
            } catch (const std::exception& error) {
                // The failure costs only the user-message routes; those already matched by `a` or
                // `cmd` still run.
                Platform::Log::Error(
                    std::string("MessageRouter: the relayed message of cmd=msg cannot be read: ") +
                    error.what());
            }
        }
    }
    // Routes arrive grouped by kind: with every-message route 1, command route 2 and answer route
    // 3, the list is 1, 3, 2 before sorting and 1, 2, 3 after.
    std::sort(matches.begin(), matches.end(),
              [](const auto& left, const auto& right) { return left->Order < right->Order; });
}

void MessageRouter::Run(const Route& route, const IncomingMessage& message, const APIResponse& envelope) {
    try {
        // Only exceptions derived from std::exception stop here; anything else ends the delivery
        // and reaches the caller.
        route.Callback(message, envelope);
    } catch (const std::exception& error) {
        Platform::Log::Error("MessageRouter: a handler of the message " + KindOf(route, envelope) +
                             " failed: " + error.what());
    }
}

// How the log names a message: its selectors, as the route saw them.
std::string MessageRouter::KindOf(const Route& route, const APIResponse& envelope) {
    // `a` wins when both are present, so a message with both is logged by its `a` alone, whichever
    // selector matched.
    std::string kind = envelope.a     ? "a=" + *envelope.a
                       : envelope.cmd ? "cmd=" + *envelope.cmd
                                      : std::string("without a or cmd");
    if (route.Selector.SelectorKind() == MessageSelector::Kind::UserMessage) {
        kind += " act=" + route.Selector.Value();
    }
    return kind;
}

} // namespace TuvraClient::Network
