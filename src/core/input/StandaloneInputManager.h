#pragma once

#include "core/input/InputSourceBase.h"

namespace TuvraClient::Base {

// A mouse-style input source: every single press on the world is a tap. A selected UI element does
// not block it, only a pointer over the UI does. Kept for desktop play; the game binds the touch source.
class StandaloneInputManager final : public InputSourceBase {
public:
    using InputSourceBase::InputSourceBase;

private:
    void HandlePointer() override;
};

} // namespace TuvraClient::Base
