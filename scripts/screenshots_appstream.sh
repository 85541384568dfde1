#!/bin/sh
# The screenshot of the AppStream data: the window after an exact scan, light
# theme, English, from the pictures of scripts/screenshots_panel.sh. It goes to
# packaging/linux/screenshots/main.png, to be published under the project's
# web address (see packaging/linux/metainfo.cmake).
# Usage: scripts/screenshots_appstream.sh [build folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
"$root/scripts/screenshots_panel.sh" "$build" "$pictures" >/dev/null
mkdir -p "$root/packaging/linux/screenshots"
cp "$pictures/home-completed-light-en.png" "$root/packaging/linux/screenshots/main.png"
echo "wrote packaging/linux/screenshots/main.png"
