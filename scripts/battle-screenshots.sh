#!/usr/bin/env bash
# Takes the battle screenshots of docs/screenshots: the flat field, the body-part selector and the result
# panel. Two clients log in to a local tuvra-server: "shots", in an offscreen window, steps four units
# west; "mage", headless, comes in after it and walks six units east (a player is known to the others
# once it moves). "shots" turns east, taps the mage, attacks it through the action selector and takes
# the pictures while the mage gives up.
#   bash scripts/battle-screenshots.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: battle-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: battle-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7395}"
KEY="battle-screenshots-key"

SHOT_TOOL="battle-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare

add_duel_accounts
mage_duel_script 14 6 >"$WORK/mage.txt"

{ shots_duel_opening; cat <<SCRIPT
wait 2
click UIBattleVisualizer/Cell_5_1
wait 1
screenshot $OUT/battle-field.png
state
click BattlePanel/PartSelectorButton
click BattlePanel/LeftHandTargets/1
click BattlePanel/RightHandBlock/3
click BattlePanel/RightHandBlock/4
wait 1
screenshot $OUT/battle-selector.png
state
click BattlePanel/ClosePartSelectorButton
click BattlePanel/AcceptTurnButton
wait 14
screenshot $OUT/battle-result.png
state
SCRIPT
} >"$WORK/shots.txt"

start_server
run_duel
stop_server
grep -o '"battle":{"battleId[^}]*' "$WORK/shots.state" || true
