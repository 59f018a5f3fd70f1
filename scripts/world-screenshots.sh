#!/usr/bin/env bash
# Takes the world screenshots of docs/screenshots: the real client in an offscreen window, logged in
# to a local tuvra-server as a test account whose stored place (map, x, z) is set before each login.
#   bash scripts/world-screenshots.sh BIN_DIR OUT_DIR [PORT]
# Each shot is a line of SHOTS below: file name, map, x, z, season (1 spring .. 4 winter, 0 the default).
set -euo pipefail

BIN="${1:?usage: world-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: world-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7391}"
KEY="world-screenshots-key"
SHOTS="${SHOTS:-$(cat <<'LIST'
world-castle 0 0 -20 0
world-forest 0 -1411 2011 0
world-coast 0 -1580 -1168 0
world-coast-port 0 -473 -438 0
world-road-crossing 0 239 291 0
world-mountains 3 -450 692 0
world-mountains-winter 3 -450 692 4
world-winter 0 -1411 2000 4
world-autumn 0 -1411 2011 3
LIST
)}"

for tool in "$BIN/tuvra-server" "$BIN/tuvra" sqlite3; do
  command -v "$tool" >/dev/null || { echo "world-screenshots.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/tuvra-shots-XXXXXX")"
SERVER_PID=""
stop_server() {
  if [ -n "$SERVER_PID" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill -TERM "$SERVER_PID"
    wait "$SERVER_PID" || true
  fi
  SERVER_PID=""
}
trap 'stop_server; rm -rf "$WORK"' EXIT

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null
printf '{"Host":"ws://127.0.0.1:%s/","Key":"%s"}\n' "$PORT" "$KEY" >"$WORK/app_config.json"

start_server() {
  "$BIN/tuvra-server" --port "$PORT" --key "$KEY" --data-dir "$WORK/server" >"$WORK/server.out" \
    2>>"$WORK/server.log" &
  SERVER_PID=$!
  for _ in $(seq 300); do
    grep -q "^listening on " "$WORK/server.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "world-screenshots.sh: tuvra-server did not start:" >&2
  tail -n 5 "$WORK/server.log" >&2
  exit 1
}

# The server makes its store on the first start; places are set while it is stopped.
start_server
stop_server

while read -r name map x z season; do
  [ -n "$name" ] || continue
  sqlite3 "$WORK/server/server.db" \
    "INSERT INTO places (login, map, x, y, z) VALUES ('shots', $map, $x, 0, $z)
     ON CONFLICT (login) DO UPDATE SET map = excluded.map, x = excluded.x, y = 0, z = excluded.z;"
  data="$WORK/client-$name"
  mkdir -p "$data"
  if [ "$season" != 0 ]; then
    printf '{"Season":"%s"}\n' "$season" >"$data/settings.json"
  fi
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
  start_server
  SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$data" \
    --script "$WORK/$name.txt" >"$WORK/$name.state" 2>"$WORK/$name.err" ||
    { echo "world-screenshots.sh: $name failed:" >&2; tail -n 5 "$WORK/$name.err" >&2; }
  stop_server
  echo "$name: $(grep -o '"world":{[^}]*}' "$WORK/$name.state" || true)"
done <<<"$SHOTS"
