/*
 * Sets up four layered canvases and a registry that builds each panel on demand. Bind stores a
 * type-erased maker under the panel's type; Resolve runs it once with the panel canvas and caches
 * the resulting pointer. Panels have to be bound before they are resolved, and makers may resolve
 * other panels as long as no cycle forms.
 */
#include "panels/UIInstaller.h"

#include "panels/overlay/UIOverlay.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace TuvraClient::UI {
namespace {

// The pop-up strip spans the middle of the screen's width and a dialog is at most four buttons wide:
// both fit on 1280 x 720 units.
constexpr Platform::Scene::Vector2 MessageLayoutSize{1280.0f, 720.0f};

Platform::UI::Canvas& MakeCanvas(Platform::Scene::Scene& world, std::string name, int sortOrder,
                                 Platform::Scene::Vector2 layoutSize = Platform::UI::Canvas::ReferenceSize) {
    Platform::UI::Canvas& canvas = Platform::UI::Canvas::Create(world, std::move(name));
    canvas.SetSortOrder(sortOrder);
    canvas.SetLayoutSize(layoutSize);
    return canvas;
}

} // namespace

// Members initialise in declaration order, which this relies on: `_dependencies` is filled before
// the canvases read World from it, and `_dialogCanvas` exists before the dialog maker uses it. The
// sort orders -10, 0, 10 and 20 stack the canvases from HUD up to dialogs.
UIInstaller::UIInstaller(Dependencies dependencies)
    : _dependencies(std::move(dependencies)),
      _hudCanvas(MakeCanvas(_dependencies.World, "HudCanvas", -10, UIOverlay::LayoutSize)),
      _panelCanvas(MakeCanvas(_dependencies.World, "PanelCanvas", 0)),
      _popupCanvas(MakeCanvas(_dependencies.World, "PopupCanvas", 10, MessageLayoutSize)),
      _dialogCanvas(MakeCanvas(_dependencies.World, "DialogCanvas", 20, MessageLayoutSize)),
      _dialogMaker(std::make_unique<MessageDialog::MessageFactory>(_dialogCanvas.gameObject())) {}

UIInstaller::~UIInstaller() = default;

void UIInstaller::InstallBindings() {
    if (_installed) {
        Platform::Log::Warning("UIInstaller: bindings are already installed");
        return;
    }
    _installed = true;
    Dependencies& deps = _dependencies;
    // `deps` refers to the member, so the captured reference stays valid after this method
    // returns, for as long as the installer lives.
    Bind<LoginPanel>(std::string(LoginPanelName), [&deps](Platform::Scene::GameObject& layer) -> LoginPanel& {
        return LoginPanel::Create(layer, deps.Settings, deps.Credentials, deps.Random);
    });
    Bind<Services::PopupMessageService>(
        "PopupMessageService", [this](Platform::Scene::GameObject&) -> Services::PopupMessageService& {
            // Ignores the panel layer it is handed and builds on the pop-up canvas instead.
            return Services::PopupMessageService::Create(_popupCanvas.gameObject(), _dependencies.Async);
        });
    Bind<MessageDialog::MessagePanel::Factory>(
        "MessagePanel.Factory",
        [this](Platform::Scene::GameObject&) -> MessageDialog::MessagePanel::Factory& {
            // The installer owns this factory through `_dialogFactory`, while the binding keeps
            // only a raw pointer to it.
            _dialogFactory = std::make_unique<MessageDialog::MessagePanel::Factory>(*_dialogMaker);
            return *_dialogFactory;
        });
}

// Defined here because Resolve applies typeid to the type, which needs the full class, and the
// header only forward-declares it.
Services::PopupMessageService& UIInstaller::Popup() {
    return Resolve<Services::PopupMessageService>();
}

void UIInstaller::AddBinding(std::type_index type, std::string name,
                             std::function<void*(Platform::Scene::GameObject&)> make) {
    if (_bindings.contains(type)) {
        throw PanelBindingError("UIInstaller: '" + name + "' is bound twice");
    }
    // The name is copied here before the next line moves it away.
    _order.push_back(name);
    _bindings.emplace(type, Binding{std::move(name), std::move(make)});
}

void* UIInstaller::ResolveErased(std::type_index type) {
    auto found = _bindings.find(type);
    if (found == _bindings.end()) {
        throw PanelBindingError(std::string("UIInstaller: nothing is bound for ") + type.name());
    }
    // This reference survives makers that add bindings, since unordered_map keeps element
    // references valid through a rehash; the iterator may not.
    Binding& binding = found->second;
    if (binding.Instance != nullptr) {
        return binding.Instance;
    }
    // If A's maker resolves B and B's maker resolves A, the second request for A finds Making set
    // and throws instead of recursing forever.
    if (binding.Making) {
        throw PanelBindingError("UIInstaller: making '" + binding.Name + "' needs itself");
    }
    binding.Making = true;
    try {
        binding.Instance = binding.Make(_panelCanvas.gameObject());
    } catch (...) {
        // Clearing the flag lets a later Resolve try again after a failed build.
        binding.Making = false;
        throw;
    }
    binding.Making = false;
    return binding.Instance;
}

// Never builds anything; an unbound type, or one still being made, gives false.
bool UIInstaller::Made(std::type_index type) const {
    auto found = _bindings.find(type);
    return found != _bindings.end() && found->second.Instance != nullptr;
}

} // namespace TuvraClient::UI
