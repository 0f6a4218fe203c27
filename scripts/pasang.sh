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
  # Names in the scripts of the region: fonts-noto-core has Latin with
  # Vietnamese, Arabic, Hebrew, Devanagari, Bengali, Tamil, Gujarati,
  # Sinhala, Thai, Lao, Khmer, Myanmar and the other scripts of South and
  # South-East Asia; fonts-noto-cjk Chinese, Japanese and Korean;
  # fonts-noto-color-emoji colour emoji.
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  # lrelease, for the Indonesian texts of Qt's own dialogs.
  qt6-l10n-tools
  xvfb xauth poppler-utils
  # Reading the PDFs in tests with a second reader (mutool) and checking them.
  mupdf-tools qpdf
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
