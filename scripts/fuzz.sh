#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer and UBSan) in
# build-fuzz/ and runs it for SECONDS over a corpus that starts from
# generated seeds and grows across runs. Crashes land in
# build-fuzz/artifacts/TARGET/; the script then exits non-zero.
# usage: scripts/fuzz.sh TARGET SECONDS
#   TARGET: image_fingerprint, exif, tags, audio_decode, settings or cache_values
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
target="${1%_fuzz}_fuzz"
seconds=$2

./scripts/install-deps.sh
# The fuzzing toolchain is only needed here, not by the build or the tests.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DSORVINDE_FUZZ=ON -DSORVINDE_BUILD_TESTS=OFF -DSORVINDE_BUILD_BENCH=OFF >/dev/null
ninja -C build-fuzz "$target"

seeds=build-fuzz/seeds/$target
corpus=build-fuzz/corpus/$target
artifacts=build-fuzz/artifacts/$target/
rm -rf "$seeds"
./scripts/fuzz_seeds.sh "$target" "$seeds"
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# One input may take a few seconds (a large picture within the budget); more
# than 30 is a hang. 4 GB is far above what any one input may use.
"build-fuzz/fuzz/$target" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
  -max_len=1048576 -artifact_prefix="$artifacts" -print_final_stats=1
