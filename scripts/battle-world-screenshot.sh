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

add_duel_accounts
# The mage comes in first and starts walking once the attacker is in and has stepped out of its way.
mage_duel_script 12 4 8 >"$WORK/mage.txt"

{ shots_duel_opening; cat <<SCRIPT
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
