#pragma once

#include "battle/IBattleVisualizer.h"
#include "characters/CharController.h"
#include "network/IntPoint.h"
#include "network/responses/BattleStateResponse.h"
#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/WeakRef.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Scene {
class ComponentRegistry;
class TemplateLibrary;
} // namespace Platform::Scene
namespace TuvraClient::Base {
class IInputSource;
}
namespace TuvraClient::Battle {
class BattleController;
}
namespace TuvraClient::Gameplay {
class IVisualEffectFactory;
} // namespace TuvraClient::Gameplay

namespace TuvraClient::WorldSpaceBattle {

class CellMarker;
class HexCell;
class WorldBattleCamera;
class WorldBattleObstacle;

// The battle field in the world: hexagonal cells on a dais, the fighters standing on them as real
// characters that walk from their previous cell to their new one with every battle state, the
// obstacles, and a camera orbiting the player's own fighter. A tap becomes a ray from that camera:
// it may hit an obstacle (told to the battle controller), a fighter (selected), the step marker (the
// step is sent) or a cell (the marker is shown there). It subscribes itself to the battle states and
// the taps, so it works whenever it is constructed, shown or not.
class WorldSpaceBattleVisualizer final : public Platform::Scene::Component, public Battle::IBattleVisualizer {
public:
    using BattleState = Network::Responses::BattleStateResponse;
    using Fighter = Network::Responses::Player;

    // The field's template, and where it stands: far below the world's ground, out of sight of the
    // world's cameras, so that the world never shows behind it and is never drawn with it (its camera's
    // far plane ends long before the ground).
    static constexpr const char* ArenaTemplate = "battle/arena";
    static constexpr Platform::Scene::Vector3 ArenaPosition{0.0f, -1000.0f, 0.0f};
    // The largest field side drawn; a larger one from the server is cut to it.
    static constexpr int MaxFieldSide = 64;

    // Makes the field from its template at ArenaPosition, hidden. Throws Platform::Scene::TemplateError
    // when the template is missing or broken.
    static WorldSpaceBattleVisualizer& Create(Platform::Scene::TemplateLibrary& templates);

    // Whatever a tap's ray meets further than this from the camera is not on the field.
    static constexpr float TapReach = 200.0f;
    // Fighters stop this close to the middle of their cell.
    static constexpr float FighterStoppingDistance = 0.1f;
    // Rows lie this much closer than a cell's length apart: 0.875 units with cells one unit apart.
    static constexpr float RowOverlap = 0.125f;
    // The race whose fighters are small enough to need a halved collider too.
    static constexpr int SmallRace = 6;
    static constexpr const char* FreezeEffect = "freeze";

    // Template fields: the templates of a cell, of the step marker and of an obstacle, and the paths
    // below the view of the grid (the parent of everything on the field) and of the camera.
    std::string CellPrefab;
    std::string CellMarkerPrefab;
    std::string ObstaclePrefab;
    std::string GridPath = "Grid";
    std::string BattleCameraPath;

    struct Dependencies {
        Battle::BattleController& BattleController;
        Base::IInputSource& Input;
        Gameplay::CharController::Factory& CharacterFactory;
        Gameplay::IVisualEffectFactory& VfxFactory;
        // Makes the cells, the marker and the obstacles.
        Platform::Scene::TemplateLibrary& Templates;
        // The logged-in player's user id: whose fighter the camera orbits.
        std::function<std::string()> PlayerUid;
    };

    // Stores the collaborators and subscribes to the controller's battle states and the input's taps.
    // Once; throws std::logic_error when the template gave no grid or camera.
    void Construct(Dependencies dependencies);

    void Show(bool shown) override;
    bool IsShown() const override;

    // Replaces every cell with a field of `width` x `height` cells, centred on the view's origin.
    void BuildGrid(int width, int height);

    Platform::Scene::GameObject& Grid() const { return *_grid; }
    WorldBattleCamera& BattleCamera() const { return *_battleCamera; }
    // The cell (x, y), or null.
    HexCell* Cell(Network::IntPoint point) const;
    std::size_t CellCount() const { return _cells.size(); }
    CellMarker* Marker() const { return _marker.Get(); }
    // The fighter of user `id` on the field, or null.
    Gameplay::CharController* FighterOf(const std::string& id) const;
    std::vector<WorldBattleObstacle*> Obstacles() const;
    // The fighters on the field in the state's order: their records and characters.
    struct FighterView {
        const Fighter& Record;
        Gameplay::CharController* Character;
    };
    std::vector<FighterView> Fighters() const;
    const std::optional<std::string>& PrevSelectedPlayerId() const { return _prevSelectedPlayerId; }

    std::string TypeName() const override { return "WorldSpaceBattleVisualizer"; }
    // Registers "WorldSpaceBattleVisualizer": {"cellPrefab", "cellMarker", "obstacle", "grid",
    // "battleCamera"}.
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    struct PlacedFighter {
        Platform::Scene::WeakRef<Gameplay::CharController> Character;
        Fighter Record;
    };
    using CellKey = std::pair<int, int>;

    void OnUpdateState(const BattleState& state);
    void OnTap(const Platform::Scene::Vector3& screenPosition);
    void RemoveMarker();
    void PlaceFighters(const std::optional<std::vector<Fighter>>& fighters);
    // Destroys every fighter's character and returns the cells the fighters stood on, by user id.
    std::map<std::string, Network::IntPoint> TakeFightersOff();
    void FaceOpponents();
    Gameplay::CharController* PlaceFighter(const Fighter& record,
                                           const std::map<std::string, Network::IntPoint>& previousCells);
    Gameplay::CharController* MakeFighter(const Fighter& record);
    void Freeze(Gameplay::CharController& character);
    void PlaceObstacles(const std::vector<Network::Responses::Obstacle>& obstacles);
    void SelectFighter(const PlacedFighter& fighter);
    const PlacedFighter* Placed(const Gameplay::CharController& character) const;
    void PressCell(const HexCell& cell);
    bool Occupied(Network::IntPoint point) const;

    Platform::Scene::GameObject* _grid = nullptr;
    WorldBattleCamera* _battleCamera = nullptr;
    Battle::BattleController* _battleController = nullptr;
    Base::IInputSource* _input = nullptr;
    Gameplay::CharController::Factory* _characterFactory = nullptr;
    Gameplay::IVisualEffectFactory* _vfxFactory = nullptr;
    Platform::Scene::TemplateLibrary* _templates = nullptr;
    std::function<std::string()> _playerUid;
    std::optional<std::string> _prevSelectedPlayerId;
    Platform::Scene::WeakRef<CellMarker> _marker;
    std::vector<Platform::Scene::WeakRef<WorldBattleObstacle>> _obstacles;
    std::vector<PlacedFighter> _players;
    std::map<CellKey, Platform::Scene::WeakRef<HexCell>> _cells;
    Platform::Event<const BattleState&>::Subscription _states;
    Platform::Event<Platform::Scene::Vector3>::Subscription _taps;
};

} // namespace TuvraClient::WorldSpaceBattle
