/*
 * Runs a tabbed list of spells and items: it stores the latest magic response, builds a row per
 * entry of the chosen tab and starts the entry when its button is pressed. Derived classes supply
 * the tabs and entries and may take over casts of their own. Construct must come after the buttons
 * are in place, as it wires them and the message stream. Cast leaves the pid in _lastPid, and the
 * next "cast" answer takes it out to decide what follows.
 */
#include "panels/magic/SpellPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/requests/BagRequests.h"
#include "network/requests/MagicRequests.h"
#include "network/session/SessionController.h"
#include "panels/magic/MagicListItem.h"
#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace TuvraClient::UI {
namespace {

using namespace Network::Requests;

template <std::size_t N> bool IsOneOf(const std::string& pid, const std::string_view (&kinds)[N]) {
    return std::find(std::begin(kinds), std::end(kinds), pid) != std::end(kinds);
}

// Has to give the same text as the two Init calls in ShowTab, because Tabs reports the rows with
// it.
std::string RowText(const std::optional<std::string>& name, const std::optional<int>& count) {
    return count ? MagicListItem::Label(name, *count) : name.value_or("");
}

} // namespace

void SpellPanel::Construct(Base::AppFSM::ApplicationFSM& applicationFsm,
                           Network::SessionController& sessionController) {
    _applicationFsm = &applicationFsm;
    _sessionController = &sessionController;
    if (CloseButton != nullptr) {
        CloseButton->OnClick.Subscribe([this] { Close(); });
    }
    _messages = sessionController.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
    const std::vector<TabButton> tabs = TabButtons();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        if (tabs[index].Button != nullptr) {
            // The index is the tab's position in TabButtons, the same number EntriesOf receives; a
            // tab whose button is null is skipped but keeps its number.
            tabs[index].Button->OnClick.Subscribe([this, index] { ShowTab(index); });
        }
    }
}

// With no state before this one there is nowhere to return to, and the panel stays.
void SpellPanel::Close() {
    if (_applicationFsm != nullptr && _applicationFsm->PrevState() != nullptr) {
        _applicationFsm->ChangeState(_applicationFsm->PrevState());
    }
}

void SpellPanel::UseItem(const std::string& itemId) {
    UseItemRequest request;
    request.item_id = itemId;
    Send(request);
}

// Picks the request by pid, and the first match wins. Cell, enemy and tactic casts only raise an
// event here; the request goes out when the callback is called, which may be later, so it holds
// its own copy of cid. Derived classes get their turn after the shared kinds, and a plain
// CastRequest is the last resort.
void SpellPanel::Cast(const std::string& cid, const std::string& pid) {
    if (IsOneOf(pid, TargetCellSpells)) {
        SelectCellToCast.Raise([this, cid](Network::IntPoint cell) {
            CastToCellRequest request;
            request.cid = cid;
            request.x = std::to_string(cell.x);
            request.y = std::to_string(cell.y);
            Send(request);
        });
    } else if (IsOneOf(pid, TargetEnemySpells)) {
        SelectEnemyToCast.Raise([this, cid](const std::string& enemy) {
            CastToEnemyRequest request;
            request.cid = cid;
            request.toid = enemy;
            Send(request);
        });
    } else if (pid == PetTargetSpell) {
        CastRequestPettarget request;
        request.cid = cid;
        Send(request);
    } else if (pid == TacticSpell) {
        SelectTactic.Raise([this, cid](int tactic) {
            CastRequestTactic request;
            request.cid = cid;
            request.tactic = tactic;
            Send(request);
        });
    } else if (!CastOwnKind(cid, pid)) {
        CastRequest request;
        request.cid = cid;
        Send(request);
    }
    // Set in every branch, even while a target is still to be chosen, so that OnCastAnswer knows
    // which spell was answered.
    _lastPid = pid;
}

// The groups are tried in order, and a pid in none of them gets the ward icon, so the result is
// never empty.
std::string SpellPanel::PictureOf(const std::string& pid) {
    if (IsOneOf(pid, TargetCellSpells)) {
        return "spell_fireball";
    }
    if (IsOneOf(pid, TargetEnemySpells)) {
        return "spell_lightning";
    }
    if (IsOneOf(pid, TeleportSpells)) {
        return "spell_teleport";
    }
    return "spell_ward";
}

bool SpellPanel::CastOwnKind(const std::string&, const std::string&) {
    return false;
}

void SpellPanel::OnCastSucceeded(const std::string&) {}

void SpellPanel::Send(const Network::APIRequest& request) {
    if (_sessionController == nullptr) {
        Platform::Log::Warning(TypeName() + ": not constructed, a request is dropped");
        return;
    }
    _sessionController->SendMsg(request.ToString());
}

void SpellPanel::OnMessageReceived(const Network::IncomingMessage& message) {
    try {
        const Network::APIResponse& envelope = message.Envelope();
        if (envelope.a == "magic" && envelope.Success()) {
            // If Read throws, the assignment does not happen, and the previous response and its
            // rows stay.
            _magic = message.Read<Network::Responses::MagicResponse>();
            ShowTab(0);
        } else if (envelope.a == "cast") {
            // Refusals are passed on as well, so that the remembered pid is cleared.
            OnCastAnswer(envelope.Success());
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(TypeName() + ": a message could not be read: " + error.what());
    }
}

void SpellPanel::OnCastAnswer(bool succeeded) {
    // Taken out at once, so a remembered pid serves one answer only. A success with nothing
    // remembered is ignored.
    const std::optional<std::string> pid = std::exchange(_lastPid, std::nullopt);
    if (!succeeded || !pid) {
        return;
    }
    // For these spells the event takes the place of OnCastSucceeded.
    if (IsOneOf(*pid, TurnLimitSpells)) {
        TurnConfigCast.Raise(true, true);
        return;
    }
    OnCastSucceeded(*pid);
}

void SpellPanel::ShowTab(std::size_t index) {
    _shownTab = index;
    // Cleared before the checks, so a tab without data does not keep the old tab's rows.
    ClearRows();
    if (!_magic || Content == nullptr) {
        return;
    }
    const std::optional<std::vector<Entry>> entries = EntriesOf(*_magic, index);
    if (!entries) {
        return;
    }
    for (const Entry& entry : *entries) {
        // Rows are named "0", "1", "2" by the number already made, which works because ClearRows
        // has just emptied _items.
        MagicListItem& item = MagicListItem::Create(Content->gameObject(), std::to_string(_items.size()));
        if (entry.Count) {
            item.Init(entry.Name, *entry.Count);
        } else {
            item.Init(entry.Name);
        }
        if (_pictures && !entry.Picture.empty()) {
            _pictures(entry.Picture, *item.Icon);
        }
        if (entry.CanUse <= 0) {
            item.CastButton->gameObject().SetActive(false);
        } else {
            // The handler holds a copy of entry, as entries is gone once ShowTab returns.
            item.CastButton->OnClick.Subscribe([this, entry] {
                Start(entry);
                Close();
            });
        }
        _items.push_back(Platform::Scene::MakeWeak(item));
    }
    Arrange();
}

void SpellPanel::Start(const Entry& entry) {
    if (entry.Starts == Entry::Use::Item) {
        UseItem(entry.Id);
    } else {
        Cast(entry.Id, entry.Pid);
    }
}

void SpellPanel::ClearRows() {
    // Items returns a separate list, so destroying rows does not disturb the loop.
    for (MagicListItem* item : Items()) {
        item->gameObject().GetScene().Destroy(item->gameObject());
    }
    _items.clear();
}

// Needs a non-null Content, which ShowTab has checked. Each row hangs below the one before: three
// rows 90 high with a Spacing of, say, 10 get the offsets 0, -100 and -200, and the content
// becomes 300 plus BottomPadding high.
void SpellPanel::Arrange() {
    float total = 0.0f;
    for (MagicListItem* item : Items()) {
        item->SetVerticalOffset(-total);
        total += item->Height() + Spacing;
    }
    Content->SetHeight(total + BottomPadding);
}

// The handles are weak and do not keep rows alive, so expired and destroyed rows are left out
// here.
std::vector<MagicListItem*> SpellPanel::Items() const {
    std::vector<MagicListItem*> items;
    for (const auto& handle : _items) {
        if (MagicListItem* item = handle.Get(); item != nullptr && !item->IsDestroyed()) {
            items.push_back(item);
        }
    }
    return items;
}

// Worked out from _magic and not from the widgets, so it also covers tabs that are not on show.
// Rows stays nullopt without a response or a list; an empty list gives empty Rows.
std::vector<SpellPanel::Tab> SpellPanel::Tabs() const {
    std::vector<Tab> tabs;
    const std::vector<TabButton> buttons = TabButtons();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        Tab tab{buttons[index].Name, std::nullopt};
        if (_magic) {
            if (const auto entries = EntriesOf(*_magic, index)) {
                tab.Rows.emplace();
                for (const Entry& entry : *entries) {
                    tab.Rows->push_back({RowText(entry.Name, entry.Count), entry.CanUse > 0});
                }
            }
        }
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

} // namespace TuvraClient::UI
