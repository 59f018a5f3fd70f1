/*
 * Keeps three separate lists of named steps and runs each list on demand, with two flags deciding
 * whether a run may happen. Ticks run only between InitializeAll and DisposeAll; outside that span
 * TickAll returns at once.
 */
#include "app/Lifecycle.h"

#include "platform/common/Log.h"

#include <exception>

namespace TuvraClient::Base {

void Lifecycle::OnInitialize(std::string name, Step step) {
    _initializers.push_back({std::move(name), std::move(step)});
}

void Lifecycle::OnTick(std::string name, Step step) {
    _tickables.push_back({std::move(name), std::move(step)});
}

void Lifecycle::OnDispose(std::string name, Step step) {
    _disposables.push_back({std::move(name), std::move(step)});
}

void Lifecycle::Trace(const char* what, const std::string& name) const {
    if (_tracer) {
        _tracer(std::string(what) + " " + name);
    }
}

void Lifecycle::InitializeAll() {
    if (_initialized) {
        return;
    }
    // Set before the steps run, so a step that calls back in here does not start them again.
    // Nothing is caught in this loop: a step that throws leaves the later ones unrun.
    _initialized = true;
    for (auto& entry : _initializers) {
        Trace("initialize", entry.Name);
        entry.Run();
    }
}

void Lifecycle::TickAll() {
    if (!_initialized || _disposed) {
        return;
    }
    // One failing object must not stop the frame for the others.
    for (auto& entry : _tickables) {
        try {
            Trace("tick", entry.Name);
            entry.Run();
        } catch (const std::exception& error) {
            Platform::Log::Error("tick of " + entry.Name + " failed: " + error.what());
        }
    }
}

void Lifecycle::DisposeAll() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // Steps registered as A, B, C run as C, B, A.
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it) {
        try {
            Trace("dispose", it->Name);
            it->Run();
        } catch (const std::exception& error) {
            Platform::Log::Error("dispose of " + it->Name + " failed: " + error.what());
        }
    }
}

} // namespace TuvraClient::Base
