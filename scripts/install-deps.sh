#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need.
# Only what is missing is installed; run as root or with sudo available.
set -euo pipefail

PACKAGES=(
  # toolchain and test tools
  g++ cmake ninja-build pkg-config make git clang-format
  # the Debian package's library dependencies (dpkg-shlibdeps)
  dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # platform libraries
  libboost-dev libssl-dev ca-certificates openssl
  libsimdjson-dev libbullet-dev libglm-dev libsodium-dev libsqlite3-dev sqlite3
  libcurl4-openssl-dev libpng-dev libgif-dev libcairo2-dev libfontconfig-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libsecret-1-dev libfreetype-dev
  # GL with no GPU and no display: Mesa's llvmpipe through EGL (render tests, offscreen runs)
  libegl1 libegl-mesa0 libgl1 libgl1-mesa-dri
  # fonts and a virtual display for windowed runs without a screen
  fonts-dejavu-core xvfb xauth
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "error: packages missing (${missing[*]}) and not root, no sudo available" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
