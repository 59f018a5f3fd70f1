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

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" mage mage123 --sex f >/dev/null

cat >"$WORK/mage.txt" <<SCRIPT
until LoginState 20
type LoginPanel/LoginInput mage
type LoginPanel/PasswordInput mage123
click LoginPanel/LoginButton
until GameplayState 40
wait 2
drag 180 0
wait 0.5
tapworld 6 0
until BattleState 60
wait 14
click BattlePanel/CapitulateButton
wait 6
SCRIPT

cat >"$WORK/shots.txt" <<SCRIPT
frames 3
click LauncherMenu/PlayButton
until LoginState 20
type LoginPanel/LoginInput shots
type LoginPanel/PasswordInput shots123
click LoginPanel/LoginButton
until GameplayState 40
wait 2
drag -180 0
wait 0.5
tapworld -4 0
wait 22
drag 360 0
wait 0.5
tapworld 6 0
wait 0.5
click ActionSelector/PlayerBattle
click ActionSelector/PlayerBattleAttack
until BattleState 10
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

start_server
SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$WORK/client-shots" \
  --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" &
SHOTS_PID=$!
sleep 12
"$BIN/tuvra" --headless --config "$WORK/app_config.json" --data-dir "$WORK/client-mage" --script "$WORK/mage.txt" \
  >"$WORK/mage.state" 2>"$WORK/mage.err" &
MAGE_PID=$!
wait "$SHOTS_PID" || { echo "battle-screenshots.sh: the attacker failed:" >&2; tail -n 5 "$WORK/shots.err" >&2; }
wait "$MAGE_PID" || { echo "battle-screenshots.sh: the mage failed:" >&2; tail -n 5 "$WORK/mage.err" >&2; }
stop_server
grep -o '"battle":{"battleId[^}]*' "$WORK/shots.state" || true
