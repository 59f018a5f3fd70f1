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

SHOT_TOOL="world-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare sqlite3

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null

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
  write_login_script "$WORK/$name.txt" "$OUT/$name.png"
  start_server
  SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$data" \
    --script "$WORK/$name.txt" >"$WORK/$name.state" 2>"$WORK/$name.err" ||
    { echo "world-screenshots.sh: $name failed:" >&2; tail -n 5 "$WORK/$name.err" >&2; }
  stop_server
  echo "$name: $(grep -o '"world":{[^}]*}' "$WORK/$name.state" || true)"
done <<<"$SHOTS"
