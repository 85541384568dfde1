#!/usr/bin/env bash
# Regenerates the application icon from scripts/make_icon.cpp, using the theme
# colours of the shell library built in BUILD (default: ./build):
# assets/icon/icon.png and the icon theme's sizes and SVG in assets/icon/hicolor.
# The results are committed; the build only installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" tovrel_ui
app_id="$(sed -n 's/^set(SORVINDE_APP_ID \([^ )]*\).*/\1/p' CMakeLists.txt)"
tool="$build/make_icon"
g++ -std=c++20 -fPIC -I. scripts/make_icon.cpp -o "$tool" \
  "$build/core/libtovrel_ui.a" "$build/core/libtovrel_platform.a" \
  $(pkg-config --cflags --libs Qt6Widgets Qt6Gui Qt6DBus Qt6Core)
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$tool" assets/icon "$app_id"
echo "wrote assets/icon/icon.png and assets/icon/hicolor/ for $app_id"
