#pragma once

#include "network/IntPoint.h"
#include "network/responses/MagicResponse.h"
#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/scene/WeakRef.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {
class Button;
class Image;
class RectTransform;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
}
namespace TuvraClient::Network {
class APIRequest;
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network

namespace TuvraClient::UI {

class MagicListItem;

// What the magic and the abilities panels share: tabs of rows filled from the last "magic" answer, each
// row casting or using its entry and closing the panel, and casts that hand the choice of their target
// (a cell, an enemy, a tactic) to whoever listens on the battle side. Panels close by returning to the
// state they were opened from.
class SpellPanel : public Components::PanelComponent {
public:
    static constexpr float Spacing = 20.0f;
    static constexpr float BottomPadding = 700.0f;
    // Spells aimed at a cell of the battle field, and spells aimed at an enemy.
    static constexpr std::string_view TargetCellSpells[] = {"10015", "10004", "10002",
                                                            "10012", "10003", "10014"};
    static constexpr std::string_view TargetEnemySpells[] = {"10018", "10005", "10008", "10010"};
    // Cast at the player's pet, without a choice.
    static constexpr std::string_view PetTargetSpell = "10000";
    static constexpr std::string_view TacticSpell = "10023";
    // Spells whose success lifts the hit and block limits of the turn under way.
    static constexpr std::string_view TurnLimitSpells[] = {"10007", "10011", "10021"};
    // Spells that move the player to a town (the abilities panel asks which).
    static constexpr std::string_view TeleportSpells[] = {"10027", "100240802"};

    using CellCallback = std::function<void(Network::IntPoint)>;
    using EnemyCallback = std::function<void(const std::string&)>;
    using TacticCallback = std::function<void(int)>;

    // A cast that needs a cell of the battle field.
    Platform::Event<CellCallback> SelectCellToCast;
    // A cast that needs another fighter, by id.
    Platform::Event<EnemyCallback> SelectEnemyToCast;
    // A tactic cast: the callback takes the tactic 0 .. 3.
    Platform::Event<TacticCallback> SelectTactic;
    // A cast has lifted the turn's hit limit, block limit or both.
    Platform::Event<bool, bool> TurnConfigCast;

    Platform::UI::RectTransform* Content = nullptr;
    Platform::UI::Button* CloseButton = nullptr;

    // One entry of a tab as its row shows it.
    struct Row {
        std::string Text;
        bool CanCast = false;
    };
    struct Tab {
        std::string Name;
        // Absent when the last answer has no list for the tab.
        std::optional<std::vector<Row>> Rows;
    };

    // One entry of a tab: its name, its count when the tab shows counts, and what its button starts: the
    // item `Id` is used, or spell `Cid` of kind `Pid` is cast.
    struct Entry {
        enum class Use { Item, Spell };
        std::optional<std::string> Name;
        std::optional<int> Count;
        int CanUse = 0;
        Use Starts = Use::Item;
        std::string Id;
        std::string Pid;
        // The row's icon, a picture name on the game's web site.
        std::string Picture;
    };
    struct TabButton {
        std::string Name;
        Platform::UI::Button* Button = nullptr;
    };

    // Shows picture `picture` of the game's web site in `icon` once it has arrived.
    using PictureSource = std::function<void(const std::string& picture, Platform::UI::Image& icon)>;
    // Without pictures, rows show no icon.
    void SetPictures(PictureSource pictures) { _pictures = std::move(pictures); }
    // The icon of a spell: it shows how the spell is aimed.
    static std::string PictureOf(const std::string& pid);

    void Construct(Base::AppFSM::ApplicationFSM& applicationFsm,
                   Network::SessionController& sessionController);
    void Close();
    // Starts spell `cid` of kind `pid`: a targeted kind waits for its target from the battle side, the
    // rest are sent at once. The panel then waits for the "cast" answer of this kind.
    void Cast(const std::string& cid, const std::string& pid);
    void UseItem(const std::string& itemId);

    // Redraws tab `index` (in the order of the tab buttons) from the last answer.
    void ShowTab(std::size_t index);
    std::size_t ShownTab() const { return _shownTab; }
    // Every tab with its entries as the last answer gives them.
    std::vector<Tab> Tabs() const;
    std::vector<MagicListItem*> Items() const;
    const std::optional<Network::Responses::MagicResponse>& LastAnswer() const { return _magic; }
    const std::optional<std::string>& LastPid() const { return _lastPid; }

protected:
    virtual std::vector<TabButton> TabButtons() const = 0;
    // The entries of tab `index`, none when the answer lacks its list.
    virtual std::optional<std::vector<Entry>> EntriesOf(const Network::Responses::MagicResponse& magic,
                                                        std::size_t index) const = 0;
    // A cast of a kind this panel handles itself; false leaves it to the plain cast request.
    virtual bool CastOwnKind(const std::string& cid, const std::string& pid);
    // A successful cast answer for a kind that did not lift the turn's limits.
    virtual void OnCastSucceeded(const std::string& pid);

    void Send(const Network::APIRequest& request);
    // The next "cast" answer is for a cast of kind `pid` (one sent again from a dialog).
    void AwaitCastAnswer(const std::string& pid) { _lastPid = pid; }

private:
    void OnMessageReceived(const Network::IncomingMessage& message);
    void OnCastAnswer(bool succeeded);
    void Start(const Entry& entry);
    void ClearRows();
    void Arrange();

    Base::AppFSM::ApplicationFSM* _applicationFsm = nullptr;
    Network::SessionController* _sessionController = nullptr;
    std::optional<Network::Responses::MagicResponse> _magic;
    std::vector<Platform::Scene::WeakRef<MagicListItem>> _items;
    std::optional<std::string> _lastPid;
    std::size_t _shownTab = 0;
    PictureSource _pictures;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
};

} // namespace TuvraClient::UI
