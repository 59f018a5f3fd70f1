#!/usr/bin/env bash
# Starts a playable session from the built binaries in the folder given as $1.
set -euo pipefail
BIN="${1:?usage: play.sh BIN_DIR}"
DATA="${TUVRA_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/tuvra}"
mkdir -p "$DATA"
exec "$BIN/tuvra" --headless --data-dir "$DATA"
