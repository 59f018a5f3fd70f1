#pragma once

#include "platform/common/Event.h"

#include <string>

namespace TuvraClient::UI {

// The scan progress panel: a title and a countdown; raises ScanCompleted when the countdown ends.
class IProgressVisualizer {
public:
    virtual ~IProgressVisualizer() = default;

    Platform::Event<> ScanCompleted;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetTime(float seconds) = 0;

protected:
    IProgressVisualizer() = default;
};

} // namespace TuvraClient::UI
