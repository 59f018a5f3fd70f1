#!/usr/bin/env bash
# Takes the screenshots of the panels that answer the world: the map panel with a marked chunk, the
# academy's quest and a chest's contents. "shots" (account level 8, so the map panel teleports it) logs
# in headless once to learn where a chest stands near the castle, then again in an offscreen window:
# it marks a chunk on the map, jumps to the academy's door and speaks to it, then jumps beside the chest
# and opens it.
# The window is 1280 x 720, so screen points are two thirds of the canvas's.
#   bash scripts/world-panels-screenshots.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: world-panels-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: world-panels-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7396}"
KEY="world-panels-screenshots-key"

SHOT_TOOL="world-panels-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare python3

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 --acclvl 8 >/dev/null

LOGIN="$(login_lines shots shots123)
wait 3"

# Puts the player at (x, z) through the map panel's coordinate box and closes the panel.
jump_to() {
  printf 'click UIOverlay/MinimapButton\nuntil UIMapState 5\nwait 0.3\ntype MapPanel/TeleportX %s\ntype MapPanel/TeleportY %s\nclick MapPanel/TeleportToButton\nwait 0.3\nclick MapPanel/CloseButton\nwait 2\n' "$1" "$2"
}

start_server
printf '%s\nstate\n' "$LOGIN" >"$WORK/look.txt"
"$BIN/tuvra" --headless --config "$WORK/app_config.json" --data-dir "$WORK/client-look" --script "$WORK/look.txt" \
  >"$WORK/look.state" 2>"$WORK/look.err"
# The first chest away from the road south of the castle, where the robber waits.
CHEST="$(python3 -c '
import json, math, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
for x, z in state["world"]["chests"]:
    if math.hypot(x - 5, z + 40) > 30:
        print(x, z)
        break
' "$WORK/look.state")"
[ -n "$CHEST" ] || { echo "$SHOT_TOOL: no chest stands near the castle" >&2; exit 1; }
read -r CHEST_X CHEST_Z <<<"$CHEST"
STAND_Z="$(python3 -c "print($CHEST_Z - 3)")"

{
  printf 'frames 3\nclick LauncherMenu/PlayButton\n%s\n' "$LOGIN"
  printf 'click UIOverlay/MinimapButton\nuntil UIMapState 5\nwait 0.5\ndrag -67 -40\ntap 553 360\nwait 0.5\n'
  printf 'screenshot %s/map-panel.png\nstate\nclick MapPanel/CloseButton\nwait 1\n' "$OUT"
  jump_to 300 580
  printf 'tapworld 300 600\nuntil UIQuestState 10\nwait 2\nscreenshot %s/quest.png\nstate\n' "$OUT"
  printf 'click QuestPanel/AnswerExit\nuntil GameplayState 10\n'
  jump_to "$CHEST_X" "$STAND_Z"
  printf 'tapworld %s %s\nuntil UIContainerState 20\nwait 2\nscreenshot %s/container.png\nstate\n' \
    "$CHEST_X" "$CHEST_Z" "$OUT"
} >"$WORK/shots.txt"

SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$WORK/client-shots" \
  --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" || {
  echo "$SHOT_TOOL: the client failed:" >&2
  tail -n 5 "$WORK/shots.err" >&2
  exit 1
}
stop_server
echo "$SHOT_TOOL: wrote map-panel.png, quest.png and container.png to $OUT"
