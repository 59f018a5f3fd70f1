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
wait 16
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

start_server
SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$WORK/client-shots" \
  --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" &
SHOTS_PID=$!
sleep 12
"$BIN/tuvra" --headless --config "$WORK/app_config.json" --data-dir "$WORK/client-mage" --script "$WORK/mage.txt" \
  >"$WORK/mage.state" 2>"$WORK/mage.err" &
MAGE_PID=$!
wait "$SHOTS_PID" || { echo "magic-screenshots.sh: the attacker failed:" >&2; tail -n 5 "$WORK/shots.err" >&2; }
wait "$MAGE_PID" || { echo "magic-screenshots.sh: the mage failed:" >&2; tail -n 5 "$WORK/mage.err" >&2; }
stop_server
grep -o '"magic":{"tab[^]]*' "$WORK/shots.state" || true
