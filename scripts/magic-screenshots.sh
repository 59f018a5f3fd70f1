#!/usr/bin/env bash
# Takes the magic screenshots of docs/screenshots: the magic book and the abilities as the server fills
# them in a battle, and the teleport's town selector. Two clients log in to a local tuvra-server as in
# battle-screenshots.sh: "shots", in an offscreen window, attacks "mage" (headless) through the action
# selector, opens the magic book and the abilities from the battle screen, and once the mage has given up
# opens the abilities in the world and starts the teleport.
#   bash scripts/magic-screenshots.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: magic-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: magic-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7397}"
KEY="magic-screenshots-key"

SHOT_TOOL="magic-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare

add_duel_accounts
mage_duel_script 16 6 >"$WORK/mage.txt"

{ shots_duel_opening; cat <<SCRIPT
wait 1
click BattlePanel/MagicButton
until UIMagicState 10
wait 1
click MagicPanel/MagicBookButton
wait 1
screenshot $OUT/magic.png
state
click MagicPanel/CloseButton
until BattleState 10
click BattlePanel/AbilsButton
until UIAbilsState 10
wait 1
screenshot $OUT/abilities.png
state
click AbilsPanel/CloseButton
until BattleState 10
wait 18
click BattlePanel/CompletePanelCloseButton
until GameplayState 10
wait 1
click UIOverlay/AbilsButton
until UIAbilsState 10
wait 1
click AbilsPanel/Content/0/CastButton
wait 1
screenshot $OUT/magic-teleport.png
state
click Dialog/Отмена
wait 0.5
SCRIPT
} >"$WORK/shots.txt"

start_server
run_duel
stop_server
grep -o '"magic":{"tab[^]]*' "$WORK/shots.state" || true
