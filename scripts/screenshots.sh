#!/usr/bin/env bash
# Renders the window shell without a display: light and dark, in English,
# German, Russian and Japanese, with the language menu and the about dialog
# open, plus a gallery of the shared controls. PNGs go into the given folder.
#   scripts/screenshots.sh OUTPUT_FOLDER        (BUILD_DIR overrides ./build)
set -euo pipefail
out="${1:?usage: scripts/screenshots.sh OUTPUT_FOLDER}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" sorvinde >/dev/null

mkdir -p "$out"
out="$(cd "$out" && pwd)"
# The mode switches theme and language through the settings, so it gets a
# scratch settings folder and never touches the user's own.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 700 "$scratch"

TOVREL_DATA_DIR="$scratch/data" TOVREL_SCREENSHOT_DIR="$out" XDG_RUNTIME_DIR="$scratch" \
  QT_QPA_PLATFORM=offscreen "$build/app/sorvinde" 2>/dev/null
ls -1 "$out"/*.png
