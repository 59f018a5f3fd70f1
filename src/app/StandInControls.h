#pragma once

#include "battle/IBattleVisualizer.h"
#include "panels/IPanel.h"

#include <string>

namespace TuvraClient::Base {

// Holds the place of a panel whose own class is not built yet: it only remembers whether it is shown,
// so the states can switch it and a script can see it.
class StandInPanel final : public UI::IPanel, public Battle::IBattleVisualizer {
public:
    explicit StandInPanel(std::string name) : _name(std::move(name)) {}

    void Show(bool shown) override { _shown = shown; }
    bool IsShown() const override { return _shown; }
    const std::string& Name() const { return _name; }

private:
    std::string _name;
    bool _shown = false;
};

} // namespace TuvraClient::Base
