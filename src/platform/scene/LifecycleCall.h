#pragma once

#include "platform/common/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <exception>
#include <string>
#include <string_view>

namespace Platform::Scene {

// Runs one lifecycle hook of a component; an exception from it is logged with the object and the hook,
// so one faulty behaviour never stops the frame.
template <typename Call> void CallHook(const Component& component, std::string_view hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(hook) + " of " + component.TypeName() + " on '" +
                   component.gameObject().Name() + "' failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + component.TypeName() + " on '" +
                   component.gameObject().Name() + "' failed with an unknown exception");
    }
}

// The same for callbacks that belong to no component (tick hooks, frame hooks).
template <typename Call> void CallGuarded(std::string_view what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed with an unknown exception");
    }
}

} // namespace Platform::Scene
