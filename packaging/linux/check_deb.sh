#!/bin/sh
# Builds the Debian package into a scratch folder and checks that it holds
# the programs and the desktop files and declares the libraries they need.
# Usage: check_deb.sh BUILD_FOLDER APP_ID
set -eu
build=$1
id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$out"/sorvinde_*.deb)
status=0
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6multimedia6 libavcodec59 libtag1v5 libexiv2-27 qt6-image-formats-plugins; do
  echo "$depends" | grep -q "$package" || { echo "Depends lacks $package: $depends"; status=1; }
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/sorvinde ./usr/bin/sorvinde-scan "./usr/share/applications/$id.desktop" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" ./usr/share/man/man1/sorvinde-scan.1; do
  echo "$contents" | grep -q " $file\$" || { echo "the package lacks $file"; status=1; }
done
echo "$contents" | grep -q "/sorvinde/sorvinde-media.so\$" || { echo "the package lacks the media readers' module"; status=1; }
exit $status
