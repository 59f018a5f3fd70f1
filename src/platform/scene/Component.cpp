/*
 * Turns flag changes into lifecycle hook calls. The awake, enable, activity and destroy paths each
 * change a flag and then call RefreshEnabledState, which runs OnEnable or OnDisable only when the
 * combined result differs from the last one reported. State is stored before the hook it belongs
 * to runs, so a hook that calls back in here sees the new state.
 */
#include "platform/scene/Component.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/scene/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Platform::Scene {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before attachment only the flag is kept; RunAwake applies it later.
    if (_gameObject != nullptr) {
        RefreshEnabledState();
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    // Logs read better with the plain class name; template names keep their full spelling.
    if (name.find('<') == std::string::npos) {
        if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) {
            name.erase(0, colons + 2);
        }
    }
    return name;
}

void Component::RefreshEnabledState() {
    const bool wanted = _awoken && !_destroyed && _enabled && _gameObject->ActiveInHierarchy();
    if (wanted == _enabledInScene) {
        return;
    }
    // Stored before the hook: an OnEnable that calls SetEnabled(false) finds true here and gets
    // its OnDisable at once.
    _enabledInScene = wanted;
    // Re-enabling a component that has started, or is still queued, must not queue it again.
    if (wanted && !_started && !_awaitingStart) {
        _gameObject->GetScene().QueueStart(*this);
    }
    if (wanted) {
        CallHook(*this, "OnEnable", [this] { OnEnable(); });
    } else {
        CallHook(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::RunAwake() {
    if (_awoken || _destroyed) {
        return;
    }
    _awoken = true;
    CallHook(*this, "Awake", [this] { Awake(); });
    // Comes after Awake, so a component that disables itself there gets no OnEnable.
    RefreshEnabledState();
}

void Component::RunStart() {
    if (_started) {
        return;
    }
    _started = true;
    CallHook(*this, "Start", [this] { Start(); });
}

void Component::RunUpdate() {
    CallHook(*this, "Update", [this] { Update(); });
}

void Component::RunLateUpdate() {
    CallHook(*this, "LateUpdate", [this] { LateUpdate(); });
}

void Component::RunTriggerEnter(Physics::Collider& other) {
    CallHook(*this, "OnTriggerEnter", [this, &other] { OnTriggerEnter(other); });
}

void Component::RunDestroy() {
    if (_destroyed) {
        return;
    }
    _destroyPending = true;
    // Set before the refresh, which makes `wanted` false, so an enabled component gets OnDisable
    // ahead of OnDestroy. One that never awoke gets neither.
    _destroyed = true;
    RefreshEnabledState();
    if (_awoken) {
        CallHook(*this, "OnDestroy", [this] { OnDestroy(); });
    }
}

bool Component::ReadyForFrame(std::uint64_t phaseSerial) const {
    // Strictly less: a component with serial 7 is skipped by phase 7 and taken by phase 8.
    return _enabledInScene && !_destroyPending && _createdSerial < phaseSerial;
}

} // namespace Platform::Scene
