#!/usr/bin/env bash
# Installs what building, running and testing Tabulon needs on Debian 12.
# Does nothing (and asks for nothing) when everything is already there.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libgl1-mesa-dev libsqlite3-dev sqlite3
          xvfb xauth imagemagick fonts-noto-cjk clang libclang-rt-14-dev
          qt6-translations-l10n ccache libxlsxwriter-dev python3-openpyxl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
