#pragma once

#include "platform/common/IScreenSaver.h"

namespace Platform::Render {

// SDL's screen-saver switch for the window's display; needs SDL's video to be running (a window open).
class SdlScreenSaver final : public IScreenSaver {
public:
    void SetEnabled(bool enabled) override;
};

} // namespace Platform::Render
