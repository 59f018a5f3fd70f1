#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// A multicast event. Handlers run synchronously, in subscription order, on the raising thread.
// A raise works on a snapshot of the handler list: a handler added while a raise is running is
// first called by the next raise. A handler removed while a raise is running is not called again,
// not even later in that same raise, so an object may unsubscribe and then die safely.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // Unsubscribes on destruction; outliving the event is harmless.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<void> owner, std::function<void()> cancel)
            : _owner(std::move(owner)), _cancel(std::move(cancel)) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                _owner = std::move(other._owner);
                _cancel = std::exchange(other._cancel, nullptr);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (_cancel && !_owner.expired()) {
                _cancel();
            }
            _cancel = nullptr;
            _owner.reset();
        }

    private:
        std::weak_ptr<void> _owner;
        std::function<void()> _cancel;
    };

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Subscribe(Handler handler) {
        std::lock_guard guard(_state->Mutex);
        auto next = std::make_shared<List>(*_state->Handlers);
        auto slot = std::make_shared<Slot>(++_state->LastToken, std::move(handler));
        next->push_back(slot);
        _state->Handlers = std::move(next);
        return slot->Id;
    }

    // Subscribes and returns a guard that unsubscribes when it goes away.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler) {
        Token token = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = _state;
        return Subscription(weak, [weak, token] {
            if (auto state = weak.lock()) {
                Remove(*state, token);
            }
        });
    }

    void Unsubscribe(Token token) { Remove(*_state, token); }

    void Clear() {
        std::lock_guard guard(_state->Mutex);
        for (auto& slot : *_state->Handlers) {
            slot->Alive = false;
        }
        _state->Handlers = std::make_shared<List>();
    }

    bool HasHandlers() const { return !Snapshot()->empty(); }
    std::size_t HandlerCount() const { return Snapshot()->size(); }

    void Raise(Args... args) const {
        auto handlers = Snapshot();
        for (const auto& slot : *handlers) {
            if (slot->Alive) {
                slot->Callback(args...);
            }
        }
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    // As Raise, but a handler that throws does not stop the raise: `onError` gets the exception and
    // the remaining handlers are still called.
    template <typename OnError> void RaiseGuarded(OnError&& onError, Args... args) const {
        auto handlers = Snapshot();
        for (const auto& slot : *handlers) {
            if (!slot->Alive) {
                continue;
            }
            try {
                slot->Callback(args...);
            } catch (const std::exception& error) {
                onError(error);
            }
        }
    }

private:
    struct Slot {
        Slot(Token id, Handler callback) : Id(id), Callback(std::move(callback)) {}
        Token Id;
        Handler Callback;
        std::atomic<bool> Alive{true};
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    struct State {
        std::mutex Mutex;
        std::shared_ptr<const List> Handlers = std::make_shared<List>();
        Token LastToken = 0;
    };

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard guard(_state->Mutex);
        return _state->Handlers;
    }

    static void Remove(State& state, Token token) {
        std::lock_guard guard(state.Mutex);
        auto next = std::make_shared<List>();
        next->reserve(state.Handlers->size());
        for (const auto& slot : *state.Handlers) {
            if (slot->Id == token) {
                slot->Alive = false;
            } else {
                next->push_back(slot);
            }
        }
        state.Handlers = std::move(next);
    }

    std::shared_ptr<State> _state;
};

} // namespace Platform
