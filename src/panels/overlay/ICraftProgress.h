#pragma once

namespace TuvraClient::UI {

// The gathering countdown, as the controller drives it.
class ICraftProgress {
public:
    virtual ~ICraftProgress() = default;
    // Seconds of gathering left.
    virtual void SetTimer(float seconds) = 0;
    virtual void Show(bool shown) = 0;

protected:
    ICraftProgress() = default;
};

} // namespace TuvraClient::UI
