#pragma once

namespace TuvraClient::Battle {

// A view of the battle field. The battle state shows it on entry and hides it on exit; the view gets
// the battle itself from the battle controller's events, not through this interface.
class IBattleVisualizer {
public:
    virtual ~IBattleVisualizer() = default;
    virtual void Show(bool shown) = 0;
};

} // namespace TuvraClient::Battle
