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

# Writes to FILE the driver script that logs in as "shots" and saves the screenshot PNG, then the state.
write_login_script() {
  cat >"$1" <<SCRIPT
frames 3
click LauncherMenu/PlayButton
until LoginState 20
type LoginPanel/LoginInput shots
type LoginPanel/PasswordInput shots123
click LoginPanel/LoginButton
until GameplayState 40
wait 3
frames 5
screenshot $2
state
SCRIPT
}
