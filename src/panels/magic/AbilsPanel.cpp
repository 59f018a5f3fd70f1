/*
 * Turns the ability lists of a magic response into rows and adds a town choice to teleport casts;
 * the rows, tabs and sending come from SpellPanel. A cast that reaches CastOwnKind with a teleport
 * pid opens the selector, and the pressed town sends the request. A successful answer comes back
 * through OnCastSucceeded, which reloads the scene. SetTeleport has to run first for that path to
 * be taken.
 */
#include "panels/magic/AbilsPanel.h"

#include "network/requests/MagicRequests.h"
#include "panels/dialogs/IMessageDialogFactory.h"
#include "panels/magic/SpellListLayout.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace TuvraClient::UI {
namespace {

// An absent list stays nullopt while a list with no abilities gives an empty vector, so Tabs can
// tell the two apart. Missing ids become empty strings.
std::optional<std::vector<SpellPanel::Entry>>
AbilityEntries(const std::optional<std::vector<Network::Responses::Ability>>& list) {
    if (!list) {
        return std::nullopt;
    }
    std::vector<SpellPanel::Entry> entries;
    for (const auto& ability : *list) {
        entries.push_back({.Name = ability.name,
                           .Count = ability.cnt,
                           .CanUse = ability.canuse,
                           .Starts = SpellPanel::Entry::Use::Spell,
                           .Id = ability.cid.value_or(""),
                           .Pid = ability.pid.value_or(""),
                           .Picture = SpellPanel::PictureOf(ability.pid.value_or(""))});
    }
    return entries;
}

} // namespace

AbilsPanel& AbilsPanel::Create(Platform::Scene::GameObject& parent) {
    Platform::Scene::GameObject& root = Components::PanelWidgets::Screen(parent, "AbilsPanel", true);
    auto& panel = root.AddComponent<AbilsPanel>();
    // The component is added before Build because the tab entries point at its fields, which Build
    // fills.
    const SpellListLayout layout = SpellListLayout::Build(
        root, "Умения",
        {{"AbilsButton", "Умения", &panel.AbilsButton}, {"KnightButton", "Рыцарь", &panel.KnightButton}});
    panel.Content = layout.Content;
    panel.CloseButton = layout.CloseButton;
    return panel;
}

void AbilsPanel::SetTeleport(MessageDialog::IMessageDialogFactory& dialogs, SceneReload reloadScene) {
    // Only the factory's address is kept, so the factory must outlive the panel's use of it.
    _dialogs = &dialogs;
    _reloadScene = std::move(reloadScene);
}

std::vector<SpellPanel::TabButton> AbilsPanel::TabButtons() const {
    // The order fixes the tab numbers: position 0 must match case 0 of EntriesOf and UpdateAbils,
    // position 1 case 1 and UpdateKnight.
    return {{"abilities", AbilsButton}, {"knight", KnightButton}};
}

std::optional<std::vector<SpellPanel::Entry>>
AbilsPanel::EntriesOf(const Network::Responses::MagicResponse& magic, std::size_t index) const {
    switch (index) {
    case 0:
        return AbilityEntries(magic.abils);
    case 1:
        return AbilityEntries(magic.knight);
    default:
        return std::nullopt;
    }
}

bool AbilsPanel::IsTeleport(const std::string& pid) {
    return std::find(std::begin(TeleportSpells), std::end(TeleportSpells), pid) != std::end(TeleportSpells);
}

// False sends Cast on to a plain CastRequest; true tells it that the selector will do the sending.
bool AbilsPanel::CastOwnKind(const std::string& cid, const std::string& pid) {
    if (!IsTeleport(pid) || _dialogs == nullptr) {
        return false;
    }
    ShowTownSelector(cid, pid);
    return true;
}

// The town buttons leave the selector up: a refused teleport lets the player pick again.
void AbilsPanel::ShowTownSelector(const std::string& cid, const std::string& pid) {
    std::vector<MessageDialog::MessageButtonConfig> buttons;
    for (std::size_t town = 0; town < std::size(Towns); ++town) {
        buttons.push_back({Towns[town], [this, cid, pid, town] {
                               // OnCastAnswer clears the remembered pid on refusals too, so each
                               // press goes through AwaitCastAnswer before sending.
                               AwaitCastAnswer(pid);
                               Network::Requests::CastRequestTeleport request;
                               request.cid = cid;
                               // Town numbers start at 1: index 0 is sent as "1", index 2 as "3".
                               request.town = std::to_string(town + 1);
                               Send(request);
                           }});
    }
    // The new dialog does not exist yet at this point, so the handler looks up _townSelector when
    // it is pressed.
    buttons.push_back({CancelCaption, [this] {
                           if (_townSelector) {
                               _townSelector->Dispose();
                           }
                       }});
    if (_townSelector) {
        _townSelector->Dispose();
    }
    _townSelector = _dialogs->Create(TeleportTitle, std::move(buttons));
}

void AbilsPanel::OnCastSucceeded(const std::string& pid) {
    if (IsTeleport(pid) && _reloadScene) {
        _reloadScene();
    }
}

} // namespace TuvraClient::UI
