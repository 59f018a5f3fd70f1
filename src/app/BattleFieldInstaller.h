#pragma once

#include "app/GamePanels.h"
#include "characters/CharController.h"

#include <functional>

namespace Platform::Input {
class InputState;
}
namespace Platform::Scene {
class TemplateLibrary;
}
namespace Platform::UI {
class IEventSystem;
}
namespace TuvraClient::Battle {
class BattleController;
}
namespace TuvraClient::Gameplay {
class IVisualEffectFactory;
}
namespace TuvraClient::UI {
class UIInstaller;
}

namespace TuvraClient::Base {

class AppController;
class IInputSource;

// The battle field view the launcher's choice names: the flat field on the battle screen
// (BattleType 0) or the field in the world (BattleType 1), which needs its collaborators handed in once
// the battle controller exists.
class BattleFieldInstaller {
public:
    // The choice BindGamePanels binds: the field in the world is made from `templates`.
    static BattleFieldChoice Choice(int battleType, Platform::Scene::TemplateLibrary& templates);

    struct WorldFieldParts {
        Battle::BattleController& BattleController;
        IInputSource& Input;
        Gameplay::CharController::Factory& CharacterFactory;
        Gameplay::IVisualEffectFactory& Effects;
        Platform::Scene::TemplateLibrary& Templates;
        const AppController& Controller;
        // The pointer the field's camera is turned with, and whether it is over the UI (may be null).
        const Platform::Input::InputState& Pointer;
        const Platform::UI::IEventSystem* Events;
        std::function<Platform::Scene::Vector2()> ScreenSize;
    };

    // Hands the field in the world its collaborators when the choice bound it; nothing otherwise.
    static void ConstructWorldField(UI::UIInstaller& panels, const WorldFieldParts& parts);
};

} // namespace TuvraClient::Base
