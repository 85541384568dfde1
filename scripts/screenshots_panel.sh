#!/bin/sh
# Pictures of the home screen (empty window, a running exact scan with groups
# streaming in, a finished and a failed scan, each mode's options), light and
# dark, English and German; and the window at 900 pixels in German, French and
# Turkish (results header with a selection, sound options); and the window
# after "Select copies" with a reference folder marked.
# Usage: scripts/screenshots_panel.sh [build folder] [output folder]
set -eu
build=${1:-build}
out=${2:-screenshots/panel}
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" SORVINDE_HOME_SCREENSHOT_DIR="$(cd "$out" && pwd)" \
  SORVINDE_NARROW_SCREENSHOT_DIR="$(cd "$out" && pwd)" \
  "$build/app/sorvinde_ui_tests" \
  --gtest_filter='HomeScreenshots.*:SorvindeHomeTest.NothingBelowAReferenceFolderIsTickedBySelectCopies'
ls "$out"
