#pragma once

#include "panels/dialogs/MessageFactory.h"
#include "panels/dialogs/MessagePanel.h"
#include "panels/login/LoginPanel.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform::Scene {
class AsyncProvider;
class GameObject;
class Scene;
} // namespace Platform::Scene
namespace Platform::Storage {
class ICredentialStore;
class ISettingsStore;
} // namespace Platform::Storage
namespace Platform::UI {
class Canvas;
}
namespace TuvraClient::Services {
class PopupMessageService;
}

namespace TuvraClient::UI {

// Asking for a panel that was never bound, or one whose making asks for itself.
class PanelBindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The panel set of the game scene. InstallBindings registers how each panel is made; a panel is made
// once, the first time something asks for it (Resolve), and lives as long as the scene. Panels are
// components built in code on four canvases: the head-up display over the world, the panels above it,
// then the pop-up strip, and on top the dialogs. The panels' screens are laid out for the whole 1920 x
// 1080 reference area, so the interface scale only makes them smaller; the head-up display, the strip
// and the dialogs need less room and grow with it as far as the window holds them. Panels of other
// subsystems are added with Bind before anyone resolves them.
class UIInstaller {
public:
    // The name the login panel is registered under.
    static constexpr std::string_view LoginPanelName = "LoginPanel";

    struct Dependencies {
        Platform::Scene::Scene& World;
        Platform::Scene::AsyncProvider& Async;
        Platform::Storage::ISettingsStore& Settings;
        Platform::Storage::ICredentialStore& Credentials;
        // The keypad shuffle's random draws; the device's generator when empty.
        LoginPanel::RandomIndex Random = {};
    };

    explicit UIInstaller(Dependencies dependencies);
    UIInstaller(const UIInstaller&) = delete;
    UIInstaller& operator=(const UIInstaller&) = delete;
    ~UIInstaller();

    // Registers the login panel, the pop-up strip and last the dialog factory. Once only.
    void InstallBindings();

    // Registers how `T` is made; `make` builds it under the panel canvas it is given.
    template <typename T>
    void Bind(std::string name, std::function<T&(Platform::Scene::GameObject& panelLayer)> make) {
        AddBinding(
            typeid(T), std::move(name),
            [make = std::move(make)](Platform::Scene::GameObject& layer) -> void* { return &make(layer); });
    }

    // The one instance of `T`, made now if nothing asked for it before.
    template <typename T> T& Resolve() { return *static_cast<T*>(ResolveErased(typeid(T))); }
    template <typename T> bool IsMade() const { return Made(typeid(T)); }
    // Names of the bindings in registration order.
    const std::vector<std::string>& Bindings() const { return _order; }

    LoginPanel& Login() { return Resolve<LoginPanel>(); }
    Services::PopupMessageService& Popup();
    MessageDialog::MessagePanel::Factory& MessageFactory() {
        return Resolve<MessageDialog::MessagePanel::Factory>();
    }
    // The live dialogs, oldest first (for a state dump).
    std::vector<MessageDialog::MessageFactory::DialogSummary> LiveDialogs() {
        return _dialogMaker->LiveDialogs();
    }

    Platform::UI::Canvas& HudCanvas() const { return _hudCanvas; }
    Platform::UI::Canvas& PanelCanvas() const { return _panelCanvas; }
    Platform::UI::Canvas& PopupCanvas() const { return _popupCanvas; }
    Platform::UI::Canvas& DialogCanvas() const { return _dialogCanvas; }

private:
    struct Binding {
        std::string Name;
        std::function<void*(Platform::Scene::GameObject&)> Make;
        void* Instance = nullptr;
        bool Making = false;
    };

    void AddBinding(std::type_index type, std::string name,
                    std::function<void*(Platform::Scene::GameObject&)> make);
    void* ResolveErased(std::type_index type);
    bool Made(std::type_index type) const;

    Dependencies _dependencies;
    Platform::UI::Canvas& _hudCanvas;
    Platform::UI::Canvas& _panelCanvas;
    Platform::UI::Canvas& _popupCanvas;
    Platform::UI::Canvas& _dialogCanvas;
    std::unique_ptr<MessageDialog::MessageFactory> _dialogMaker;
    std::unique_ptr<MessageDialog::MessagePanel::Factory> _dialogFactory;
    std::unordered_map<std::type_index, Binding> _bindings;
    std::vector<std::string> _order;
    bool _installed = false;
};

} // namespace TuvraClient::UI
