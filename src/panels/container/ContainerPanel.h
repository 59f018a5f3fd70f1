#pragma once

#include "panels/components/PanelComponent.h"
#include "platform/common/Event.h"
#include "platform/scene/WeakRef.h"
#include "platform/ui/Picture.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Scene {
class GameObject;
}
namespace Platform::UI {
class Button;
class RectTransform;
} // namespace Platform::UI
namespace TuvraClient::Base::AppFSM {
class ApplicationFSM;
class IAppState;
} // namespace TuvraClient::Base::AppFSM
namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network
namespace TuvraClient::Network::Responses {
struct GetItemResponse;
}
namespace TuvraClient::Services {
class IGifProvider;
class IResourceProvider;
} // namespace TuvraClient::Services

namespace TuvraClient::UI {

class ContainerItem;

// The contents of an opened chest: one row per entry, the money first as the server lists it. A chest's
// "get" answer opens it (the container state) and replaces its rows; its close button goes back.
class ContainerPanel : public Components::PanelComponent {
public:
    // Space above the first row, between rows and (twice) below the last.
    static constexpr float Padding = 50.0f;
    static constexpr const char* MoneyName = "Money";

    struct Dependencies {
        Base::AppFSM::ApplicationFSM& ApplicationFsm;
        Base::AppFSM::IAppState& ContainerState;
        Network::SessionController& Session;
        // Null providers show no item pictures.
        Services::IResourceProvider* ResourceProvider = nullptr;
        Services::IGifProvider* GifProvider = nullptr;
        // The packaged gold picture of the money row; empty shows none.
        Platform::UI::Picture GoldIcon;
    };

    // Builds the panel "ContainerPanel", hidden, under `parent`: "CloseButton" and the row list
    // "ItemsScroll/ItemsContent".
    static ContainerPanel& Create(Platform::Scene::GameObject& parent);

    // Listens to the session's answers and wires the close button. Once.
    void Construct(const Dependencies& dependencies);

    // A chest's successful "get" answer: opens the panel with its entries. Anything else is ignored.
    void OnMessageReceived(const Network::IncomingMessage& message);

    // The rows now shown, in order; none destroyed.
    std::vector<ContainerItem*> Items() const;

    Platform::UI::RectTransform* ItemsContent = nullptr;
    Platform::UI::Button* CloseButton = nullptr;

    std::string TypeName() const override { return "ContainerPanel"; }

private:
    void ShowContents(const Network::Responses::GetItemResponse& answer);
    void ClearItems();

    std::optional<Dependencies> _dependencies;
    std::vector<Platform::Scene::WeakRef<ContainerItem>> _items;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
};

} // namespace TuvraClient::UI
