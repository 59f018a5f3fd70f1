#pragma once

namespace TuvraClient::UI {

class UIInstaller;

// Registers the panels and views of the game screens with `installer`, each made from its Create on
// the panel canvas the first time something resolves it: the overlay, the scan and craft panels, chat,
// map, bag, magic, abilities, container, quest, and the battle panel and battle field. Once only, before
// anything resolves them; binding twice throws PanelBindingError.
void BindGamePanels(UIInstaller& installer);

} // namespace TuvraClient::UI
