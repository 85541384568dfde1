#!/bin/sh
# Records the main window's icon before, during and after a busy period of the
# taskbar animation: one PNG per sample and a strip of all of them.
# Usage: scripts/record_taskbar_icons.sh [build folder] [output folder]
set -eu
build=${1:-build}
out=${2:-screenshots/taskbar}
mkdir -p "$out"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" TOVREL_TASKBAR_RECORDING_DIR="$(cd "$out" && pwd)" \
  "$build/core/tovrel_app_tests" --gtest_filter='TaskbarRecording.*'
ls "$out"
