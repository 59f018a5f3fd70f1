#!/usr/bin/env bash
# Takes the bag screenshots of docs/screenshots: the bag with the starter kit, a sword, a helmet, the
# armour and a ring worn on the figure and a potion selected (bag.png), and the gathered resources
# (bag-resources.png). One client logs in to a local tuvra-server as "shots", in an offscreen window;
# what the player has gathered (wood, ore, herbs, mushrooms) is put in the server's store first, as
# gathering would have.
#   bash scripts/bag-screenshots.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: bag-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: bag-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7396}"
KEY="bag-screenshots-key"

SHOT_TOOL="bag-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare sqlite3

"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null

# A fresh store hands the starter kit out in its order: sword 1, dagger 2, helmet 3, armour 4, ring 5,
# health potions 6, mana potions 7, the scroll 8.
{ window_login_lines shots shots123; cat <<SCRIPT
wait 2
click UIOverlay/BagButton
until UIBagState 10
wait 2
click BagPanel/BagItem1
click BagPanel/WearButton
wait 1
click BagPanel/BagItem3
click BagPanel/WearButton
wait 1
click BagPanel/BagItem4
click BagPanel/WearButton
wait 1
click BagPanel/BagItem5
click BagPanel/WearButton
wait 1
click BagPanel/BagItem6
wait 2
frames 5
screenshot $OUT/bag.png
state
click BagPanel/CollectedItemsButton
wait 2
frames 5
screenshot $OUT/bag-resources.png
state
SCRIPT
} >"$WORK/shots.txt"

start_server
sqlite3 "$WORK/server/server.db" <<'SQL'
INSERT INTO inventory (login, resource, count) VALUES
  ('shots', 'wood', 12), ('shots', 'ore_k1', 4), ('shots', 'gold', 35), ('shots', 'herb_h0', 3),
  ('shots', 'herb_h1', 2), ('shots', 'mushroom', 5);
SQL
SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$WORK/client-shots" \
  --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" ||
  { echo "bag-screenshots.sh: the client failed:" >&2; tail -n 5 "$WORK/shots.err" >&2; exit 1; }
stop_server
grep -o '"bag":{"playerInfo[^]]*' "$WORK/shots.state" || true
