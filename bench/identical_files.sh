#!/usr/bin/env bash
# Groups of many identical files: a group of n members must cost about n, not
# n squared, in the engine, its reports and the fold that lists them. Times
# the whole sorvinde-scan process in exact mode on 1,000 / 8,000 / 30,000
# identical small files against `jdupes -r` (a black-box peer) on the same
# tree, and images mode on 4,000 identical PNGs. Median wall and CPU seconds
# of ROUNDS alternating runs, peak memory, and the ratio to jdupes.
# usage: bench/identical_files.sh [SCAN_BINARY] [ROUNDS] [COUNTS]
#   SCAN_BINARY defaults to build/app/sorvinde-scan; COUNTS to "1000 8000 30000".
# Trees are written once to /tmp/sorvinde-identical-bench.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
scan=${1:-$top/build/app/sorvinde-scan}
rounds=${2:-3}
counts=${3:-1000 8000 30000}
images=4000
work=/tmp/sorvinde-identical-bench
command -v jdupes >/dev/null || { echo "jdupes is not installed (apt-get install jdupes)" >&2; exit 1; }

# n files of the same 200 bytes, 500 to a folder.
make_tree() {
  local n=$1 dir=$work/exact-$1
  [ -f "$dir/.done" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  python3 - "$dir" "$n" <<'PY'
import os, sys
root, n = sys.argv[1], int(sys.argv[2])
payload = (b"identical payload " * 12)[:200]
for i in range(n):
    folder = os.path.join(root, "d%03d" % (i // 500))
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "f%06d.bin" % i)
    with open(path, "wb") as f:
        f.write(payload)
    os.utime(path, (1_600_000_000 + i, 1_600_000_000 + i))
PY
  touch "$dir/.done"
}

# n copies of one PNG above the mode's 10 KiB minimum size.
make_images() {
  local n=$1 dir=$work/images-$1
  [ -f "$dir/.done" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  ffmpeg -v error -y -f lavfi -i "testsrc2=s=512x384" -frames:v 1 "$dir/source.png"
  python3 - "$dir" "$n" <<'PY'
import os, shutil, sys
root, n = sys.argv[1], int(sys.argv[2])
source = os.path.join(root, "source.png")
for i in range(1, n):
    folder = os.path.join(root, "d%03d" % (i // 500))
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(source, os.path.join(folder, "p%05d.png" % i))
PY
  touch "$dir/.done"
}

# Prints "wall cpu maxrss_kb" of one run of the command, output discarded.
measure() {
  /usr/bin/time -o "$tmp/time" -f "%e %U %S %M" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$tmp/time"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

report() {
  local label=$1 file=$2
  printf "%-34s wall %7ss  cpu %7ss  peak %7s KiB\n" "$label" \
    "$(cut -d' ' -f1 "$file" | median)" "$(cut -d' ' -f2 "$file" | median)" "$(cut -d' ' -f3 "$file" | median)"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for n in $counts; do
  make_tree "$n"
  : >"$tmp/scan" ; : >"$tmp/jdupes"
  for _ in $(seq "$rounds"); do
    measure "$scan" --mode exact "$work/exact-$n" >>"$tmp/scan"
    measure jdupes -r "$work/exact-$n" >>"$tmp/jdupes"
  done
  report "exact $n identical: sorvinde-scan" "$tmp/scan"
  report "exact $n identical: jdupes -r" "$tmp/jdupes"
  awk -v a="$(cut -d' ' -f1 "$tmp/scan" | median)" -v b="$(cut -d' ' -f1 "$tmp/jdupes" | median)" \
    'BEGIN { printf "%-34s %.2f x jdupes (wall)\n", "", a / b }'
done
make_images "$images"
: >"$tmp/images"
for _ in $(seq "$rounds"); do measure "$scan" --mode images "$work/images-$images" >>"$tmp/images"; done
report "images $images identical PNGs" "$tmp/images"
