#!/usr/bin/env bash
# Takes docs/screenshots/battle-world.png: a battle shown on the field in the world. Two clients log in
# to a local tuvra-server: "mage", headless, walks six units east and waits; "shots", in an offscreen
# window with the world field as its battle view (--battle-type 1), attacks it, turns the field's
# camera so both fighters stand clear of the stat boxes, presses the free cell west of its fighter so
# the step marker shows, and takes the picture; then the mage gives up. The server's clock reads late
# morning in Moscow, so the field is lit by day.
#   bash scripts/battle-world-screenshot.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: battle-world-screenshot.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: battle-world-screenshot.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7396}"
KEY="battle-world-screenshot-key"

SHOT_TOOL="battle-world-screenshot.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" mage mage123 --sex f >/dev/null

login() {
  printf 'until LoginState 20\ntype LoginPanel/LoginInput %s\ntype LoginPanel/PasswordInput %s\n' "$1" "$2"
  printf 'click LoginPanel/LoginButton\nuntil GameplayState 40\n'
}

{ login mage mage123; cat <<SCRIPT
wait 2
drag 180 0
wait 0.5
tapworld 6 0
until BattleState 60
wait 12
click BattlePanel/CapitulateButton
wait 4
SCRIPT
} >"$WORK/mage.txt"

{ printf 'frames 3\nclick LauncherMenu/PlayButton\n'; login shots shots123; cat <<SCRIPT
wait 14
drag 180 0
wait 0.5
tapworld 6 0
wait 0.5
click ActionSelector/PlayerBattle
click ActionSelector/PlayerBattleAttack
until BattleState 10
wait 1
drag 120 0
wait 0.5
press 640 150
wait 0.5
tapobject WorldSpaceBattleVisualizer/Cell_1_2
wait 1.5
screenshot $OUT/battle-world.png
state
SCRIPT
} >"$WORK/shots.txt"

start_server --clock 2026-12-23T08:00:00Z
"$BIN/tuvra" --headless --config "$WORK/app_config.json" --data-dir "$WORK/client-mage" --script "$WORK/mage.txt" \
  >"$WORK/mage.state" 2>"$WORK/mage.err" &
MAGE_PID=$!
SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --battle-type 1 --config "$WORK/app_config.json" \
  --data-dir "$WORK/client-shots" --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" ||
  { echo "battle-world-screenshot.sh: the attacker failed:" >&2; tail -n 5 "$WORK/shots.err" >&2; }
wait "$MAGE_PID" || { echo "battle-world-screenshot.sh: the mage failed:" >&2; tail -n 5 "$WORK/mage.err" >&2; }
stop_server
grep -o '"worldField":{[^}]*}[^}]*}' "$WORK/shots.state" || true
