/*
 * Shows a chest's contents when the session delivers a successful "get" answer for one. The
 * message is filtered and parsed first, then the old rows are cleared, the container state is
 * entered and new rows are stacked from the top. Create builds the widgets and must come before
 * Construct, which stores the dependencies that both the message handler and the close button use.
 * Rows are held by weak references, since the scene owns their objects.
 */
#include "panels/container/ContainerPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "network/IncomingMessage.h"
#include "network/responses/CraftResponses.h"
#include "network/session/SessionController.h"
#include "panels/components/PanelWidgets.h"
#include "panels/container/ContainerItem.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "resources/RemotePicture.h"

namespace TuvraClient::UI {
namespace {

using Network::Responses::GetItemResponse;
using Network::Responses::ItemInfo;

// A chest's item type begins with "s".
bool IsChest(const GetItemResponse& answer) {
    // An answer without a type is not a chest, and the test is case-sensitive.
    return answer.type.has_value() && answer.type->starts_with('s');
}

} // namespace

ContainerPanel& ContainerPanel::Create(Platform::Scene::GameObject& parent) {
    using Components::PanelWidgets;
    Platform::Scene::GameObject& root = PanelWidgets::Screen(parent, "ContainerPanel", true);
    auto& panel = root.AddComponent<ContainerPanel>();
    PanelWidgets::Title(root, "Содержимое");
    panel.CloseButton = &PanelWidgets::CloseButton(root, "CloseButton");
    panel.ItemsContent =
        PanelWidgets::ScrollView(root, "ItemsScroll", "ItemsContent", {0.0f, -50.0f}, {1840.0f, 880.0f})
            .Content();
    return panel;
}

void ContainerPanel::Construct(const Dependencies& dependencies) {
    _dependencies.emplace(dependencies);
    // The handler captures this, so the subscription is kept in a member and ends with the panel.
    _messages = dependencies.Session.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
    // The button is the panel's child and lives as long as it.
    CloseButton->OnClick.Subscribe([this] {
        Base::AppFSM::ApplicationFSM& fsm = _dependencies->ApplicationFsm;
        // Without a previous state there is nowhere to go back to, and the press does nothing.
        if (fsm.PrevState() != nullptr) {
            fsm.ChangeState(fsm.PrevState());
        }
    });
}

void ContainerPanel::OnMessageReceived(const Network::IncomingMessage& message) {
    try {
        const Network::APIResponse& envelope = message.Envelope();
        if (envelope.a != "get" || !envelope.Success()) {
            return;
        }
        // Parsing comes before any change to the panel, so an answer that can't be read leaves the
        // present rows and state as they were.
        const auto answer = message.Read<GetItemResponse>();
        if (IsChest(answer)) {
            ShowContents(answer);
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("ContainerPanel: a \"get\" answer could not be read: ") +
                               error.what());
    }
}

void ContainerPanel::ShowContents(const GetItemResponse& answer) {
    ClearItems();
    // Already open (a second chest taken from behind the panel): the state before stays the one to go
    // back to.
    if (!_dependencies->ApplicationFsm.IsCurrent(_dependencies->ContainerState)) {
        _dependencies->ApplicationFsm.ChangeState(_dependencies->ContainerState);
    }
    // A missing or empty list still opens the panel, just without rows.
    if (!answer.items || answer.items->empty()) {
        return;
    }
    const Services::RemotePicture pictures(_dependencies->ResourceProvider, _dependencies->GifProvider);
    // Offset is the distance from the content's top to the next row's top edge. With two rows 100
    // high, they go to -50 and -200, offset ends at 350 and the content becomes 400 high, which
    // leaves 100 below the last row.
    float offset = Padding;
    for (const ItemInfo& entry : *answer.items) {
        // "Item0", "Item1", ...: a path reaches each row.
        ContainerItem& row =
            ContainerItem::Create(ItemsContent->gameObject(), "Item" + std::to_string(_items.size()));
        // A positive amount makes this the money row: its count is the amount, and the entry's own
        // name, count and picture are not used.
        if (entry.money > 0) {
            row.Init(MoneyName, std::to_string(entry.money));
            if (!_dependencies->GoldIcon.IsEmpty()) {
                row.Picture->SetPicture(_dependencies->GoldIcon);
                // Create left the picture hidden, so it has to be switched on here; with an empty
                // icon it stays hidden.
                row.Picture->gameObject().SetActive(true);
            }
        } else {
            row.Init(entry.name.value_or(""), std::to_string(entry.cnt));
            pictures.SetImage(entry.pic.value_or(""), *row.Picture);
        }
        row.SetPosition({0.0f, -offset});
        _items.push_back(row.Handle().As<ContainerItem>());
        offset += row.Size().y + Padding;
    }
    ItemsContent->SetHeight(offset + Padding);
}

void ContainerPanel::ClearItems() {
    // Destroys the whole row object, not just its component, and skips rows that are already gone.
    // Emptying the list also makes the row names start again at "Item0".
    for (const auto& item : _items) {
        if (ContainerItem* row = item.Get()) {
            gameObject().GetScene().Destroy(row->gameObject());
        }
    }
    _items.clear();
}

std::vector<ContainerItem*> ContainerPanel::Items() const {
    std::vector<ContainerItem*> rows;
    for (const auto& item : _items) {
        // Both checks are needed: a handle may give null, or a row whose object is already marked
        // destroyed.
        if (ContainerItem* row = item.Get(); row != nullptr && !row->gameObject().IsDestroyed()) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace TuvraClient::UI
