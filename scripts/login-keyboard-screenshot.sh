#!/usr/bin/env bash
# Logs in with the keyboard alone in a real window under Xvfb, against a local tuvra-server: one click
# into the login field, then the login typed, Tab to the password field, the password typed and Enter.
# Before typing it saves docs/screenshots/login-labelled.png: every field shows its greyed placeholder
# and the login field is drawn focused. Fails unless the game world is reached.
#   bash scripts/login-keyboard-screenshot.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: login-keyboard-screenshot.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: login-keyboard-screenshot.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7398}"
KEY="login-keyboard-key"

SHOT_TOOL="login-keyboard-screenshot.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare xvfb-run

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null

cat >"$WORK/keyboard.txt" <<SCRIPT
frames 3
click LauncherMenu/PlayButton
until LoginState 20
click LoginPanel/LoginInput
frames 5
screenshot $OUT/login-labelled.png
keys shots
key tab
keys shots123
key enter
until GameplayState 40
state
SCRIPT

start_server
xvfb-run -a -s "-screen 0 1920x1080x24" "$BIN/tuvra" --config "$WORK/app_config.json" \
  --data-dir "$WORK/client" --script "$WORK/keyboard.txt" >"$WORK/keyboard.state" 2>"$WORK/keyboard.err" || {
  echo "$SHOT_TOOL: the keyboard login failed:" >&2
  tail -n 5 "$WORK/keyboard.err" >&2
  exit 1
}
stop_server
grep -q '"state":"GameplayState"' "$WORK/keyboard.state" || {
  echo "$SHOT_TOOL: the world was not reached" >&2
  exit 1
}
echo "$SHOT_TOOL: logged in with the keyboard; $OUT/login-labelled.png"
