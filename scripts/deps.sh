#!/usr/bin/env bash
# Installs what the build needs from Debian's archive, or says exactly what to install.
# Run by scripts/play and scripts/test; `bash scripts/deps.sh PKG...` installs only those (as
# scripts/sweep does for GNU parallel).
set -euo pipefail
BOWDUEL_PACKAGES=(
  cmake ninja-build pkg-config g++ clang-14 libclang-rt-14-dev clang-format-14
  libbox2d-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libasound2-dev
  nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-comfortaa xvfb xauth
  dpkg-dev file desktop-file-utils appstream parallel rsync
)
if [ $# -gt 0 ]; then BOWDUEL_PACKAGES=("$@"); fi
missing=()
for p in "${BOWDUEL_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    echo "Installing: ${missing[*]}"
    sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq || true
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These packages are missing. Install them as root, then run this again:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
