#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build, run and test.
# Run it as root, or as a user who may use sudo; without sudo it asks for the
# root password (su).
set -euo pipefail
packages=(
  g++ cmake make
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libgl-dev libx11-dev
  sqlite3
  fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  qt6-l10n-tools
  xvfb xauth poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  bash -c "$install"
elif command -v sudo >/dev/null; then
  sudo bash -c "$install"
else
  echo "Installing as root (su asks for the root password):"
  su root -c "$install"
fi
