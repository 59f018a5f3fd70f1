/*
 * Registers how each game-screen panel is built, without building one. Every entry passes through
 * BindPanel, which wraps the type's static Create in a callback that UIInstaller runs at the first
 * Resolve of that type. The C++ type is the lookup key; the name serves the binding list and error
 * texts.
 */
#include "panels/GamePanels.h"

#include "battle/BattlePanel.h"
#include "battle/UIBattleVisualizer.h"
#include "panels/UIInstaller.h"
#include "panels/bag/BagPanel.h"
#include "panels/chat/ChatPanel.h"
#include "panels/container/ContainerPanel.h"
#include "panels/container/QuestPanel.h"
#include "panels/magic/AbilsPanel.h"
#include "panels/magic/MagicPanel.h"
#include "panels/map/MapPanel.h"
#include "panels/overlay/CraftProgressPanel.h"
#include "panels/overlay/ProgressVisualizerPanel.h"
#include "panels/overlay/UIOverlay.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::UI {
namespace {

// The explicit `-> T&` matters: a deduced return type would drop the reference and try to return a
// copy. `T::Create` has to accept the layer and return a reference to an object that outlives the
// call.
template <typename T> void BindPanel(UIInstaller& installer, const char* name) {
    installer.Bind<T>(name, [](Platform::Scene::GameObject& layer) -> T& { return T::Create(layer); });
}

} // namespace

void BindGamePanels(UIInstaller& installer) {
    BindPanel<UIOverlay>(installer, "UIOverlay");
    BindPanel<ProgressVisualizerPanel>(installer, "ProgressVisualizerPanel");
    BindPanel<CraftProgressPanel>(installer, "CraftProgressPanel");
    BindPanel<ChatPanel>(installer, "ChatPanel");
    BindPanel<MapPanel>(installer, "MapPanel");
    BindPanel<BagPanel>(installer, "BagPanel");
    BindPanel<MagicPanel>(installer, "MagicPanel");
    BindPanel<AbilsPanel>(installer, "AbilsPanel");
    BindPanel<ContainerPanel>(installer, "ContainerPanel");
    BindPanel<QuestPanel>(installer, "QuestPanel");
    // Objects made later lie above: resolve the field before the battle panel so the panel stays on top.
    BindPanel<Battle::UIBattleVisualizer>(installer, "UIBattleVisualizer");
    BindPanel<Battle::BattlePanel>(installer, "BattlePanel");
}

} // namespace TuvraClient::UI
