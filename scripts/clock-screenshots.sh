#!/usr/bin/env bash
# Takes the day and night clock's screenshots of docs/screenshots: the real client in an offscreen
# window, logged in to a local tuvra-server whose Date header reads a fixed clock, with the client's
# time zone set to Moscow so the clock's local time is the time below.
#   bash scripts/clock-screenshots.sh BIN_DIR OUT_DIR [PORT]
# Each shot is a line of SHOTS: file name and the server's clock (UTC).
set -euo pipefail

BIN="${1:?usage: clock-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: clock-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7393}"
KEY="clock-screenshots-key"
SHOTS="${SHOTS:-$(cat <<'LIST'
clock-morning 2026-12-23T04:15:00Z
clock-day 2026-12-23T10:00:00Z
clock-night 2026-12-23T19:30:00Z
LIST
)}"

SHOT_TOOL="clock-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare

# A staff account (level 8), so the build line with the clock's Moscow time is shown.
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 --acclvl 8 >/dev/null

while read -r name clock; do
  [ -n "$name" ] || continue
  write_login_script "$WORK/$name.txt" "$OUT/$name.png"
  start_server --clock "$clock"
  TZ=Europe/Moscow SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" \
    --data-dir "$WORK/client-$name" --script "$WORK/$name.txt" >"$WORK/$name.state" 2>"$WORK/$name.err" ||
    { echo "clock-screenshots.sh: $name failed:" >&2; tail -n 5 "$WORK/$name.err" >&2; }
  stop_server
  echo "$name: $(grep -o '"light":{[^}]*}' "$WORK/$name.state" || true) $(grep -o '"clock":[^}]*}\?' "$WORK/$name.state" || true)"
done <<<"$SHOTS"
