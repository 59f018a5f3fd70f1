#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Platform::Scene {

// Keeps an object's "still exists" state. The owner resets it when the object is really gone, which
// turns every WeakRef to it into null at once.
class LifeToken {
public:
    LifeToken() : _alive(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    std::weak_ptr<const void> Watch() const { return _alive; }
    void End() { _alive.reset(); }

private:
    std::shared_ptr<char> _alive;
};

// A weak handle to a scene object or component. It never keeps its target alive: once the scene has
// destroyed the target, the handle compares equal to nullptr and Get() returns nullptr.
// Single-threaded, like the scene itself.
template <typename T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target, std::weak_ptr<const void> life) : _target(target), _life(std::move(life)) {
        if (_target == nullptr) {
            _life.reset();
        }
    }

    // A handle to a derived type converts to a handle to its base.
    template <typename U>
    requires std::is_convertible_v<U*, T*> WeakRef(const WeakRef<U>& other)
        : WeakRef(other.Get(), other.Life()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The same target with a checked down-cast; null when the target is not a U.
    template <typename U> WeakRef<U> As() const { return WeakRef<U>(dynamic_cast<U*>(Get()), _life); }

    void Reset() {
        _target = nullptr;
        _life.reset();
    }

    const std::weak_ptr<const void>& Life() const { return _life; }

    friend bool operator==(const WeakRef& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    template <typename U> friend bool operator==(const WeakRef& a, const WeakRef<U>& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const WeakRef& ref, const T* target) { return ref.Get() == target; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

// A weak handle to any GameObject or Component (anything with a Life() token).
template <typename T> WeakRef<T> MakeWeak(T& target) {
    return WeakRef<T>(&target, target.Life());
}
template <typename T> WeakRef<T> MakeWeak(T* target) {
    return target == nullptr ? WeakRef<T>() : MakeWeak(*target);
}

} // namespace Platform::Scene
