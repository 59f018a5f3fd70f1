#pragma once

#include "core/IApplicationQuit.h"

namespace TuvraClient::Base {

// Quitting on the desktop: the frame loop (or the script driver) sees the request and ends after the
// current frame, so the scene is torn down normally.
class ApplicationQuit final : public IApplicationQuit {
public:
    void Quit() override { _requested = true; }
    bool Requested() const { return _requested; }

private:
    bool _requested = false;
};

} // namespace TuvraClient::Base
