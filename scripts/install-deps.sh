#!/usr/bin/env bash
# Installs every build, test and run dependency through apt. Safe to run again:
# apt skips what is already there, and the package lists are refreshed only when
# something is missing.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config git
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
  qt6-image-formats-plugins qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libssl-dev nlohmann-json3-dev libtag1-dev libfftw3-dev libexiv2-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  # the videos mode's decoding helper confines itself with a seccomp filter
  libseccomp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the scan cache's database
  libsqlite3-dev
  # audio preview backend and its codecs
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  # fonts: icons and CJK texts
  fonts-material-design-icons-iconfont fonts-noto-cjk fonts-dejavu-core
  # headless runs, D-Bus tests and test fixtures
  xvfb xauth dbus dbus-x11 ffmpeg
  # desktop integration checks and the Debian package
  desktop-file-utils appstream groff-base dpkg-dev
  # copy-on-write file systems for the tests that share extents in a loop-mounted image
  xfsprogs btrfs-progs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
