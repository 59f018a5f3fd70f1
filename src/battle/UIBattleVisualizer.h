#pragma once

#include "battle/FieldArt.h"
#include "battle/IBattleVisualizer.h"
#include "network/IntPoint.h"
#include "network/responses/BattleStateResponse.h"
#include "platform/common/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Scene {
class ColorPalette;
class GameObject;
} // namespace Platform::Scene
namespace Platform::UI {
class Button;
class RectTransform;
class ScrollRect;
} // namespace Platform::UI
namespace TuvraClient::Services {
class IAppLogger;
}

namespace TuvraClient::Battle {

class BattleController;
class UIBattleObstacle;
class UIBattlePlayer;
class UIHexGridCell;

// The flat battle field: a grid of hexagonal cells with the fighters and obstacles on them, scrolled in
// both directions inside the middle of the battle screen. Every battle state rebuilds the whole field.
// A press on a fighter selects it, a press on an empty cell puts the step marker there and a press on
// the marker takes the step, a press on an obstacle hits it; all of them go to the battle controller,
// which may hand them to a spell waiting for a target. Pieces are named for scripts: "Cell_3_2",
// "Fighter_<id>", "Obstacle_3_0", "StepsMarker".
class UIBattleVisualizer : public Platform::Scene::Component, public IBattleVisualizer {
public:
    using Cell = Network::IntPoint;
    using Fighter = Network::Responses::Player;
    using ObstacleRecord = Network::Responses::Obstacle;

    // Builds the view "UIBattleVisualizer", hidden, under `parent`: the scroll view "GridScrollRect"
    // and its content "GridContent", the parent of everything drawn on the field.
    static UIBattleVisualizer& Create(Platform::Scene::GameObject& parent);

    Platform::UI::RectTransform* GridContent = nullptr;
    Platform::UI::ScrollRect* GridScrollRect = nullptr;
    // The size of a cell the default templates make.
    Platform::Scene::Vector2 CellSize{112.0f, 128.0f};

    // The templates of the field's pieces, each made inside the given parent (GridContent).
    std::function<UIHexGridCell&(Platform::Scene::GameObject&, Cell)> CellPrefab;
    std::function<Platform::UI::Button&(Platform::Scene::GameObject&)> StepsMarkerPrefab;
    std::function<UIBattlePlayer&(Platform::Scene::GameObject&)> Player;
    std::function<UIBattlePlayer&(Platform::Scene::GameObject&)> Enemy;
    std::function<UIBattleObstacle&(Platform::Scene::GameObject&)> Obstacle;

    // Stores both and follows the controller's battle states. Once, by the composition root.
    void Construct(Services::IAppLogger& logger, BattleController& battleController);
    // Draws the pieces in the palette's colours from the next state on.
    void Dress(const Platform::Scene::ColorPalette& palette);

    void Show(bool shown) override;
    bool IsShown() const override;

    // What the field shows: its cells by position, the fighter views with their records, the step marker.
    const std::map<std::pair<int, int>, UIHexGridCell*>& Cells() const { return _cells; }
    UIHexGridCell* CellAt(Cell cell) const;
    const std::vector<std::pair<UIBattlePlayer*, Fighter>>& Players() const { return _players; }
    const std::vector<std::pair<UIBattleObstacle*, ObstacleRecord>>& Obstacles() const { return _obstacles; }
    Platform::UI::Button* Marker() const { return _marker; }
    // The cell the step marker stands on; none without a marker.
    const std::optional<Cell>& MarkerCell() const { return _markerCell; }
    const std::optional<std::string>& PrevSelectedPlayerId() const { return _prevSelectedPlayerId; }

    std::string TypeName() const override { return "UIBattleVisualizer"; }

private:
    void UseDefaultTemplates();
    void UpdateState(const Network::Responses::BattleStateResponse& state);
    void BuildField(int width, int height);
    void PlacePlayers(const std::vector<Fighter>& fighters);
    void PlaceObstacles(const std::vector<ObstacleRecord>& obstacles);
    void SelectPlayer(const Fighter& fighter);
    void OnCellClicked(Cell point);
    void RemoveStepMarker();
    void Destroy(Platform::Scene::Component& piece);
    bool Holds(Cell point) const;

    std::shared_ptr<const FieldArt> _art;
    Platform::UI::Button* _marker = nullptr;
    std::optional<Cell> _markerCell;
    Services::IAppLogger* _logger = nullptr;
    BattleController* _battleController = nullptr;
    std::vector<std::pair<UIBattlePlayer*, Fighter>> _players;
    std::vector<std::pair<UIBattleObstacle*, ObstacleRecord>> _obstacles;
    std::optional<std::string> _prevSelectedPlayerId;
    std::map<std::pair<int, int>, UIHexGridCell*> _cells;
    Platform::Event<const Network::Responses::BattleStateResponse&>::Subscription _states;
};

} // namespace TuvraClient::Battle
