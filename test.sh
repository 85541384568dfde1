#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test; then
# builds the tests of the parsers, decoders and the file-system layer again
# with AddressSanitizer and UBSan and runs them too.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# D-Bus tests talk to a private session bus, never the desktop's.
dbus-run-session -- ctest --test-dir build --output-on-failure -j2

# Every file a scan meets is untrusted input: the code that reads files
# (image, EXIF, tag and audio decoding, settings, the file-system layer and
# the engines over hostile files) runs again under the sanitizers. Only these
# test executables are built there; the widget tests add nothing to it.
sanitized=(sorvinde_logic_tests sorvinde_engines_tests sorvinde_cli_tests tovrel_platform_tests tovrel_services_tests)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVINDE_SANITIZE=ON \
  -DSORVINDE_BUILD_BENCH=OFF >/dev/null
ninja -C build-asan "${sanitized[@]}"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
only="^($(IFS='|'; echo "${sanitized[*]}"))\$"
dbus-run-session -- ctest --test-dir build-asan --output-on-failure -j2 -R "$only"
