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

for tool in "$BIN/tuvra-server" "$BIN/tuvra"; do
  command -v "$tool" >/dev/null || { echo "clock-screenshots.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/tuvra-clock-XXXXXX")"
SERVER_PID=""
stop_server() {
  if [ -n "$SERVER_PID" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill -TERM "$SERVER_PID"
    wait "$SERVER_PID" || true
  fi
  SERVER_PID=""
}
trap 'stop_server; rm -rf "$WORK"' EXIT

# A staff account (level 8), so the build line with the clock's Moscow time is shown.
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 --acclvl 8 >/dev/null
printf '{"Host":"ws://127.0.0.1:%s/","Key":"%s"}\n' "$PORT" "$KEY" >"$WORK/app_config.json"

start_server() {
  "$BIN/tuvra-server" --port "$PORT" --key "$KEY" --data-dir "$WORK/server" --clock "$1" \
    >"$WORK/server.out" 2>>"$WORK/server.log" &
  SERVER_PID=$!
  for _ in $(seq 300); do
    grep -q "^listening on " "$WORK/server.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "clock-screenshots.sh: tuvra-server did not start:" >&2
  tail -n 5 "$WORK/server.log" >&2
  exit 1
}

while read -r name clock; do
  [ -n "$name" ] || continue
  cat >"$WORK/$name.txt" <<SCRIPT
frames 3
click LauncherMenu/PlayButton
until LoginState 20
type LoginPanel/LoginInput shots
type LoginPanel/PasswordInput shots123
click LoginPanel/LoginButton
until GameplayState 40
wait 3
frames 5
screenshot $OUT/$name.png
state
SCRIPT
  start_server "$clock"
  TZ=Europe/Moscow SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" \
    --data-dir "$WORK/client-$name" --script "$WORK/$name.txt" >"$WORK/$name.state" 2>"$WORK/$name.err" ||
    { echo "clock-screenshots.sh: $name failed:" >&2; tail -n 5 "$WORK/$name.err" >&2; }
  stop_server
  echo "$name: $(grep -o '"light":{[^}]*}' "$WORK/$name.state" || true) $(grep -o '"clock":[^}]*}\?' "$WORK/$name.state" || true)"
done <<<"$SHOTS"
