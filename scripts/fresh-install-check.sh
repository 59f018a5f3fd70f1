#!/usr/bin/env bash
# shellcheck disable=SC2016 # the ${Package} and ${Status} of dpkg-query's formats are dpkg's own fields
# Installs the Debian package on a fresh minimal Debian 12 made by debootstrap, runs the installed server
# and client from their installed paths as two ordinary users, then removes and purges the package and
# checks that nothing of it stays behind. Needs root, the network (Debian's mirror) and a few minutes; not
# part of `make test`.
#   sudo bash scripts/fresh-install-check.sh build/release/tuvra_*.deb [--window]
# --window also installs Xvfb in the fresh system and takes one screenshot of the windowed client.
# FRESH_ROOT (default: a new folder under /var/tmp) is where the system is made, removed at the end;
# FRESH_OUT (default build/fresh-install) receives what apt installed, the package's files, the programs'
# output and the screenshot; MIRROR is the Debian mirror.
set -euo pipefail

usage="usage: fresh-install-check.sh PACKAGE.deb [--window]"
PACKAGE="${1:?$usage}"
WINDOW=0
if [ "${2:-}" = "--window" ]; then
  WINDOW=1
elif [ -n "${2:-}" ]; then
  echo "$usage" >&2
  exit 2
fi
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
MIRROR="${MIRROR:-http://deb.debian.org/debian}"
OUT="${FRESH_OUT:-$HERE/../build/fresh-install}"
PORT=7357 # the port of the packaged client configuration
DEMO="$HERE/demo-login.txt"

say() { echo "fresh-install: $*" >&2; }
fail() {
  say "FAIL: $*"
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"
[ -f "$PACKAGE" ] || fail "no package $PACKAGE (make package writes build/release/tuvra_*.deb)"
PACKAGE="$(cd "$(dirname "$PACKAGE")" && pwd)/$(basename "$PACKAGE")"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
rm -f "$OUT"/*.txt "$OUT"/*.png
if ! command -v debootstrap >/dev/null; then
  apt-get install -y -q debootstrap >/dev/null
fi

ROOT="${FRESH_ROOT:-$(mktemp -d /var/tmp/tuvra-fresh-XXXXXX)}"
mkdir -p "$ROOT"
ROOT="$(cd "$ROOT" && pwd)"
[ "$ROOT" != / ] || fail "FRESH_ROOT must not be /"
SERVER_PID=""

mounted_under_root() { findmnt -rn -o TARGET | grep -E "^$ROOT(/|$)" | sort -r || true; }

# Stops whatever still runs inside the fresh system (only processes this script started live there),
# unmounts what was mounted and removes the system; rm stays on the system's own file system.
cleanup() {
  local status=$? process target
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$ROOT" ]; then
      kill -KILL "${process#/proc/}" 2>/dev/null || true
    fi
  done
  sleep 0.5
  for target in $(mounted_under_root); do
    umount "$target" || umount -l "$target" || true
  done
  if [ -n "$(mounted_under_root)" ]; then
    say "still mounted under $ROOT, not removing it:"
    mounted_under_root >&2
  else
    rm -rf --one-file-system "$ROOT"
  fi
  if [ "$status" -eq 0 ]; then
    say "PASS (reports in $OUT)"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A command as root inside the fresh system, with a clean environment.
in_root() {
  chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# USER_COMMAND: the words that run a command as USER inside the fresh system, with the environment a
# login gives. A plain array, so a command started with it in the background has its own process id.
user_command() {
  local user="$1" uid gid
  uid="$(in_root id -u "$user")"
  gid="$(in_root id -g "$user")"
  USER_COMMAND=(chroot --userspec="$uid:$gid" --groups="$gid" "$ROOT" /usr/bin/env -i HOME="/home/$user"
    USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)
}

as_user() {
  user_command "$1"
  shift
  "${USER_COMMAND[@]}" "$@"
}

# The package's regular files (and links) that still exist in the fresh system.
files_left() {
  local path
  while read -r path; do
    if [ -e "$ROOT$path" ] && [ ! -d "$ROOT$path" ]; then
      echo "$path"
    fi
  done <"$OUT/package-files.txt"
}

# --- 1. A fresh Debian 12 with its security and update suites, as the installer sets it up.
say "debootstrap bookworm (minbase) into $ROOT"
debootstrap --variant=minbase bookworm "$ROOT" "$MIRROR" >"$OUT/debootstrap.txt" 2>&1 ||
  fail "debootstrap failed; see $OUT/debootstrap.txt"
cat >"$ROOT/etc/apt/sources.list" <<SOURCES
deb $MIRROR bookworm main
deb $MIRROR bookworm-updates main
deb http://security.debian.org/debian-security bookworm-security main
SOURCES
mount -t proc proc "$ROOT/proc"
mount -t sysfs sysfs "$ROOT/sys"
mount --bind /dev "$ROOT/dev"
mount --bind /dev/pts "$ROOT/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$ROOT/dev/shm"
in_root apt-get update -q >"$OUT/apt-update.txt" 2>&1 || fail "apt-get update failed; see $OUT/apt-update.txt"
in_root useradd --create-home --shell /bin/bash player
in_root useradd --create-home --shell /bin/bash guest

# --- 2. apt installs the package and resolves its dependencies.
in_root dpkg-query -W -f '${Package}\n' | sort >"$OUT/packages-before.txt"
cp "$PACKAGE" "$ROOT/tmp/"
say "apt-get install ./$(basename "$PACKAGE")"
in_root apt-get install -y -q "/tmp/$(basename "$PACKAGE")" >"$OUT/apt-install.txt" 2>&1 ||
  fail "apt-get install failed; see $OUT/apt-install.txt"
in_root dpkg-query -W -f '${Package}\n' | sort >"$OUT/packages-after.txt"
comm -13 "$OUT/packages-before.txt" "$OUT/packages-after.txt" >"$OUT/apt-pulled.txt"
say "apt installed $(wc -l <"$OUT/apt-pulled.txt") packages (list in $OUT/apt-pulled.txt)"
in_root dpkg -L tuvra >"$OUT/package-files.txt"
missing="$(while read -r path; do [ -e "$ROOT$path" ] || echo "$path"; done <"$OUT/package-files.txt")"
[ -z "$missing" ] || fail "files of the package are not on the system: $missing"
for program in /usr/bin/tuvra /usr/bin/tuvra-server; do
  [ -x "$ROOT$program" ] || fail "$program is not installed"
  if in_root ldd "$program" | grep "not found"; then
    fail "$program has libraries apt did not install"
  fi
done
if [ "$WINDOW" -eq 1 ]; then
  in_root apt-get install -y -q --no-install-recommends xvfb xauth >"$OUT/apt-install-xvfb.txt" 2>&1 ||
    fail "apt-get install xvfb failed; see $OUT/apt-install-xvfb.txt"
fi

# --- 3. The installed programs, run by ordinary users; nothing they write may land under /usr.
touch "$ROOT/tmp/before-run"
for program in tuvra tuvra-server; do
  as_user player "$program" --help >"$OUT/$program-help.txt" 2>&1 || fail "$program --help failed"
  grep -q "^Usage" "$OUT/$program-help.txt" || fail "$program --help printed no usage: $(cat "$OUT/$program-help.txt")"
done

SERVER_DATA=/home/player/tuvra-server
as_user player tuvra-server add-account --data-dir "$SERVER_DATA" hero hero123 --digits 2468 --acclvl 8 \
  >/dev/null || fail "tuvra-server add-account failed"
user_command player
"${USER_COMMAND[@]}" tuvra-server --port "$PORT" --data-dir "$SERVER_DATA" >"$OUT/server-stdout.txt" \
  2>"$OUT/server-log.txt" &
SERVER_PID=$!
for _ in $(seq 300); do
  grep -q "^listening on " "$OUT/server-stdout.txt" && break
  kill -0 "$SERVER_PID" 2>/dev/null || fail "tuvra-server stopped: $(tail -n 5 "$OUT/server-log.txt")"
  sleep 0.1
done
grep -q "^listening on " "$OUT/server-stdout.txt" || fail "tuvra-server did not start listening"
say "installed tuvra-server is $(head -n 1 "$OUT/server-stdout.txt")"

# Each user plays the headless demo; the second one also proves the first left nothing it needs.
for user in player guest; do
  status=0
  as_user "$user" tuvra --headless --script - <"$DEMO" >"$OUT/demo-$user.txt" 2>"$OUT/demo-$user-log.txt" ||
    status=$?
  [ "$status" -eq 0 ] || fail "the headless demo as $user ended with $status: $(tail -n 5 "$OUT/demo-$user-log.txt")"
  grep -q '"state":"GameplayState"' "$OUT/demo-$user.txt" ||
    fail "the headless demo as $user did not reach the world: $(head -c 300 "$OUT/demo-$user.txt")"
  if grep -E "no assets folder|no resource|cannot find" "$OUT/demo-$user-log.txt"; then
    fail "the installed client as $user misses its data"
  fi
  [ -d "$ROOT/home/$user/.local/share/tuvra" ] || fail "the client kept no data folder in /home/$user"
  say "headless demo as $user reached the world (data in /home/$user/.local/share/tuvra)"
done

if [ "$WINDOW" -eq 1 ]; then
  # With a window the client opens on the launcher menu; its play button leads to the demo's login.
  { printf 'frames 3\nclick LauncherMenu/PlayButton\n'; cat "$DEMO"; printf 'frames 5\nscreenshot /home/guest/window.png\n'; } \
    >"$ROOT/tmp/window-demo.txt"
  as_user guest xvfb-run -a -s "-screen 0 1280x720x24" tuvra --script /tmp/window-demo.txt \
    >"$OUT/window.txt" 2>"$OUT/window-log.txt" || fail "the windowed client failed: $(tail -n 5 "$OUT/window-log.txt")"
  [ -s "$ROOT/home/guest/window.png" ] || fail "the windowed client wrote no screenshot"
  cp "$ROOT/home/guest/window.png" "$OUT/window.png"
  say "windowed client under Xvfb: $OUT/window.png"
fi

written="$(find "$ROOT/usr" "$ROOT/etc" "$ROOT/opt" -newer "$ROOT/tmp/before-run" -not -type d 2>/dev/null)"
[ -z "$written" ] || fail "running the programs wrote outside the users' homes: $written"
kill -TERM "$SERVER_PID"
wait "$SERVER_PID" || fail "tuvra-server did not stop cleanly on TERM"
SERVER_PID=""

# --- 4. Remove, and purge a second install: every file of the package goes, nothing else of it stays.
# The package keeps no configuration, so `remove` already takes it off dpkg's list.
gone_from_dpkg() {
  ! in_root dpkg-query -W -f '${Status}\n' tuvra 2>/dev/null | grep -qv "not-installed"
}
check_all_gone() {
  local left
  left="$(files_left)"
  [ -z "$left" ] || fail "apt-get $1 left files of the package: $left"
  gone_from_dpkg || fail "dpkg still knows tuvra after apt-get $1: $(in_root dpkg-query -W -f '${Status}' tuvra)"
  [ ! -e "$ROOT/usr/share/tuvra" ] || fail "/usr/share/tuvra is still there after apt-get $1"
}
in_root apt-get remove -y -q tuvra >"$OUT/apt-remove.txt" 2>&1 || fail "apt-get remove failed"
check_all_gone remove
in_root apt-get install -y -q "/tmp/$(basename "$PACKAGE")" >"$OUT/apt-reinstall.txt" 2>&1 ||
  fail "apt-get install after the remove failed; see $OUT/apt-reinstall.txt"
in_root apt-get purge -y -q tuvra >"$OUT/apt-purge.txt" 2>&1 || fail "apt-get purge failed"
check_all_gone purge
# Anything made under /usr after the programs ran and owned by no package was left by this one.
stray=""
while read -r path; do
  in_root dpkg -S "${path#"$ROOT"}" >/dev/null 2>&1 || stray+="${path#"$ROOT"} "
done < <(find "$ROOT/usr" -newer "$ROOT/tmp/before-run" -not -type d)
[ -z "$stray" ] || fail "files owned by no package are left under /usr: $stray"
say "removed, and purged after a second install: none of the package's $(wc -l <"$OUT/package-files.txt") paths is left"
