#pragma once

#include "panels/magic/SpellPanel.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
}
namespace TuvraClient::UI::MessageDialog {
class IMessageDialog;
class IMessageDialogFactory;
} // namespace TuvraClient::UI::MessageDialog

namespace TuvraClient::UI {

// The abilities screen: the player's abilities and knight abilities in two tabs, one row per entry with
// its count and cast button. A teleport ability asks for one of three towns; once the server has moved
// the player there, the game scene is loaded anew.
class AbilsPanel : public SpellPanel {
public:
    static constexpr const char* TeleportTitle = "Телепорт";
    // The towns in the order of their numbers "1", "2", "3".
    static constexpr const char* Towns[] = {"Ковчег", "Среднеморье", "Утес дракона"};
    static constexpr const char* CancelCaption = "Отмена";

    // Builds the panel "AbilsPanel", hidden, under `parent`: the tabs and "CloseButton" by their field
    // names and the row list "ContentScroll/Content".
    static AbilsPanel& Create(Platform::Scene::GameObject& parent);

    Platform::UI::Button* AbilsButton = nullptr;
    Platform::UI::Button* KnightButton = nullptr;

    // Loads the game scene anew.
    using SceneReload = std::function<void()>;
    // The town selector's dialogs, and what follows a teleport. Without them a teleport ability is cast
    // as a plain one.
    void SetTeleport(MessageDialog::IMessageDialogFactory& dialogs, SceneReload reloadScene);

    void UpdateAbils() { ShowTab(0); }
    void UpdateKnight() { ShowTab(1); }

    std::string TypeName() const override { return "AbilsPanel"; }

protected:
    std::vector<TabButton> TabButtons() const override;
    std::optional<std::vector<Entry>> EntriesOf(const Network::Responses::MagicResponse& magic,
                                                std::size_t index) const override;
    bool CastOwnKind(const std::string& cid, const std::string& pid) override;
    void OnCastSucceeded(const std::string& pid) override;

private:
    static bool IsTeleport(const std::string& pid);
    void ShowTownSelector(const std::string& cid, const std::string& pid);

    MessageDialog::IMessageDialogFactory* _dialogs = nullptr;
    SceneReload _reloadScene;
    std::shared_ptr<MessageDialog::IMessageDialog> _townSelector;
};

} // namespace TuvraClient::UI
