#!/usr/bin/env bash
# Takes the overlay's screenshots of docs/screenshots: the real client in an offscreen window, logged in
# to a local tuvra-server, with the frame counter switched on in its stored settings.
#   bash scripts/keys-screenshots.sh BIN_DIR OUT_DIR [PORT]
# overlay-keys.png shows the key hints on the overlay's buttons, overlay-settings.png the settings pop-up;
# overlay-scale-150.png the settings pop-up at an interface scale of 150 % (more than a 16:9 window holds
# the overlay at), overlay-wide.png the overlay in a 21:9 window, its controls in the window's corners.
set -euo pipefail

BIN="${1:?usage: keys-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: keys-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7393}"
KEY="keys-screenshots-key"

SHOT_TOOL="keys-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null

# One client run as NAME: the interface scale SCALE (per cent) in a window WIDTH x HEIGHT; it logs in,
# saves the overlay as WORLD_SHOT and, when SETTINGS_SHOT is given, the settings pop-up.
run_client() {
  local name="$1" scale="$2" width="$3" height="$4" world_shot="$5" settings_shot="${6:-}"
  local data="$WORK/$name" script="$WORK/$name.txt"
  mkdir -p "$data"
  printf '{"ShowFps":"1","InterfaceScale":"%s"}\n' "$scale" >"$data/settings.json"
  printf '{"width":%s,"height":%s}\n' "$width" "$height" >"$data/window.json"
  write_login_script "$script" "$world_shot"
  if [ -n "$settings_shot" ]; then
    printf 'click UIOverlay/SettingsButton\nframes 5\nscreenshot %s\n' "$settings_shot" >>"$script"
  fi
  SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$data" \
    --script "$script" >"$WORK/$name.state" 2>"$WORK/$name.err" ||
    { echo "keys-screenshots.sh: the client ($name) failed:" >&2; tail -n 5 "$WORK/$name.err" >&2; exit 1; }
}

start_server
run_client keys 100 1280 720 "$OUT/overlay-keys.png" "$OUT/overlay-settings.png"
run_client scaled 150 1920 1080 "$WORK/scaled-world.png" "$OUT/overlay-scale-150.png"
run_client wide 100 2560 1080 "$OUT/overlay-wide.png"
stop_server
ls -l "$OUT"/overlay-{keys,settings,scale-150,wide}.png
