/*
 * Runs the bag screen as a loop of requests and answers. Construct comes first: it stores the
 * dependencies, listens to the session and wires the buttons. Show, a category change and each
 * item action send requests; a successful bag answer reaches OnMessage, which clears the rows and
 * rebuilds them. Clicks on rows set the selected id, which the action buttons then send. Rows are
 * held by weak references, and pictures arrive through callbacks that check whether their target
 * still exists or is still wanted.
 */
#include "panels/bag/BagPanel.h"

#include "core/fsm/ApplicationFSM.h"
#include "core/log/IAppLogger.h"
#include "network/IncomingMessage.h"
#include "network/requests/BagRequests.h"
#include "network/responses/BagResponse.h"
#include "network/session/SessionController.h"
#include "panels/bag/BagCollectedItem.h"
#include "panels/bag/BagItem.h"
#include "panels/bag/BagPictures.h"
#include "panels/bag/BagWearItem.h"
#include "panels/components/StackedListLayout.h"
#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/Value.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <algorithm>

namespace TuvraClient::UI {
namespace {

using Platform::UI::RectTransform;

template <class Row>
Components::StackedListLayout::Rows ListRows(const std::vector<Platform::Scene::WeakRef<Row>>& rows) {
    Components::StackedListLayout::Rows list;
    for (const auto& row : rows) {
        list.emplace_back(row);
    }
    return list;
}

template <std::size_t N> bool OneOf(const std::array<int, N>& types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

void SetShown(Platform::UI::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject().SetActive(shown);
    }
}

template <class T> void DestroyRow(const Platform::Scene::WeakRef<T>& row) {
    if (T* alive = row.Get()) {
        alive->gameObject().GetScene().Destroy(alive->gameObject());
    }
}

} // namespace

void BagPanel::Construct(const Dependencies& dependencies) {
    // The copy still holds references and raw pointers, so the session, settings, providers and
    // logger must outlive the panel's use of them.
    _dependencies = std::make_unique<Dependencies>(dependencies);
    _messages = dependencies.Session.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessage(message); });
    WireButtons();
}

// The buttons are used without a null check, so the layout must have set them before Construct.
// The subscriptions are not kept, so a second Construct would make one press act twice.
void BagPanel::WireButtons() {
    CloseBagButton->OnClick.Subscribe([this] {
        Base::AppFSM::ApplicationFSM& fsm = _dependencies->ApplicationFsm;
        fsm.ChangeState(fsm.PrevState());
    });
    WearButton->OnClick.Subscribe([this] { SendForSelected<Network::Requests::BagWearRequest>(); });
    WearLeftHandButton->OnClick.Subscribe(
        [this] { SendForSelected<Network::Requests::BagWearLeftRequest>(); });
    TakeOffButton->OnClick.Subscribe([this] { SendForSelected<Network::Requests::BagTakeOffRequest>(); });
    UseItemButton->OnClick.Subscribe([this] { SendForSelected<Network::Requests::UseItemRequest>(); });
    CollectedItemsButton->OnClick.Subscribe([this] { ShowCollectedItemsPanel(true); });
    CollectedItemsCloseButton->OnClick.Subscribe([this] { ShowCollectedItemsPanel(false); });
}

// The action goes for the item last selected, then the category shown is asked for again: the panel
// changes with the server's answer only.
template <class Request> void BagPanel::SendForSelected() {
    Request request;
    request.item_id = std::to_string(_selectedItemId);
    Send(request.ToString());
    TypeSelected(_selectedType);
}

// Before Construct a message is dropped silently, so TypeSelected then only records the category.
void BagPanel::Send(const std::string& text) {
    if (_dependencies != nullptr) {
        _dependencies->Session.SendMsg(text);
    }
}

Platform::Scene::WeakRef<BagPanel> BagPanel::Self() {
    return Handle().As<BagPanel>();
}

void BagPanel::Show(bool shown) {
    PanelComponent::Show(shown);
    if (shown && _dependencies != nullptr) {
        Send(Network::Requests::BagRequest{}.ToString());
        // _selectedType outlives hiding, so the panel reopens on the category last chosen; at
        // first that is 0.
        TypeSelected(_selectedType);
    }
}

void BagPanel::TypeSelected(int type) {
    // Recorded here because FillTypes sets the dropdown back to this value when the answer
    // rebuilds the options.
    _selectedType = type;
    Network::Requests::BagTypeRequest request;
    request.type = std::to_string(type);
    Send(request.ToString());
}

void BagPanel::OnMessage(const Network::IncomingMessage& message) {
    try {
        const Network::APIResponse& envelope = message.Envelope();
        if (envelope.a != "bag" || !envelope.Success()) {
            return;
        }
        // Read finishes before UpdateBag clears anything, so an answer it cannot read leaves the
        // old rows in place. UpdateBag must come before UpdateCollected, since its ClearBag
        // empties the resource rows.
        UpdateBag(message.Read<Network::Responses::BagResponse>());
        if (const std::optional<Platform::Json::Value> bag = message.Root().Find("bag");
            bag && bag->IsObject()) {
            UpdateCollected(*bag);
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("BagPanel: a bag answer not read: ") + error.what());
    }
}

void BagPanel::UpdateBag(const Network::Responses::BagResponse& response) {
    ClearBag();
    // Raised before any fetch starts, so each callback below captures the number of its own
    // answer, and callbacks of the previous answer no longer match.
    ++_answer;
    FillTypes(response.types.value_or(std::vector<std::string>{}));
    PlayerInfoLabel->SetText("<color=red>Здоровье: </color>" + response.hp.value_or("") +
                             "\n<color=blue>Мана: </color>" + response.mana.value_or(""));
    for (const Network::Responses::Item& item :
         response.items.value_or(std::vector<Network::Responses::Item>{})) {
        AddItemRow(item.id, item.type, item.name.value_or(""), item.pic.value_or(""), item.desc.value_or(""),
                   item.dhand.value_or(""));
    }
    const Bag::BagPictures pictures(_dependencies->Resources, _dependencies->Gifs);
    for (const Network::Responses::Wear& worn :
         response.wear.value_or(std::vector<Network::Responses::Wear>{})) {
        // A worn item gets its object only when Fetch calls back, when the response may be gone,
        // hence the copies of worn and the answer number. If answer 3 asks and answer 4 is drawn
        // meanwhile, 4 != 3 and nothing is added. Of two entries with the same id, the first to
        // arrive stays.
        pictures.Fetch(worn.pic.value_or(""), [self = Self(), answer = _answer, worn](
                                                  std::shared_ptr<const Platform::Render::Texture> texture) {
            BagPanel* panel = self.Get();
            if (panel == nullptr || panel->_answer != answer || panel->_wearItems.contains(worn.id)) {
                return;
            }
            const Network::Responses::WearPoint pos = worn.pos.value_or(Network::Responses::WearPoint{});
            Bag::BagWearItem& item = Bag::BagWearItem::Create(panel->WearContainer->gameObject());
            item.Init(worn.id, worn.type, worn.name.value_or(""), worn.desc.value_or(""), std::move(texture),
                      pos.w, pos.h, pos.x, pos.y, pos.z);
            item.Clicked.Subscribe([panel](int id) { panel->WearItemClicked(id); });
            panel->_wearItems.emplace(worn.id, item.Handle().As<Bag::BagWearItem>());
        });
    }
    std::vector<Platform::Scene::WeakRef<Bag::BagItem>> rows;
    for (const auto& [id, row] : _items) {
        rows.push_back(row);
    }
    // One layout pass for the item rows, after the loop has made them. Worn items are not part of
    // it: they take their pos values in Init instead.
    _itemsLayout = Components::StackedListLayout::ApplyAtEndOfFrame(_dependencies->Async, ListRows(rows),
                                                                    *BagItemsContent, Spacing);
}

// The options go in without a change being raised; changes made afterwards ask for that category.
void BagPanel::FillTypes(const std::vector<std::string>& types) {
    for (const std::string& type : types) {
        TypeDropdown->AddOption(type);
    }
    TypeDropdown->SetValueWithoutNotify(_selectedType);
    // Subscribed only after the value is set: a change raised during filling would ask for the
    // category again, and its answer would lead back here without end. The flag tells ClearBag
    // that _typeListener holds a live subscription.
    _typeListener = TypeDropdown->OnValueChanged.Subscribe([this](int type) { TypeSelected(type); });
    _listeningToTypes = true;
}

void BagPanel::AddItemRow(int id, int type, const std::string& name, const std::string& picture,
                          const std::string& description, const std::string& dhand) {
    Bag::BagItem& row = Bag::BagItem::Create(BagItemsContent->gameObject());
    row.Init(id, type, name, picture, description, dhand);
    row.Clicked.Subscribe([this](int clicked) { ItemClicked(clicked); });
    // The row shows its name at once and the icon later. The callback refers weakly to this row's
    // own image, so a texture arriving after a newer answer cannot land on the row that replaced
    // it.
    Bag::BagPictures(_dependencies->Resources, _dependencies->Gifs)
        .Fetch(picture, [icon = row.Icon->Handle().As<Platform::UI::Image>()](
                            std::shared_ptr<const Platform::Render::Texture> texture) {
            if (Platform::UI::Image* image = icon.Get()) {
                image->SetPicture(Platform::UI::Picture::FromImage(std::move(texture)));
            }
        });
    _items.emplace_back(id, row.Handle().As<Bag::BagItem>());
}

void BagPanel::ClearBag() {
    // The listener goes before the options do, so nothing ClearOptions raises can reach
    // TypeSelected and overwrite _selectedType, which FillTypes needs afterwards.
    if (_listeningToTypes) {
        TypeDropdown->OnValueChanged.Unsubscribe(_typeListener);
        _listeningToTypes = false;
    }
    ClearItemInfo();
    TypeDropdown->ClearOptions();
    for (const auto& [id, row] : _items) {
        DestroyRow(row);
    }
    _items.clear();
    for (const auto& [id, worn] : _wearItems) {
        DestroyRow(worn);
    }
    _wearItems.clear();
    for (const auto& row : _collectedItems) {
        DestroyRow(row);
    }
    _collectedItems.clear();
    // Each answer drawn thus brings the main view back, even if the resources were open.
    ShowCollectedItemsPanel(false);
}

void BagPanel::ClearItemInfo() {
    ItemPicture->gameObject().SetActive(false);
    ItemDescription->SetText("");
    for (Platform::UI::Button* button : {UseItemButton, WearButton, WearLeftHandButton, TakeOffButton}) {
        SetShown(button, false);
    }
}

void BagPanel::ShowCollectedItemsPanel(bool show) {
    MainContentPanel->SetActive(!show);
    CollectedItemsPanel->SetActive(show);
}

void BagPanel::UpdateCollected(const Platform::Json::Value& bag) {
    for (const Platform::Json::Value::Member member : bag.Members()) {
        const std::string key(member.Key);
        // The value's kind picks the path: an array describes the resource itself, while another
        // value is the count of a resource looked up in the settings by its key.
        if (member.Item.IsArray()) {
            AddCustomCollectedItem(key, member.Item);
            continue;
        }
        try {
            // Read before the row is created, so a value that cannot be read as text throws while
            // there is nothing to undo: the entry is logged and the loop goes on.
            const std::string count = member.Item.AsText();
            Bag::BagCollectedItem& row = Bag::BagCollectedItem::Create(CollectedItemsContent->gameObject());
            row.gameObject().SetName("CollectedItem_" + key);
            row.Init(key, count, _dependencies->CollectedItems);
            _collectedItems.push_back(row.Handle().As<Bag::BagCollectedItem>());
        } catch (const Platform::Json::JsonError&) {
            _dependencies->Logger.Log(BadCollectedItem);
        }
    }
    _collectedLayout = Components::StackedListLayout::ApplyAtEndOfFrame(
        _dependencies->Async, ListRows(_collectedItems), *CollectedItemsContent, CollectedItemsSpacing);
}

// [count, name, picture address]: the packaged stand-in shows until the picture arrives.
void BagPanel::AddCustomCollectedItem(const std::string& key, const Platform::Json::Value& entry) {
    std::vector<std::string> parts;
    try {
        for (const Platform::Json::Value element : entry.Elements()) {
            parts.push_back(element.AsText());
        }
    } catch (const Platform::Json::JsonError&) {
        // Dropping what was read sends an unreadable element down the same path as an array that
        // is too short.
        parts.clear();
    }
    if (parts.size() < 3) {
        _dependencies->Logger.Log(BadCollectedItem);
        return;
    }
    Bag::BagCollectedItem& row = Bag::BagCollectedItem::Create(CollectedItemsContent->gameObject());
    row.gameObject().SetName("CollectedItem_" + key);
    // The array has the count first, the method takes the name first: "3", "Ruby" and an address
    // give the label "Ruby: 3", the name in bold. Elements after the third are ignored.
    row.InitCustomItem(parts[1], parts[0]);
    row.Picture->SetPicture(Platform::UI::Picture::Named(UnknownItemPicture));
    Bag::BagPictures(_dependencies->Resources, _dependencies->Gifs)
        .Fetch(parts[2], [picture = row.Picture->Handle().As<Platform::UI::Image>()](
                             std::shared_ptr<const Platform::Render::Texture> texture) {
            if (Platform::UI::Image* image = picture.Get()) {
                image->SetPicture(Platform::UI::Picture::FromImage(std::move(texture)));
            }
        });
    _collectedItems.push_back(row.Handle().As<Bag::BagCollectedItem>());
}

void BagPanel::ItemClicked(int id) {
    const auto found =
        std::find_if(_items.begin(), _items.end(), [id](const auto& entry) { return entry.first == id; });
    const Bag::BagItem* row = found == _items.end() ? nullptr : found->second.Get();
    if (row == nullptr) {
        return;
    }
    _selectedItemId = id;
    ItemDescription->SetText(row->Description);
    Bag::BagPictures(_dependencies->Resources, _dependencies->Gifs)
        .Fetch(row->PictureUrl,
               [self = Self(), id](std::shared_ptr<const Platform::Render::Texture> texture) {
                   // A picture of an item no longer selected is not shown.
                   if (BagPanel* panel = self.Get(); panel != nullptr && panel->_selectedItemId == id) {
                       panel->ShowSelectedPicture(std::move(texture));
                   }
               });
    ShowActions(row->Type, row->DoubleHanded, false);
}

void BagPanel::WearItemClicked(int id) {
    const auto found = _wearItems.find(id);
    const Bag::BagWearItem* worn = found == _wearItems.end() ? nullptr : found->second.Get();
    if (worn == nullptr) {
        return;
    }
    _selectedItemId = id;
    ItemDescription->SetText(worn->Description);
    // No fetch here, unlike in ItemClicked: a worn item was given its texture when it was created.
    ShowSelectedPicture(worn->Picture);
    ShowActions(worn->Type, false, true);
}

void BagPanel::ShowSelectedPicture(std::shared_ptr<const Platform::Render::Texture> texture) {
    if (texture == nullptr) {
        return;
    }
    // Sized from the texture: 64 x 48 shows at 128 x 96 with the scale of 2. This must come before
    // the move below, which leaves texture null.
    RectTransform::Of(ItemPicture->gameObject())
        ->SetSize({static_cast<float>(texture->Width()) * ItemPictureScale,
                   static_cast<float>(texture->Height()) * ItemPictureScale});
    ItemPicture->SetPicture(Platform::UI::Picture::FromImage(std::move(texture)));
    ItemPicture->gameObject().SetActive(true);
}

// A worn item can be taken off (and used, when usable); an item in the bag worn, in the left hand too
// when it is a one-handed weapon or a shield, or used.
void BagPanel::ShowActions(int type, bool doubleHanded, bool worn) {
    // Traced for type 7: in the bag it offers wear and left hand, but wear alone when
    // double-handed; worn, it offers take-off alone. Type 12 in the bag offers use alone, as it is
    // not among the wearable types.
    SetShown(UseItemButton, type == UsableType);
    SetShown(WearLeftHandButton, !worn && OneOf(LeftHandTypes, type) && !doubleHanded);
    SetShown(WearButton, !worn && OneOf(WearableTypes, type));
    SetShown(TakeOffButton, worn);
}

// Both tests matter: a reference may still yield a row whose object is already marked destroyed.
// The pointers are borrowed, so use them before the next answer clears the rows.
std::vector<const Bag::BagItem*> BagPanel::Items() const {
    std::vector<const Bag::BagItem*> rows;
    for (const auto& [id, row] : _items) {
        if (const Bag::BagItem* alive = row.Get(); alive != nullptr && !alive->gameObject().IsDestroyed()) {
            rows.push_back(alive);
        }
    }
    return rows;
}

std::vector<const Bag::BagWearItem*> BagPanel::WearItems() const {
    std::vector<const Bag::BagWearItem*> worn;
    for (const auto& [id, item] : _wearItems) {
        if (const Bag::BagWearItem* alive = item.Get();
            alive != nullptr && !alive->gameObject().IsDestroyed()) {
            worn.push_back(alive);
        }
    }
    return worn;
}

// Lists the rows whether or not the resource view is the one showing.
std::vector<const Bag::BagCollectedItem*> BagPanel::CollectedItems() const {
    std::vector<const Bag::BagCollectedItem*> rows;
    for (const auto& row : _collectedItems) {
        if (const Bag::BagCollectedItem* alive = row.Get();
            alive != nullptr && !alive->gameObject().IsDestroyed()) {
            rows.push_back(alive);
        }
    }
    return rows;
}

} // namespace TuvraClient::UI
