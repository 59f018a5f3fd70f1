#pragma once

#include "panels/magic/SpellPanel.h"

#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
}

namespace TuvraClient::UI {

// The magic screen: the player's magic items, battle magic and magic book in three tabs, one row per
// entry with its cast button. Items are used; book spells are cast.
class MagicPanel : public SpellPanel {
public:
    // Builds the panel "MagicPanel", hidden, under `parent`: the tabs and "CloseButton" by their field
    // names and the row list "ContentScroll/Content".
    static MagicPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::Button* MagicButton = nullptr;
    Platform::UI::Button* BattleMagicButton = nullptr;
    Platform::UI::Button* MagicBookButton = nullptr;

    void UpdateMagic() { ShowTab(0); }
    void UpdateBattleMagic() { ShowTab(1); }
    void UpdateMagBook() { ShowTab(2); }

    std::string TypeName() const override { return "MagicPanel"; }

protected:
    std::vector<TabButton> TabButtons() const override;
    std::optional<std::vector<Entry>> EntriesOf(const Network::Responses::MagicResponse& magic,
                                                std::size_t index) const override;
};

} // namespace TuvraClient::UI
