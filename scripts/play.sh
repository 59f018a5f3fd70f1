#!/usr/bin/env bash
# Plays a session against the local server: starts tuvra-server (with the demo accounts, made on first
# use) in the background, runs the client against it and stops the server again when the client ends.
#   bash scripts/play.sh BIN_DIR [more client options]
set -euo pipefail

BIN="${1:?usage: play.sh BIN_DIR [client options]}"
shift
SERVER="$BIN/tuvra-server"
CLIENT="$BIN/tuvra"
PORT=7357 # the port of the packaged client configuration
DATA="${XDG_DATA_HOME:-$HOME/.local/share}/tuvra-server"
START_TIMEOUT=30

say() { echo "play.sh: $*" >&2; }

for program in "$SERVER" "$CLIENT"; do
  if [ ! -x "$program" ]; then
    say "$program is missing; build first (make build)"
    exit 1
  fi
done

port_busy() { (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; }
if port_busy; then
  say "port $PORT on 127.0.0.1 is already in use (another tuvra-server?); stop that program and try again"
  exit 1
fi

# The demo accounts (see README, "Demo accounts"); the store keeps only password hashes. A folder of an
# older server has its accounts in accounts.json, which the server takes over on its first start.
if [ ! -e "$DATA/server.db" ] && [ ! -e "$DATA/accounts.json" ]; then
  "$SERVER" add-account --data-dir "$DATA" hero hero123 --digits 2468 --acclvl 8 >/dev/null
  "$SERVER" add-account --data-dir "$DATA" mage mage123 --digits 1357 --race 2 --sex f >/dev/null
  "$SERVER" add-account --data-dir "$DATA" scout scout123 --digits 9753 --race 3 >/dev/null
  say "created the demo accounts hero, mage and scout in $DATA"
fi

RUN="$(mktemp -d "${TMPDIR:-/tmp}/tuvra-play-XXXXXX")"
SERVER_PID=""
stop_server() {
  if [ -n "$SERVER_PID" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill -TERM "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
  fi
  exec 3<&- 2>/dev/null || true
  rm -rf "$RUN"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server's one stdout line comes through a fifo, so waiting for it ends as soon as the line is there
# or the server has died. Its log goes to a file beside its data.
LOG="$DATA/server.log"
mkfifo "$RUN/stdout"
"$SERVER" --port "$PORT" --data-dir "$DATA" >"$RUN/stdout" 2>"$LOG" &
SERVER_PID=$!
exec 3<"$RUN/stdout"
line=""
if ! read -r -t "$START_TIMEOUT" line <&3 || [[ "$line" != "listening on "* ]]; then
  if grep -q "in use" "$LOG" 2>/dev/null; then
    say "port $PORT on 127.0.0.1 is already in use; stop the program using it and try again"
  else
    say "tuvra-server did not start; the end of its log ($LOG):"
    tail -n 5 "$LOG" >&2 || true
  fi
  exit 1
fi
say "tuvra-server is ${line} (log: $LOG)"

# With a display the client opens its window on the launcher. Without one it says so and plays a short
# headless demo instead: it logs in as hero and prints what it shows. Options given to play.sh go to the
# client instead.
status=0
if [ "$#" -gt 0 ]; then
  "$CLIENT" "$@" || status=$?
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$CLIENT" || status=$?
else
  HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  say "no display (DISPLAY is not set): playing a short headless demo, logging in as hero"
  "$CLIENT" --headless --script "$HERE/demo-login.txt" || status=$?
fi
exit "$status"
