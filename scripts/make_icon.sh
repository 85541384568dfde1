#!/usr/bin/env bash
# Regenerates assets/icon/icon.png from scripts/make_icon.cpp, using the
# theme colours of the shell library built in BUILD (default: ./build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" tovrel_ui
tool="$build/make_icon"
g++ -std=c++20 -fPIC -I. scripts/make_icon.cpp -o "$tool" \
  "$build/core/libtovrel_ui.a" "$build/core/libtovrel_platform.a" \
  $(pkg-config --cflags --libs Qt6Widgets Qt6Gui Qt6DBus Qt6Core)
mkdir -p assets/icon
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$tool" assets/icon/icon.png
echo "wrote assets/icon/icon.png"
