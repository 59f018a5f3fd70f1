#pragma once

#include "panels/bag/BagPanelSettings.h"
#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/scene/Routine.h"
#include "platform/scene/WeakRef.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Render {
class Texture;
}
namespace Platform::Json {
class Value;
}
namespace Platform::Scene {
class AsyncProvider;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class Dropdown;
class Image;
class RectTransform;
class RichText;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
}
namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network
namespace TuvraClient::Network::Responses {
struct BagResponse;
}
namespace TuvraClient::Services {
class IAppLogger;
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services
namespace TuvraClient::UI::Bag {
class BagCollectedItem;
class BagItem;
class BagWearItem;
} // namespace TuvraClient::UI::Bag

namespace TuvraClient::UI {

// The bag screen. Its main view lists the bag's items by category beside the figure wearing the worn
// ones, shows the selected item with the actions on it, and the player's health and mana; the second
// view lists the gathered resources. Exactly one of the two views shows; the main one at first.
class BagPanel : public Components::PanelComponent {
public:
    using Settings = BagPanelSettings;

    struct Dependencies {
        Network::SessionController& Session;
        Platform::Scene::AsyncProvider& Async;
        // Either may be null: no picture is ever shown then.
        Services::IResourceProvider* Resources = nullptr;
        Services::IGifProvider* Gifs = nullptr;
        const Settings& CollectedItems;
        Base::AppFSM::ApplicationFSM& ApplicationFsm;
        Services::IAppLogger& Logger;
    };

    // Builds the panel "BagPanel", hidden, under `parent`, each control named as its field:
    // "MainContentPanel" holds the item list "BagItemsScroll/BagItemsContent", the figure
    // "WearContainer" and the selected item's controls; "CollectedItemsPanel" starts hidden and holds
    // "CollectedItemsScroll/CollectedItemsContent" and "CollectedItemsCloseButton".
    static BagPanel& Create(Platform::Scene::GameObject& parent);

    static constexpr float ItemPictureScale = 2.0f;
    static constexpr float Spacing = 10.0f;
    static constexpr float CollectedItemsSpacing = 30.0f;
    static constexpr int UsableType = 12;
    static constexpr std::array<int, 14> WearableTypes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 17, 24, 25};
    static constexpr std::array<int, 2> LeftHandTypes{7, 17};
    static constexpr const char* UnknownItemPicture = "unknown_item";
    // The figure the worn items lie on.
    static constexpr const char* FigurePicture = "bag_figure";
    static constexpr const char* BadCollectedItem = "Can't create item.";

    Platform::UI::RichText* PlayerInfoLabel = nullptr;
    Platform::UI::Dropdown* TypeDropdown = nullptr;
    Platform::UI::RectTransform* BagItemsContent = nullptr;
    Platform::UI::Image* ItemPicture = nullptr;
    Platform::UI::RichText* ItemDescription = nullptr;
    Platform::UI::RectTransform* WearContainer = nullptr;
    Platform::UI::Button* UseItemButton = nullptr;
    Platform::UI::Button* WearButton = nullptr;
    Platform::UI::Button* TakeOffButton = nullptr;
    Platform::UI::Button* WearLeftHandButton = nullptr;
    Platform::UI::Button* CloseBagButton = nullptr;
    Platform::UI::Button* CollectedItemsButton = nullptr;
    Platform::UI::Button* CollectedItemsCloseButton = nullptr;
    Platform::Scene::GameObject* MainContentPanel = nullptr;
    Platform::Scene::GameObject* CollectedItemsPanel = nullptr;
    Platform::UI::RectTransform* CollectedItemsContent = nullptr;

    // Listens to the session's bag answers and wires the buttons. Until then the panel only shows and
    // hides.
    void Construct(const Dependencies& dependencies);

    // Showing asks the server for the bag, then for the chosen category.
    void Show(bool shown) override;
    void TypeSelected(int type);
    void ItemClicked(int id);
    void WearItemClicked(int id);
    void ShowCollectedItemsPanel(bool show);
    void ClearBag();
    void ClearItemInfo();

    // What is shown now: the bag rows in received order, the worn items by id, the resource rows.
    std::vector<const Bag::BagItem*> Items() const;
    std::vector<const Bag::BagWearItem*> WearItems() const;
    std::vector<const Bag::BagCollectedItem*> CollectedItems() const;
    int SelectedType() const { return _selectedType; }
    int SelectedItemId() const { return _selectedItemId; }

    std::string TypeName() const override { return "BagPanel"; }

private:
    void WireButtons();
    template <class Request> void SendForSelected();
    void Send(const std::string& text);
    void OnMessage(const Network::IncomingMessage& message);
    void UpdateBag(const Network::Responses::BagResponse& response);
    void FillTypes(const std::vector<std::string>& types);
    void AddItemRow(int id, int type, const std::string& name, const std::string& picture,
                    const std::string& description, const std::string& dhand);
    void UpdateCollected(const Platform::Json::Value& bag);
    void AddCustomCollectedItem(const std::string& key, const Platform::Json::Value& entry);
    void ShowSelectedPicture(std::shared_ptr<const Platform::Render::Texture> texture);
    void ShowActions(int type, bool doubleHanded, bool worn);
    Platform::Scene::WeakRef<BagPanel> Self();

    std::unique_ptr<Dependencies> _dependencies;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
    std::uint64_t _typeListener = 0;
    bool _listeningToTypes = false;
    std::vector<std::pair<int, Platform::Scene::WeakRef<Bag::BagItem>>> _items;
    std::map<int, Platform::Scene::WeakRef<Bag::BagWearItem>> _wearItems;
    std::vector<Platform::Scene::WeakRef<Bag::BagCollectedItem>> _collectedItems;
    int _selectedType = 0;
    int _selectedItemId = 0;
    // Counts the answers drawn: a picture asked for by an older one is not shown.
    std::uint64_t _answer = 0;
    Platform::Scene::RoutineHandle _itemsLayout;
    Platform::Scene::RoutineHandle _collectedLayout;
};

} // namespace TuvraClient::UI
