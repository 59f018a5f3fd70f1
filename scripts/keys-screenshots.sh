#!/usr/bin/env bash
# Takes the overlay's shortcut screenshots of docs/screenshots: the real client in an offscreen window,
# logged in to a local tuvra-server, with the frame counter switched on in its stored settings.
#   bash scripts/keys-screenshots.sh BIN_DIR OUT_DIR [PORT]
# overlay-keys.png shows the key hints on the overlay's buttons, overlay-settings.png the settings pop-up.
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
data="$WORK/client"
mkdir -p "$data"
printf '{"ShowFps":"1"}\n' >"$data/settings.json"

script="$WORK/keys.txt"
write_login_script "$script" "$OUT/overlay-keys.png"
cat >>"$script" <<SCRIPT
click UIOverlay/SettingsButton
frames 5
screenshot $OUT/overlay-settings.png
SCRIPT

start_server
SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$data" \
  --script "$script" >"$WORK/keys.state" 2>"$WORK/keys.err" ||
  { echo "keys-screenshots.sh: the client failed:" >&2; tail -n 5 "$WORK/keys.err" >&2; exit 1; }
stop_server
ls -l "$OUT/overlay-keys.png" "$OUT/overlay-settings.png"
