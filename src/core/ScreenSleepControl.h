#pragma once

#include "core/IScreenSleepControl.h"
#include "platform/common/IScreenSaver.h"

namespace TuvraClient::Base {

// Keeps the screen on through the system's screen saver switch while the game scene lives, and gives
// the switch back when it goes. Without a screen saver (a headless run) it does nothing.
class ScreenSleepControl final : public IScreenSleepControl {
public:
    explicit ScreenSleepControl(Platform::IScreenSaver* screenSaver) : _screenSaver(screenSaver) {}
    ScreenSleepControl(const ScreenSleepControl&) = delete;
    ScreenSleepControl& operator=(const ScreenSleepControl&) = delete;
    ~ScreenSleepControl() override {
        if (_keptOn && _screenSaver != nullptr) {
            _screenSaver->SetEnabled(true);
        }
    }

    void KeepScreenOn() override {
        _keptOn = true;
        if (_screenSaver != nullptr) {
            _screenSaver->SetEnabled(false);
        }
    }

private:
    Platform::IScreenSaver* _screenSaver;
    bool _keptOn = false;
};

} // namespace TuvraClient::Base
