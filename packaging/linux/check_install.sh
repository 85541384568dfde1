#!/bin/sh
# Installs the build into a scratch prefix and checks that everything a
# desktop needs lands where it looks for it.
# Usage: check_install.sh BUILD_FOLDER APP_ID
set -eu
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in \
  bin/sorvinde bin/sorvinde-scan bin/sorvinde-frames \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$id.svg" \
  "share/icons/hicolor/16x16/apps/$id.png" "share/icons/hicolor/48x48/apps/$id.png" \
  "share/icons/hicolor/256x256/apps/$id.png" "share/icons/hicolor/512x512/apps/$id.png" \
  share/man/man1/sorvinde.1 share/man/man1/sorvinde-scan.1 \
  share/bash-completion/completions/sorvinde-scan share/zsh/vendor-completions/_sorvinde-scan; do
  [ -s "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
# The media readers' module, in the library folder.
ls "$prefix"/lib*/sorvinde/sorvinde-media.so "$prefix"/lib/*/sorvinde/sorvinde-media.so 2>/dev/null | grep -q . ||
  { echo "missing: the media readers' module"; status=1; }
# The installed programs run from there (no path into the build folder); a
# media mode finds the module from the installed program.
"$prefix/bin/sorvinde-scan" --help >/dev/null || status=1
"$prefix/bin/sorvinde" --help >/dev/null || status=1
empty=$(mktemp -d)
"$prefix/bin/sorvinde-scan" --no-cache --mode images "$empty" >/dev/null || { echo "the installed scanner finds no media readers"; status=1; }
rmdir "$empty"
exit $status
