/*
 * Rebuilds the battle field from each battle state and turns taps into calls on the battle
 * controller. Create makes the view hidden, Awake finds its grid and camera, and Construct
 * subscribes OnUpdateState and OnTap. A state replaces the cells first, because fighters and
 * obstacles find their places through Cell. The fighters' old cells and the last selected id carry
 * over, which lets fighters walk and keeps the selection. Placed objects are held by weak
 * references, so each use checks that they still exist.
 */
#include "battle/world/WorldSpaceBattleVisualizer.h"

#include "battle/BattleController.h"
#include "battle/world/CellMarker.h"
#include "battle/world/HexCell.h"
#include "battle/world/WorldBattleCamera.h"
#include "battle/world/WorldBattleObstacle.h"
#include "characters/IVisualEffectFactory.h"
#include "core/input/IInputSource.h"
#include "platform/common/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace TuvraClient::WorldSpaceBattle {
namespace {

using Gameplay::CharController;
using Network::IntPoint;
using Platform::Scene::Vector3;

std::string CellText(IntPoint point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// Names the driver reaches the field's pieces by: "Cell_2_1", "Obstacle_3_0".
std::string PieceName(const char* kind, IntPoint point) {
    return std::string(kind) + "_" + std::to_string(point.x) + "_" + std::to_string(point.y);
}

// The first hit whose object, or one of its parents, carries `Piece`.
template <class Piece> Piece* FirstHit(const std::vector<Platform::Physics::RaycastHit>& hits) {
    for (const Platform::Physics::RaycastHit& hit : hits) {
        if (Piece* piece = hit.GameObject().GetComponentInParent<Piece>()) {
            return piece;
        }
    }
    return nullptr;
}

} // namespace

WorldSpaceBattleVisualizer& WorldSpaceBattleVisualizer::Create(Platform::Scene::TemplateLibrary& templates) {
    Platform::Scene::GameObject& object = templates.Instantiate(ArenaTemplate);
    // Only the instantiated object itself is asked, so a view on one of its children counts as
    // missing.
    auto* view = object.GetComponent<WorldSpaceBattleVisualizer>();
    if (view == nullptr) {
        throw std::runtime_error(std::string("the template \"") + ArenaTemplate +
                                 "\" has no WorldSpaceBattleVisualizer");
    }
    object.transform().SetPosition(ArenaPosition);
    view->Show(false);
    return *view;
}

void WorldSpaceBattleVisualizer::Awake() {
    Platform::Scene::Transform* grid = transform().Find(GridPath);
    Platform::Scene::Transform* camera =
        BattleCameraPath.empty() ? nullptr : transform().Find(BattleCameraPath);
    _grid = grid == nullptr ? nullptr : &grid->gameObject();
    // A missing grid or camera is not reported here but left null for Construct to throw on. A
    // camera object without a WorldBattleCamera ends as null too.
    _battleCamera = camera == nullptr ? nullptr : camera->gameObject().GetComponent<WorldBattleCamera>();
}

void WorldSpaceBattleVisualizer::Construct(Dependencies dependencies) {
    if (_grid == nullptr || _battleCamera == nullptr) {
        throw std::logic_error("WorldSpaceBattleVisualizer needs its grid \"" + GridPath +
                               "\" and camera \"" + BattleCameraPath + "\"");
    }
    // The struct is a copy, but its references lead to the caller's objects, whose addresses are
    // kept: they must all outlive this view.
    _battleController = &dependencies.BattleController;
    _input = &dependencies.Input;
    _characterFactory = &dependencies.CharacterFactory;
    _vfxFactory = &dependencies.VfxFactory;
    _templates = &dependencies.Templates;
    _playerUid = std::move(dependencies.PlayerUid);
    // Both handlers capture this, and the subscriptions they return are members, so they are held
    // exactly as long as the view exists.
    _states = _battleController->UpdateState.SubscribeScoped(
        [this](const BattleState& state) { OnUpdateState(state); });
    _taps = _input->ActionTap.SubscribeScoped([this](const Vector3& position) { OnTap(position); });
}

void WorldSpaceBattleVisualizer::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool WorldSpaceBattleVisualizer::IsShown() const {
    return gameObject().ActiveSelf();
}

// The order matters: the marker belongs to the old field, and the new cells must exist before
// anything is placed on them. Obstacles are children of the grid, not of a cell, so they survive
// BuildGrid when the state brings no new ones. For fighters a missing list means something else:
// PlaceFighters then leaves the field without any.
void WorldSpaceBattleVisualizer::OnUpdateState(const BattleState& state) {
    RemoveMarker();
    BuildGrid(state.fldx, state.fldy);
    PlaceFighters(state.unbs);
    // A state without the array leaves the obstacles as they are.
    if (state.obsts) {
        PlaceObstacles(*state.obsts);
    }
}

void WorldSpaceBattleVisualizer::RemoveMarker() {
    if (CellMarker* marker = _marker.Get()) {
        gameObject().GetScene().Destroy(marker->gameObject());
    }
    // Reset by hand so that Marker() is null at once, however Destroy is carried out. Without a
    // marker the whole call does nothing.
    _marker.Reset();
}

HexCell* WorldSpaceBattleVisualizer::Cell(IntPoint point) const {
    const auto found = _cells.find({point.x, point.y});
    // A cell whose object has been destroyed gives null just like a point outside the field.
    return found == _cells.end() ? nullptr : found->second.Get();
}

void WorldSpaceBattleVisualizer::BuildGrid(int width, int height) {
    // Each side is cut on its own: 70 x 10 becomes 64 x 10. Fighters and obstacles on the cells
    // cut away are later skipped with a warning. A side of zero or less makes no cells at all.
    if (width > MaxFieldSide || height > MaxFieldSide) {
        Platform::Log::Warning("A battle field of " + std::to_string(width) + " x " + std::to_string(height) +
                               " cells is cut to " + std::to_string(MaxFieldSide) + " cells a side");
        width = std::min(width, MaxFieldSide);
        height = std::min(height, MaxFieldSide);
    }
    Platform::Scene::Scene& scene = gameObject().GetScene();
    for (auto& [point, cell] : _cells) {
        if (cell != nullptr) {
            scene.Destroy(cell->gameObject());
        }
    }
    _cells.clear();
    Vector3 sum(0.0f);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const IntPoint point{i, j};
            Platform::Scene::GameObject& object = _templates->Instantiate(CellPrefab, _grid);
            auto* cell = object.GetComponent<HexCell>();
            if (cell == nullptr) {
                throw std::runtime_error("cell template \"" + CellPrefab + "\" has no HexCell");
            }
            object.SetName(PieceName("Cell", point));
            cell->Point = point;
            // Columns lie one unit apart whatever the mesh measures; only the sideways shift of
            // odd rows uses the measured width. For a cell one unit wide, (2, 1) lands at x = 2 +
            // 0.5 = 2.5 and z = -1 + 0.125 = -0.875, while (2, 0) stays at x = 2, z = 0.
            const float shift = j % 2 == 1 ? cell->Size().x * 0.5f : 0.0f;
            const Vector3 position(static_cast<float>(i) + shift, 0.0f,
                                   -static_cast<float>(j) + RowOverlap * static_cast<float>(j));
            object.transform().SetLocalPosition(position);
            sum += position;
            _cells[{i, j}] = Platform::Scene::MakeWeak(*cell);
        }
    }
    const float count = static_cast<float>(_cells.size());
    // Moving the grid by the negated mean of the cell positions centres the field. For 2 x 2 cells
    // one unit wide the sum is (3, 0, -1.75) and the mean (0.75, 0, -0.4375), so the grid goes to
    // (-0.75, 0, 0.4375). An empty field would divide by zero, hence the check. This must be done
    // before fighters are placed, because they walk to world positions.
    _grid->transform().SetLocalPosition(count > 0.0f ? -sum / count : Vector3(0.0f));
}

void WorldSpaceBattleVisualizer::PlaceFighters(const std::optional<std::vector<Fighter>>& fighters) {
    // Done before the check for a missing list, so the old fighters go either way.
    const std::map<std::string, IntPoint> previousCells = TakeFightersOff();
    if (!fighters) {
        return;
    }
    _players.reserve(fighters->size());
    const std::string playerUid = _playerUid ? _playerUid() : std::string();
    // An index into _players, not yet a selection: the controller is told once, after the loop,
    // when all fighters are placed.
    std::optional<std::size_t> chosen;
    for (const Fighter& record : *fighters) {
        CharController* character = PlaceFighter(record, previousCells);
        if (character == nullptr) {
            continue;
        }
        const std::string id = record.id.value_or("");
        // Without the check for an empty id, a fighter with no id would match while no player id
        // is known.
        if (!id.empty() && id == playerUid) {
            _battleCamera->SetTarget(&character->gameObject());
        }
        _players.push_back({Platform::Scene::MakeWeak(*character), record});
        // The opponent selected before wins; failing that, the first enemy.
        if ((_prevSelectedPlayerId && id == *_prevSelectedPlayerId) || (!chosen && record.sd != 0)) {
            chosen = _players.size() - 1;
        }
    }
    // Waits until the list is complete, since a fighter may have to face one that comes later in
    // it.
    FaceOpponents();
    if (chosen) {
        SelectFighter(_players[*chosen]);
    }
}

// Fighters standing on their cells turn towards the first fighter of another side (a walking one turns
// along its way by itself).
void WorldSpaceBattleVisualizer::FaceOpponents() {
    for (const PlacedFighter& placed : _players) {
        CharController* character = placed.Character.Get();
        if (character == nullptr || character->CurrentAction() == Gameplay::TargetAction::Move) {
            continue;
        }
        for (const PlacedFighter& other : _players) {
            // The direction comes from the cells in the records, not from where the characters are
            // at the moment, so an opponent still walking is faced at its destination. Two
            // fighters on the same cell are passed over, because there would be no direction
            // between them.
            const HexCell* own = Cell({placed.Record.x, placed.Record.y});
            const HexCell* theirs = Cell({other.Record.x, other.Record.y});
            if (other.Record.sd == placed.Record.sd || own == nullptr || theirs == nullptr || own == theirs) {
                continue;
            }
            const Vector3 towards = theirs->transform().Position() - own->transform().Position();
            character->transform().SetEulerAngles({0.0f, Platform::Scene::Heading(towards), 0.0f});
            break;
        }
    }
}

std::map<std::string, IntPoint> WorldSpaceBattleVisualizer::TakeFightersOff() {
    std::map<std::string, IntPoint> cells;
    for (const PlacedFighter& placed : _players) {
        if (placed.Record.id) {
            // The cell comes from the record, so a fighter still on its way counts as having
            // arrived. It is remembered even if the character is already gone; a fighter without
            // an id is not, and will appear straight on its next cell.
            cells[*placed.Record.id] = {placed.Record.x, placed.Record.y};
        }
        if (CharController* character = placed.Character.Get()) {
            gameObject().GetScene().Destroy(character->gameObject());
        }
    }
    _players.clear();
    return cells;
}

// A fighter seen before stands on its previous cell and walks to its new one; a new one stands on its cell.
CharController*
WorldSpaceBattleVisualizer::PlaceFighter(const Fighter& record,
                                         const std::map<std::string, IntPoint>& previousCells) {
    const IntPoint point{record.x, record.y};
    // Checked before the character is made, so a record outside the field leaves no stray object
    // behind.
    const HexCell* cell = Cell(point);
    if (cell == nullptr) {
        Platform::Log::Warning("No cell at point " + CellText(point));
        return nullptr;
    }
    CharController* character = MakeFighter(record);
    if (character == nullptr) {
        return nullptr;
    }
    const auto previous = previousCells.find(record.id.value_or(""));
    // Looked up in the new grid: if the field has shrunk and the old cell is gone, the fighter is
    // put straight on its new one.
    const HexCell* previousCell = previous == previousCells.end() ? nullptr : Cell(previous->second);
    if (previousCell != nullptr) {
        // Character and cells share the grid as parent, so local positions can be copied directly,
        // whereas the walking target is given in world space. The target is set even when the old
        // and new cells are the same.
        character->transform().SetLocalPosition(previousCell->transform().LocalPosition());
        character->SetTarget(cell->transform().Position(), Gameplay::TargetAction::Move, true);
    } else {
        character->transform().SetLocalPosition(cell->transform().LocalPosition());
    }
    return character;
}

CharController* WorldSpaceBattleVisualizer::MakeFighter(const Fighter& record) {
    CharController* character = nullptr;
    try {
        character = &_characterFactory->Create(record.rc, record.acclvl, true);
    } catch (const std::exception& error) {
        Platform::Log::Error("Can't make the fighter " + record.id.value_or("?") + ": " + error.what());
        // A character that can't be made costs only that fighter; the caller skips it and the rest
        // of the state is still shown.
        return nullptr;
    }
    character->SetStoppingDistance(FighterStoppingDistance);
    character->SetData(record.nk.value_or(""), record.id.value_or(""), false);
    Platform::Scene::Transform& body = character->transform();
    // The parent has to be set before PlaceFighter copies a cell's local position, which is
    // relative to the grid.
    body.SetParent(&_grid->transform(), false);
    // Halves whatever scale the factory gave, so the proportions between characters are kept.
    body.SetLocalScale(body.LocalScale() * 0.5f);
    if (record.rc == SmallRace) {
        // Comes on top of the halved body scale; a small character without a capsule is simply
        // left as it is.
        if (auto* capsule = character->gameObject().GetComponent<Platform::Physics::CapsuleCollider>()) {
            capsule->SetRadius(capsule->Radius() * 0.5f);
            capsule->SetHeight(capsule->Height() * 0.5f);
        }
    }
    if (record.freeze == 1) {
        Freeze(*character);
    }
    return character;
}

// The frost sparkles over the fighter's own body for as long as it stands on the field.
void WorldSpaceBattleVisualizer::Freeze(CharController& character) {
    Platform::Scene::GameObject* effect =
        _vfxFactory->Create(FreezeEffect, character.transform().Position(), -1.0f);
    if (effect == nullptr) {
        return;
    }
    // As a child at the local origin the effect follows the fighter, which matters because
    // PlaceFighter moves the character only after this call.
    effect->transform().SetParent(&character.transform(), false);
    effect->transform().SetLocalPosition(Vector3(0.0f));
    for (Platform::Scene::ParticleSystem* particles :
         effect->GetComponentsInChildren<Platform::Scene::ParticleSystem>(true)) {
        particles->EmitFromMeshes(character.gameObject());
    }
}

void WorldSpaceBattleVisualizer::PlaceObstacles(const std::vector<Network::Responses::Obstacle>& obstacles) {
    Platform::Scene::Scene& scene = gameObject().GetScene();
    // The new list replaces the old one completely, so an empty list clears all obstacles, unlike
    // a missing one, which never gets here.
    for (const auto& obstacle : _obstacles) {
        if (obstacle != nullptr) {
            scene.Destroy(obstacle->gameObject());
        }
    }
    _obstacles.clear();
    for (const Network::Responses::Obstacle& record : obstacles) {
        const IntPoint point{record.x, record.y};
        const HexCell* cell = Cell(point);
        if (cell == nullptr) {
            Platform::Log::Warning("No cell at point " + CellText(point) + " for an obstacle");
            continue;
        }
        Platform::Scene::GameObject& object = _templates->Instantiate(ObstaclePrefab, _grid);
        auto* obstacle = object.GetComponent<WorldBattleObstacle>();
        if (obstacle == nullptr) {
            throw std::runtime_error("obstacle template \"" + ObstaclePrefab +
                                     "\" has no WorldBattleObstacle");
        }
        object.SetName(PieceName("Obstacle", point));
        object.transform().SetLocalPosition(cell->transform().LocalPosition());
        // Occupied and OnTap read the cell from here, not from the object's position.
        obstacle->Init(point);
        _obstacles.push_back(Platform::Scene::MakeWeak(*obstacle));
    }
}

void WorldSpaceBattleVisualizer::SelectFighter(const PlacedFighter& fighter) {
    const CharController* character = fighter.Character.Get();
    // Stored before the controller is told, so whatever SelectPlayer sets off already sees the new
    // choice. The next state uses it to select the same fighter again.
    _prevSelectedPlayerId = character != nullptr ? character->Uid() : fighter.Record.id.value_or("");
    _battleController->SelectPlayer(fighter.Record);
}

const WorldSpaceBattleVisualizer::PlacedFighter*
WorldSpaceBattleVisualizer::Placed(const CharController& character) const {
    // Compares addresses, so a character that is not one of the current fighters gives null and
    // the tap selects nobody. The result points into _players and holds only until that list
    // changes.
    for (const PlacedFighter& placed : _players) {
        if (placed.Character.Get() == &character) {
            return &placed;
        }
    }
    return nullptr;
}

void WorldSpaceBattleVisualizer::OnTap(const Vector3& screenPosition) {
    Platform::Physics::PhysicsWorld* physics = Platform::Physics::PhysicsWorld::Of(gameObject().GetScene());
    // Taps arrive even while the field is hidden, so they are dropped here; a hidden parent counts
    // as well.
    if (physics == nullptr || !gameObject().ActiveInHierarchy()) {
        return;
    }
    const Platform::Scene::Ray ray = _battleCamera->ScreenPointToRay(screenPosition);
    const std::vector<Platform::Physics::RaycastHit> hits =
        physics->RaycastAll(ray.Origin, ray.Direction, TapReach);
    // One ray may serve several of these checks, as the obstacle and fighter branches don't
    // return. A tap through a fighter onto its cell selects the fighter and also presses the cell,
    // which is occupied and so only clears the marker. The marker comes before the cell and does
    // return; otherwise the cell beneath it would be pressed and marked again.
    if (const WorldBattleObstacle* obstacle = FirstHit<WorldBattleObstacle>(hits)) {
        const IntPoint point = obstacle->Point;
        Platform::Log::Info("Obstacle clicked at " + CellText(point));
        _battleController->ObstacleClicked(point);
    }
    if (const CharController* character = FirstHit<CharController>(hits)) {
        if (const PlacedFighter* fighter = Placed(*character)) {
            SelectFighter(*fighter);
        }
    }
    if (const CellMarker* marker = FirstHit<CellMarker>(hits)) {
        // Copied first, because RemoveMarker destroys the object the point is read from.
        const IntPoint point = marker->Point;
        RemoveMarker();
        _battleController->Move(point);
        return;
    }
    if (const HexCell* cell = FirstHit<HexCell>(hits)) {
        PressCell(*cell);
    }
}

bool WorldSpaceBattleVisualizer::Occupied(IntPoint point) const {
    for (const auto& obstacle : _obstacles) {
        if (obstacle != nullptr && obstacle->Point == point) {
            return true;
        }
    }
    for (const PlacedFighter& placed : _players) {
        // Uses the record, so a walking fighter occupies the cell it is heading for and not the
        // one it has left.
        if (placed.Record.x == point.x && placed.Record.y == point.y) {
            return true;
        }
    }
    return false;
}

void WorldSpaceBattleVisualizer::PressCell(const HexCell& cell) {
    // Removed before the occupancy check, so pressing an occupied cell still clears the old
    // marker, and there is never more than one.
    RemoveMarker();
    const IntPoint point = cell.Point;
    if (Occupied(point)) {
        return;
    }
    Platform::Scene::GameObject& object = _templates->Instantiate(CellMarkerPrefab, _grid);
    auto* marker = object.GetComponent<CellMarker>();
    if (marker == nullptr) {
        throw std::runtime_error("marker template \"" + CellMarkerPrefab + "\" has no CellMarker");
    }
    object.SetName("CellMarker");
    object.transform().SetPosition(cell.transform().Position());
    // This is the point OnTap passes to the controller's Move when the marker is tapped.
    marker->Init(point);
    _marker = Platform::Scene::MakeWeak(*marker);
}

CharController* WorldSpaceBattleVisualizer::FighterOf(const std::string& id) const {
    for (const PlacedFighter& placed : _players) {
        // A record without an id equals no string, not even an empty one. The first match decides,
        // even if its character is gone and the result is null.
        if (placed.Record.id == id) {
            return placed.Character.Get();
        }
    }
    return nullptr;
}

std::vector<WorldSpaceBattleVisualizer::FighterView> WorldSpaceBattleVisualizer::Fighters() const {
    std::vector<FighterView> fighters;
    for (const PlacedFighter& placed : _players) {
        // Each view refers to the record inside _players, so the result must not be kept past the
        // next battle state. Its character may be null.
        fighters.push_back({placed.Record, placed.Character.Get()});
    }
    return fighters;
}

std::vector<WorldBattleObstacle*> WorldSpaceBattleVisualizer::Obstacles() const {
    std::vector<WorldBattleObstacle*> alive;
    for (const auto& obstacle : _obstacles) {
        // Destroyed obstacles are left out, so there may be fewer than the last state listed.
        if (obstacle != nullptr) {
            alive.push_back(obstacle.Get());
        }
    }
    return alive;
}

void WorldSpaceBattleVisualizer::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry) {
    registry.Register("WorldSpaceBattleVisualizer",
                      [](Platform::Scene::GameObject& object, const Platform::Scene::TemplateFields& fields) {
                          auto& view = object.AddComponent<WorldSpaceBattleVisualizer>();
                          view.CellPrefab = fields.String("cellPrefab");
                          view.CellMarkerPrefab = fields.String("cellMarker");
                          view.ObstaclePrefab = fields.String("obstacle");
                          // Awake looks up both paths, so they must be set before it runs. Only
                          // the grid has a default to fall back on; without a camera path
                          // Construct throws.
                          view.GridPath = fields.String("grid", view.GridPath);
                          view.BattleCameraPath = fields.String("battleCamera");
                      });
}

} // namespace TuvraClient::WorldSpaceBattle
