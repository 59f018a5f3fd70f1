/*
 * Turns each battle state into a scrollable board: cells first, then fighters and obstacles placed
 * at the positions of their cells. Pieces are made through replaceable templates, and the view
 * keeps raw pointers to them beside their records until it destroys them. Presses on fighters,
 * obstacles and the step marker go to the battle controller, while a press on a free cell only
 * moves the marker. Construct has to run before the first state, because placing and selecting use
 * the logger and the controller.
 */
#include "battle/UIBattleVisualizer.h"

#include "battle/BattleController.h"
#include "battle/FieldPiece.h"
#include "battle/UIBattleObstacle.h"
#include "battle/UIBattlePlayer.h"
#include "battle/UIHexGridCell.h"
#include "core/log/IAppLogger.h"
#include "panels/components/PanelWidgets.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace TuvraClient::Battle {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::Vector2;

// A pair brings the ordering that the cell map needs, by x and then by y.
std::pair<int, int> KeyOf(Network::IntPoint cell) {
    return {cell.x, cell.y};
}

std::string CellText(Network::IntPoint cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// A rectangle grown to hold another, starting empty at the origin.
struct Bounds {
    Vector2 Min{0.0f};
    Vector2 Max{0.0f};
    bool Empty = true;

    // The first rectangle replaces the zeros instead of being merged with them; otherwise the
    // origin would count as part of the bounds even when no piece touches it.
    void Grow(Vector2 centre, Vector2 size) {
        const Vector2 low = centre - size * 0.5f;
        const Vector2 high = centre + size * 0.5f;
        Min = Empty ? low : glm::min(Min, low);
        Max = Empty ? high : glm::max(Max, high);
        Empty = false;
    }
    Vector2 Size() const { return Max - Min; }
};

} // namespace

UIBattleVisualizer& UIBattleVisualizer::Create(GameObject& parent) {
    using TuvraClient::UI::Components::PanelWidgets;
    // Transparent outside the field: the battle panel's controls around it stay reachable.
    GameObject& root = PanelWidgets::Screen(parent, "UIBattleVisualizer", false);
    auto& view = root.AddComponent<UIBattleVisualizer>();
    // Between the two fighters' boxes, above the log.
    view.GridScrollRect =
        &PanelWidgets::ScrollView(root, "GridScrollRect", "GridContent", {0.0f, 100.0f}, {880.0f, 520.0f});
    view.GridScrollRect->SetHorizontal(true);
    // A dark board under the field, the interface's panel colour.
    if (auto* board = view.GridScrollRect->gameObject().GetComponent<Platform::UI::Image>()) {
        board->SetColor({0.17f, 0.15f, 0.13f, 0.85f});
    }
    view.GridContent = view.GridScrollRect->Content();
    // The field's origin is the content's top-left corner, where the pieces are anchored.
    view.GridContent->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    view.GridContent->SetPivot({0.0f, 1.0f});
    view.GridContent->SetSizeDelta(Vector2(0.0f));
    // The templates dereference the art when they run, so a default has to be in place even if
    // Dress is never called.
    view._art = FieldArt::Default();
    view.UseDefaultTemplates();
    return view;
}

// The templates capture the view, not the values, so a new CellSize or the art set by Dress
// applies to the next piece made. The reference return types are spelled out because a lambda's
// deduced type would be a copy.
void UIBattleVisualizer::UseDefaultTemplates() {
    CellPrefab = [this](GameObject& parent, Cell cell) -> UIHexGridCell& {
        const FieldArt::Colors& colors = _art->Palette();
        // Every other column a lighter green, so the rows read as a field of tiles.
        const bool alternate = (cell.x + cell.y / 2) % 2 != 0;
        // The halving of y drops the remainder, so rows 0 and 1 share a pattern and rows 2 and 3
        // have it flipped: cell (2, 2) gives 2 + 1 = 3 and is alternate, cell (3, 2) gives 4 and
        // is not.
        return UIHexGridCell::Create(parent, *_art, CellSize,
                                     alternate ? colors.GroundAlternate : colors.Ground);
    };
    StepsMarkerPrefab = [this](GameObject& parent) -> Platform::UI::Button& {
        const Vector2 size(std::min(CellSize.x, CellSize.y) * 0.7f);
        Platform::UI::Button& marker =
            FieldPiece::Create(parent, "StepsMarker", CellSize, size, _art->StepMarker());
        return marker;
    };
    Player = [this](GameObject& parent) -> UIBattlePlayer& {
        return UIBattlePlayer::Create(parent, *_art, CellSize, false);
    };
    Enemy = [this](GameObject& parent) -> UIBattlePlayer& {
        return UIBattlePlayer::Create(parent, *_art, CellSize, true);
    };
    Obstacle = [this](GameObject& parent) -> UIBattleObstacle& {
        return UIBattleObstacle::Create(parent, *_art, CellSize);
    };
}

void UIBattleVisualizer::Construct(Services::IAppLogger& logger, BattleController& battleController) {
    _logger = &logger;
    _battleController = &battleController;
    // Subscribed last, when both pointers that the state handler relies on are set.
    _states = battleController.UpdateState.SubscribeScoped(
        [this](const Network::Responses::BattleStateResponse& state) { UpdateState(state); });
}

void UIBattleVisualizer::Dress(const Platform::Scene::ColorPalette& palette) {
    _art = std::make_shared<FieldArt>(FieldArt::Colors::From(palette));
}

void UIBattleVisualizer::Show(bool shown) {
    gameObject().SetActive(shown);
}

bool UIBattleVisualizer::IsShown() const {
    return gameObject().ActiveSelf();
}

UIHexGridCell* UIBattleVisualizer::CellAt(Cell cell) const {
    const auto found = _cells.find(KeyOf(cell));
    return found == _cells.end() ? nullptr : found->second;
}

// The order matters: the marker goes before the cell under it is destroyed, and the cells must
// exist before fighters and obstacles look up their positions. A state without a fighter list
// clears the fighters, whereas one without an obstacle list keeps the obstacles already placed; an
// empty obstacle list removes them.
void UIBattleVisualizer::UpdateState(const Network::Responses::BattleStateResponse& state) {
    RemoveStepMarker();
    BuildField(state.fldx, state.fldy);
    PlacePlayers(state.unbs.value_or(std::vector<Fighter>{}));
    if (state.obsts) {
        PlaceObstacles(*state.obsts);
    }
    // Kept obstacles lie over the new cells.
    for (const auto& [view, record] : _obstacles) {
        view->gameObject().transform().SetAsLastSibling();
    }
}

// Lays the cells out in rows that interlock. Odd rows shift right by half a cell, and each row
// moves back up by a third of a cell height for every row before it, so rows are two thirds of a
// height apart. With cells of 112 by 128, cell (3, 1) lands at x = 336 + 56 = 392 and y = -128 +
// 42.7 = -85.3. A width or height of zero leaves no cells and an empty content.
void UIBattleVisualizer::BuildField(int width, int height) {
    for (const auto& [point, cell] : _cells) {
        Destroy(*cell);
    }
    _cells.clear();
    Bounds bounds;
    float rowOffset = 0.0f;
    for (int j = 0; j < height; ++j) {
        float rowHeight = 0.0f;
        for (int i = 0; i < width; ++i) {
            UIHexGridCell& cell = CellPrefab(GridContent->gameObject(), {i, j});
            cell.Init({i, j});
            cell.gameObject().SetName("Cell_" + std::to_string(i) + "_" + std::to_string(j));
            cell.Clicked.Subscribe([this](Cell point) { OnCellClicked(point); });
            // The step comes from the cell itself, not from CellSize, so a replaced template may
            // make cells of another size.
            const Vector2 size = cell.Size();
            const float x = static_cast<float>(i) * size.x + (j % 2 != 0 ? size.x / 2.0f : 0.0f);
            const Vector2 position{x, -static_cast<float>(j) * size.y + rowOffset};
            cell.SetPosition(position);
            bounds.Grow(position, size);
            _cells[{i, j}] = &cell;
            rowHeight = size.y;
        }
        rowOffset += rowHeight / 3.0f;
    }
    // Only the extent counts: two rows of two 112 by 128 cells need 280 by 213.3.
    GridContent->SetSizeDelta(bounds.Size());
    GridScrollRect->SetNormalizedPosition({0.0f, 1.0f});
}

// Replaces all fighter views and then restores the selection: the fighter selected before if its
// id is still on the field, otherwise the first one with a nonzero sd. With neither, the
// controller is told nothing.
void UIBattleVisualizer::PlacePlayers(const std::vector<Fighter>& fighters) {
    for (const auto& [view, record] : _players) {
        Destroy(*view);
    }
    _players.clear();
    std::optional<Fighter> previous;
    std::optional<Fighter> firstEnemy;
    for (const Fighter& fighter : fighters) {
        const UIHexGridCell* cell = CellAt({fighter.x, fighter.y});
        if (cell == nullptr) {
            _logger->Log("No cell at point $" + CellText({fighter.x, fighter.y}));
            // Skipped before the selection checks below, so a fighter without a cell cannot become
            // the selected one.
            continue;
        }
        UIBattlePlayer& view =
            fighter.sd != 0 ? Enemy(GridContent->gameObject()) : Player(GridContent->gameObject());
        view.Init(fighter.freeze == 1);
        view.gameObject().SetName("Fighter_" + fighter.id.value_or(""));
        view.SetPosition(cell->Position());
        _players.emplace_back(&view, fighter);
        // The record is captured by copy, since the list it comes from does not outlive this
        // state's update.
        view.Clicked.Subscribe([this, fighter] { SelectPlayer(fighter); });
        // The remembered id is tested first because two absent ids would compare equal, and a
        // fighter without an id would then pass for the selected one.
        if (!previous && _prevSelectedPlayerId && fighter.id == _prevSelectedPlayerId) {
            previous = fighter;
        }
        if (!firstEnemy && fighter.sd != 0) {
            firstEnemy = fighter;
        }
    }
    const std::optional<Fighter>& selected = previous ? previous : firstEnemy;
    // Selecting waits until the loop is done, so the controller is called when all fighter views
    // are in place, and it gets the record from the new state.
    if (selected) {
        SelectPlayer(*selected);
    }
}

void UIBattleVisualizer::PlaceObstacles(const std::vector<ObstacleRecord>& obstacles) {
    for (const auto& [view, record] : _obstacles) {
        Destroy(*view);
    }
    _obstacles.clear();
    for (const ObstacleRecord& record : obstacles) {
        const Cell cell{record.x, record.y};
        const UIHexGridCell* under = CellAt(cell);
        // An obstacle off the field is left out, like a fighter: the rest of the state stays usable.
        if (under == nullptr) {
            _logger->Log("No cell at point $" + CellText(cell));
            continue;
        }
        UIBattleObstacle& view = Obstacle(GridContent->gameObject());
        view.gameObject().SetName("Obstacle_" + std::to_string(cell.x) + "_" + std::to_string(cell.y));
        view.SetPosition(under->Position());
        _obstacles.emplace_back(&view, record);
        view.Clicked.Subscribe([this, cell] { _battleController->ObstacleClicked(cell); });
    }
}

// Remembers the id for the next state, whether the choice came from a press or from PlacePlayers
// falling back to an enemy.
void UIBattleVisualizer::SelectPlayer(const Fighter& fighter) {
    _prevSelectedPlayerId = fighter.id;
    _battleController->SelectPlayer(fighter);
}

bool UIBattleVisualizer::Holds(Cell point) const {
    const auto on = [point](const auto& piece) {
        return piece.second.x == point.x && piece.second.y == point.y;
    };
    return std::ranges::any_of(_obstacles, on) || std::ranges::any_of(_players, on);
}

// The old marker goes first, so at most one exists and a press on an occupied cell just clears it.
// The step itself is sent only when the new marker is pressed.
void UIBattleVisualizer::OnCellClicked(Cell point) {
    RemoveStepMarker();
    if (Holds(point)) {
        return;
    }
    const UIHexGridCell* cell = CellAt(point);
    if (cell == nullptr) {
        return;
    }
    Platform::UI::Button& marker = StepsMarkerPrefab(GridContent->gameObject());
    FieldPiece::SetPosition(marker.gameObject(), cell->Position());
    _marker = &marker;
    _markerCell = point;
    marker.OnClick.Subscribe([this, point] {
        RemoveStepMarker();
        _battleController->Move(point);
    });
}

// Resets the pointer and the cell together, so MarkerCell is set only while a marker stands;
// without a marker the call changes nothing.
void UIBattleVisualizer::RemoveStepMarker() {
    if (_marker != nullptr) {
        Destroy(*_marker);
    }
    _marker = nullptr;
    _markerCell.reset();
}

// Destroys the whole object, not just the component. Callers drop their stored pointers right
// afterwards.
void UIBattleVisualizer::Destroy(Platform::Scene::Component& piece) {
    gameObject().GetScene().Destroy(piece.gameObject());
}

} // namespace TuvraClient::Battle
