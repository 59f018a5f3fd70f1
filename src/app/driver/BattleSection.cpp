/*
 * Turns the battle screen into one JSON value in two steps. Describe reads the live panel,
 * controller and optional field view into a Summary of plain strings, numbers and flags, and Write
 * later prints that Summary without touching the widgets again. The helpers in the unnamed
 * namespace come in matching pairs, one group gathering from the widgets and the other printing
 * the gathered structs. Text is reported as the labels hold it, so health and mana appear both as
 * label strings and as the fill amounts of their bars.
 */
#include "app/driver/BattleSection.h"

#include "battle/BattleController.h"
#include "battle/BattlePanel.h"
#include "battle/UIBattlePlayer.h"
#include "battle/UIBattleVisualizer.h"
#include "platform/json/Writer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Toggle.h"

namespace TuvraClient::Launcher {
namespace {

using Platform::Json::Writer;

// A missing label reads as an empty string, so callers can pass optional labels without a check;
// the result does not tell a missing label from a blank one.
std::string TextOf(const Platform::UI::RichText* label) {
    return label != nullptr ? label->Text() : std::string();
}

// Converts toggle positions to body part numbers by adding one to the index, so toggles on at
// indexes 0 and 3 give {1, 4}. The result is in ascending order, and empty when nothing is
// checked.
std::vector<int> CheckedParts(const Battle::TurnTargetSelector::PartToggles& toggles) {
    std::vector<int> parts;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // An empty slot counts as unchecked but still uses up its index, so the parts after it
        // keep their numbers.
        if (toggles[i] != nullptr && toggles[i]->IsOn()) {
            parts.push_back(static_cast<int>(i + 1));
        }
    }
    return parts;
}

// Reads one side of the panel, with the same slot index used in each widget array. The labels may
// be null because they go through TextOf, but the stats panel and both bar images are dereferenced
// directly and must exist.
BattleSection::Fighter FighterOf(const Battle::BattlePanel& panel, std::size_t slot) {
    return {.Shown = panel.PlayerStatsPanel[slot]->ActiveSelf(),
            .Name = TextOf(panel.Username[slot]),
            .Health = TextOf(panel.HealthLabel[slot]),
            .Mana = TextOf(panel.ManaLabel[slot]),
            .HealthFill = panel.Health[slot]->FillAmount(),
            .ManaFill = panel.Mana[slot]->FillAmount()};
}

BattleSection::Field FieldOf(const Battle::UIBattleVisualizer& view) {
    BattleSection::Field field;
    field.Cells = static_cast<int>(view.Cells().size());
    for (const auto& [token, fighter] : view.Players()) {
        // A fighter without an id is reported with an empty one. The frozen flag comes from the
        // token's icon, not from the fighter's data, and a token with no icon counts as not
        // frozen.
        field.Fighters.push_back({fighter.id.value_or(""), fighter.x, fighter.y, fighter.sd,
                                  token->FrozenIcon != nullptr && token->FrozenIcon->ActiveSelf()});
    }
    for (const auto& [rock, obstacle] : view.Obstacles()) {
        // Obstacles share the FieldPiece type with fighters, so id, side and frozen get neutral
        // fillers here; WritePieces leaves those three out for obstacles.
        field.Obstacles.push_back({"", obstacle.x, obstacle.y, 0, false});
    }
    // Without a marker cell the optional stays empty and is later written as null.
    if (const std::optional<Network::IntPoint> marker = view.MarkerCell()) {
        field.Marker = std::array<int, 2>{marker->x, marker->y};
    }
    return field;
}

// Keeps an absent value apart from an empty one: no value gives null, while an empty string gives
// "".
void WriteOptional(Writer& out, const std::optional<std::string>& text) {
    if (text) {
        out.String(*text);
    } else {
        out.Null();
    }
}

// Prints a flat array of integers. It serves the checked parts and also the marker, whose cell x
// 3, y 2 becomes [3, 2].
void WriteParts(Writer& out, const std::vector<int>& parts) {
    out.BeginArray();
    for (int part : parts) {
        out.Integer(part);
    }
    out.EndArray();
}

// The fighters flag chooses the shape of each object: true gives id, side, frozen, x and y, false
// gives only x and y. It must agree with the list passed in, since the pieces themselves do not
// say which kind they are.
void WritePieces(Writer& out, const std::vector<BattleSection::FieldPiece>& pieces, bool fighters) {
    out.BeginArray();
    for (const BattleSection::FieldPiece& piece : pieces) {
        out.BeginObject();
        if (fighters) {
            out.Key("id");
            out.String(piece.Id);
            out.Key("side");
            out.Integer(piece.Side);
            out.Key("frozen");
            out.Bool(piece.Frozen);
        }
        out.Key("x");
        out.Integer(piece.X);
        out.Key("y");
        out.Integer(piece.Y);
        out.EndObject();
    }
    out.EndArray();
}

void WriteField(Writer& out, const BattleSection::Field& field) {
    out.BeginObject();
    out.Key("cells");
    out.Integer(field.Cells);
    out.Key("fighters");
    WritePieces(out, field.Fighters, true);
    out.Key("obstacles");
    WritePieces(out, field.Obstacles, false);
    out.Key("marker");
    if (field.Marker) {
        WriteParts(out, {(*field.Marker)[0], (*field.Marker)[1]});
    } else {
        out.Null();
    }
    out.EndObject();
}

void WriteFighter(Writer& out, const BattleSection::Fighter& fighter) {
    out.BeginObject();
    out.Key("shown");
    out.Bool(fighter.Shown);
    out.Key("name");
    out.String(fighter.Name);
    out.Key("health");
    out.String(fighter.Health);
    out.Key("mana");
    out.String(fighter.Mana);
    out.Key("healthFill");
    out.Float(fighter.HealthFill);
    out.Key("manaFill");
    out.Float(fighter.ManaFill);
    out.EndObject();
}

} // namespace

// Builds the Summary by value in one pass, so it shows a single moment and stays unchanged when
// the screen moves on. The selector, the overlay, the result panel and the surrender button are
// dereferenced without a check and must exist on the panel.
BattleSection::Summary BattleSection::Describe(const Battle::BattlePanel& panel,
                                               const Battle::BattleController& controller,
                                               const Battle::UIBattleVisualizer* field) {
    const Battle::TurnTargetSelector& selector = *panel.TurnTargetSelector;
    Summary summary{.BattleId = controller.BattleId(),
                    .Round = panel.CurrentRound(),
                    .RoundLine = TextOf(panel.RoundInfo),
                    .Log = TextOf(panel.LogText),
                    .Fighters = {FighterOf(panel, 0), FighterOf(panel, 1)},
                    .SelectedOpponent = controller.SelectedPlayerId(),
                    .Checked = {CheckedParts(selector.LeftHandTargets),
                                CheckedParts(selector.RightHandTargets), CheckedParts(selector.LeftHandBlock),
                                CheckedParts(selector.RightHandBlock)},
                    .Selector = selector.IsShown(),
                    .BlockingOverlay = panel.BlockingOverlay->ActiveSelf(),
                    .ResultPanel = panel.CompletePanel->ActiveSelf(),
                    .ResultMessage = TextOf(panel.CompleteMessage),
                    .Surrender = panel.CapitulateButton->gameObject().ActiveSelf()};
    // A field view that is null or not shown leaves FlatField empty, so "field" becomes null
    // rather than an object with zero cells.
    if (field != nullptr && field->IsShown()) {
        summary.FlatField = FieldOf(*field);
    }
    return summary;
}

void BattleSection::Write(Writer& out) const {
    out.BeginObject();
    out.Key("battleId");
    WriteOptional(out, _summary.BattleId);
    out.Key("round");
    out.Integer(_summary.Round);
    out.Key("roundLine");
    out.String(_summary.RoundLine);
    out.Key("log");
    out.String(_summary.Log);
    out.Key("fighters");
    out.BeginArray();
    for (const Fighter& fighter : _summary.Fighters) {
        WriteFighter(out, fighter);
    }
    out.EndArray();
    out.Key("selectedOpponent");
    WriteOptional(out, _summary.SelectedOpponent);
    out.Key("checked");
    out.BeginObject();
    // The names pair with Checked by index, so this order must stay the same as the one Describe
    // fills: index 2, for instance, holds the left-hand blocks.
    const std::array<const char*, 4> kinds{"leftHit", "rightHit", "leftBlock", "rightBlock"};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        out.Key(kinds[i]);
        WriteParts(out, _summary.Checked[i]);
    }
    out.EndObject();
    out.Key("selector");
    out.Bool(_summary.Selector);
    out.Key("blockingOverlay");
    out.Bool(_summary.BlockingOverlay);
    out.Key("resultPanel");
    out.Bool(_summary.ResultPanel);
    out.Key("resultMessage");
    out.String(_summary.ResultMessage);
    out.Key("surrender");
    out.Bool(_summary.Surrender);
    out.Key("field");
    if (_summary.FlatField) {
        WriteField(out, *_summary.FlatField);
    } else {
        out.Null();
    }
    out.EndObject();
}

} // namespace TuvraClient::Launcher
