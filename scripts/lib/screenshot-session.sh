# Shared by the screenshot scripts: a local tuvra-server in a temporary folder, a client configuration
# pointing at it, and the driver script that logs the test account in and takes one screenshot.
# The caller sets BIN, OUT, PORT, KEY and SHOT_TOOL (its own name, for messages) before sourcing this.

# Checks the programs it needs, makes OUT absolute and the temporary WORK folder, removed on exit.
shots_prepare() {
  local tool
  for tool in "$BIN/tuvra-server" "$BIN/tuvra" "$@"; do
    command -v "$tool" >/dev/null || { echo "$SHOT_TOOL: $tool is missing" >&2; exit 1; }
  done
  mkdir -p "$OUT"
  OUT="$(cd "$OUT" && pwd)"
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/tuvra-shots-XXXXXX")"
  SERVER_PID=""
  trap 'stop_server; rm -rf "$WORK"' EXIT
  printf '{"Host":"ws://127.0.0.1:%s/","Key":"%s"}\n' "$PORT" "$KEY" >"$WORK/app_config.json"
}

# Starts the server on PORT with the store in WORK/server; extra arguments go to the server.
start_server() {
  "$BIN/tuvra-server" --port "$PORT" --key "$KEY" --data-dir "$WORK/server" "$@" >"$WORK/server.out" \
    2>>"$WORK/server.log" &
  SERVER_PID=$!
  for _ in $(seq 300); do
    grep -q "^listening on " "$WORK/server.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "$SHOT_TOOL: tuvra-server did not start:" >&2
  tail -n 5 "$WORK/server.log" >&2
  exit 1
}

stop_server() {
  if [ -n "$SERVER_PID" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill -TERM "$SERVER_PID"
    wait "$SERVER_PID" || true
  fi
  SERVER_PID=""
}

# Prints the driver lines that log LOGIN in with PASSWORD from the login panel and wait for the world.
login_lines() {
  cat <<SCRIPT
until LoginState 20
type LoginPanel/LoginInput $1
type LoginPanel/PasswordInput $2
click LoginPanel/LoginButton
until GameplayState 40
SCRIPT
}

# As login_lines, for a windowed client, which opens on the launcher.
window_login_lines() {
  printf 'frames 3\nclick LauncherMenu/PlayButton\n'
  login_lines "$@"
}

# Writes to FILE the driver script that logs in as "shots" and saves the screenshot PNG, then the state.
write_login_script() {
  { window_login_lines shots shots123; printf 'wait 3\nframes 5\nscreenshot %s\nstate\n' "$2"; } >"$1"
}

# A duel for the battle screenshots: "shots" (windowed) attacks "mage" (headless), who gives up.
add_duel_accounts() {
  "$BIN/tuvra-server" add-account --data-dir "$WORK/server" shots shots123 >/dev/null
  "$BIN/tuvra-server" add-account --data-dir "$WORK/server" mage mage123 --sex f >/dev/null
}

# Prints the mage's script: START seconds (2 unless given) after logging in it walks six units east (a
# player is known to the others once it moves, so the attacker must be in by then), waits to be
# attacked, gives up GIVE_UP seconds into the battle and stays LINGER seconds more.
#   mage_duel_script GIVE_UP LINGER [START]
mage_duel_script() {
  login_lines mage mage123
  cat <<SCRIPT
wait ${3:-2}
drag 180 0
wait 0.5
tapworld 6 0
until BattleState 60
wait $1
click BattlePanel/CapitulateButton
wait $2
SCRIPT
}

# Prints the start of the attacker's script for run_duel: "shots" steps four units west, waits for the
# mage (who logs in 12 s later), turns east, taps it and attacks it through the action selector; the
# caller goes on from the battle's first frame.
shots_duel_opening() {
  window_login_lines shots shots123
  cat <<SCRIPT
wait 2
drag -180 0
wait 0.5
tapworld -4 0
wait 22
drag 360 0
wait 0.5
tapworld 6 0
wait 0.5
click ActionSelector/PlayerBattle
click ActionSelector/PlayerBattleAttack
until BattleState 10
SCRIPT
}

# Runs WORK/shots.txt in an offscreen window and, 12 s later, WORK/mage.txt headless, and waits for both.
run_duel() {
  SDL_VIDEODRIVER=offscreen "$BIN/tuvra" --config "$WORK/app_config.json" --data-dir "$WORK/client-shots" \
    --script "$WORK/shots.txt" >"$WORK/shots.state" 2>"$WORK/shots.err" &
  local shots=$!
  sleep 12
  "$BIN/tuvra" --headless --config "$WORK/app_config.json" --data-dir "$WORK/client-mage" \
    --script "$WORK/mage.txt" >"$WORK/mage.state" 2>"$WORK/mage.err" &
  local mage=$!
  wait "$shots" || { echo "$SHOT_TOOL: the attacker failed:" >&2; tail -n 5 "$WORK/shots.err" >&2; }
  wait "$mage" || { echo "$SHOT_TOOL: the mage failed:" >&2; tail -n 5 "$WORK/mage.err" >&2; }
}
