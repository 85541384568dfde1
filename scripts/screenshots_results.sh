#!/bin/sh
# Pictures of the results area (selection, deletion question, images with
# thumbnails and the viewer, a music row), light and dark, English, German and Japanese.
# Usage: scripts/screenshots_results.sh [build folder] [output folder]
set -eu
build=${1:-build}
out=${2:-screenshots/results}
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" SORVINDE_RESULTS_SCREENSHOT_DIR="$(cd "$out" && pwd)" \
  "$build/app/sorvinde_ui_tests" --gtest_filter='ResultsScreenshots.*'
ls "$out"
