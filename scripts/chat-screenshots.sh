#!/usr/bin/env bash
# Takes the chat screenshots of docs/screenshots: the chat screen filled by a local tuvra-server with
# public and private lines of several players (bold text and smiles among them), and the same screen
# with the smiles pop-up, then the players pop-up, open. "shots" logs in, in an offscreen window, and opens the chat; three
# headless players come in after it and write, publicly and to "shots"; "shots" answers publicly and
# privately to the mage through the recipient drop-down, then takes the pictures.
#   bash scripts/chat-screenshots.sh BIN_DIR OUT_DIR [PORT]
set -euo pipefail

BIN="${1:?usage: chat-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
OUT="${2:?usage: chat-screenshots.sh BIN_DIR OUT_DIR [PORT]}"
PORT="${3:-7397}"
KEY="chat-screenshots-key"

SHOT_TOOL="chat-screenshots.sh"
# shellcheck source=lib/screenshot-session.sh
source "$(dirname "$0")/lib/screenshot-session.sh"
shots_prepare

# Made in this order, the accounts get the uids 100 to 103; "shots" is 100.
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" mage mage123 --sex f >/dev/null
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" rogue rogue123 >/dev/null
"$BIN/tuvra-server" add-account --data-dir "$WORK/server" bard bard123 >/dev/null

# A headless player: logs in, opens the chat, waits, then runs the lines given.
player_script() {
  local login="$1" password="$2" delay="$3" lines="$4"
  login_lines "$login" "$password"
  cat <<SCRIPT
wait 1
click UIOverlay/ChatButton
until UIChatState 5
wait $delay
$lines
wait 20
SCRIPT
}

say() {
  printf 'type ChatPanel/MessageInput %s\nclick ChatPanel/SendButton\nwait 1.5\n' "$1"
}

to_shots() {
  printf 'type ChatPanel/MessageInput %s\nclick ChatPanel/UsersButton\nclick ChatPanel/User_100/SendPrivateButton\nwait 1.5\n' "$1"
}

player_script mage mage123 2 "$(say 'Всем привет! Кто со мной в шахту за рудой?')
wait 8
$(to_shots '&lt;b&gt;Жду&lt;/b&gt; у северных ворот, бери кирку <sprite=8>')" >"$WORK/mage.txt"
player_script rogue rogue123 3 "$(say '&lt;b&gt;Осторожно:&lt;/b&gt; у моста на юге снова разбойник <sprite=6>')
$(to_shots 'Пойдёшь потом со мной на болота? <sprite=10>')" >"$WORK/rogue.txt"
player_script bard bard123 5 "$(say 'Продаю лютню, почти новую, недорого <sprite=1>')" >"$WORK/bard.txt"

{ window_login_lines shots shots123; cat <<SCRIPT
wait 2
click UIOverlay/ChatButton
until UIChatState 5
wait 16
type ChatPanel/MessageInput Я с вами! <sprite=2>
click ChatPanel/SendButton
wait 1.5
select ChatPanel/UsersDropdown 1
type ChatPanel/MessageInput Буду у ворот через пять минут
click ChatPanel/SendButton
wait 8
frames 5
screenshot $OUT/chat.png
state
click ChatPanel/SmilesButton
wait 1
screenshot $OUT/chat-smiles.png
state
click ChatPanel/UsersButton
wait 1
screenshot $OUT/chat-players.png
SCRIPT
} >"$WORK/shots.txt"

start_server
SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$WORK/client-shots" \
  --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" &
SHOTS_PID=$!
sleep 8
PIDS=()
for player in mage rogue bard; do
  "$BIN/tuvra" --headless --config "$WORK/app_config.json" --data-dir "$WORK/client-$player" \
    --script "$WORK/$player.txt" >"$WORK/$player.state" 2>"$WORK/$player.err" &
  PIDS+=($!)
  sleep 1
done
wait "$SHOTS_PID" || { echo "chat-screenshots.sh: shots failed:" >&2; tail -n 5 "$WORK/shots.err" >&2; }
for pid in "${PIDS[@]}"; do
  wait "$pid" || echo "chat-screenshots.sh: a writing player failed" >&2
done
stop_server
grep -o '"chat":{"lines":\[[^]]*\]' "$WORK/shots.state" || true
