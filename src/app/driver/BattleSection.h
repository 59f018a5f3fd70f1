#pragma once

#include "app/driver/ClientSnapshot.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Battle {
class BattleController;
class BattlePanel;
class UIBattleVisualizer;
} // namespace TuvraClient::Battle

namespace TuvraClient::Launcher {

// The "battle" member of the state while the battle screen is shown: the battle id, the round and the
// round line, the log, both fighters' stats as the panel shows them, the selected opponent, the body
// parts checked per hand and kind, whether the blocking overlay, the selector and the result show, and
// what stands on the flat field.
class BattleSection final : public ISnapshotSection {
public:
    struct Fighter {
        bool Shown = false;
        std::string Name;
        std::string Health;
        std::string Mana;
        float HealthFill = 0.0f;
        float ManaFill = 0.0f;
    };
    struct FieldPiece {
        std::string Id;
        int X = 0;
        int Y = 0;
        int Side = 0;
        bool Frozen = false;
    };
    struct Field {
        int Cells = 0;
        std::vector<FieldPiece> Fighters;
        std::vector<FieldPiece> Obstacles;
        std::optional<std::array<int, 2>> Marker;
    };
    struct Summary {
        std::optional<std::string> BattleId;
        int Round = 0;
        std::string RoundLine;
        std::string Log;
        std::array<Fighter, 2> Fighters;
        std::optional<std::string> SelectedOpponent;
        // Left hits, right hits, left blocks, right blocks: the checked body parts, 1 .. 5.
        std::array<std::vector<int>, 4> Checked;
        bool Selector = false;
        bool BlockingOverlay = false;
        bool ResultPanel = false;
        std::string ResultMessage;
        bool Surrender = false;
        std::optional<Field> FlatField;
    };

    explicit BattleSection(Summary summary) : _summary(std::move(summary)) {}

    // What the panel, the controller and (when it is the shown view) the flat field show now.
    static Summary Describe(const Battle::BattlePanel& panel, const Battle::BattleController& controller,
                            const Battle::UIBattleVisualizer* field);

    std::string Key() const override { return "battle"; }
    void Write(Platform::Json::Writer& out) const override;

private:
    Summary _summary;
};

} // namespace TuvraClient::Launcher
