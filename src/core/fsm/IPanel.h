#pragma once

namespace TuvraClient::Base::AppFSM {

// A screen panel that application states show and hide.
class IPanel {
public:
    virtual ~IPanel() = default;
    virtual void Show(bool shown) = 0;
    virtual bool IsShown() const = 0;
};

} // namespace TuvraClient::Base::AppFSM
