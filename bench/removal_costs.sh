#!/usr/bin/env bash
# The cost of acting, whole sorvinde-scan processes (exact mode, no cache),
# medians of ROUNDS runs with /usr/bin/time:
#   - one group of 40,000 identical small files: the scan alone against
#     the scan plus --delete-copies --dry-run, which checks every copy against
#     the original byte for byte; the removal must grow with the group's
#     size, not its square (goal: within 2 x the scan's time);
#   - trash and delete of 1,000 pairs of 1 MB files and of one 1 GB pair,
#     each minus the scan alone of the same tree: what reading both files of
#     every pair again costs when acting. Files are freshly written, so the
#     page cache is warm; trashing goes to a trash inside the work folder;
#   - Ctrl-C while acting: two sparse 4 GiB copies, SIGINT once the groups
#     are printed (the removal has begun), seconds until the process ended.
# usage: bench/removal_costs.sh [SCAN_BINARY] [ROUNDS] [WORK]
#   SCAN_BINARY defaults to build/app/sorvinde-scan, WORK to
#   /tmp/sorvinde-removal-bench (about 2.1 GB while the 1 GB pair is tested).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
scan=${1:-$top/build/app/sorvinde-scan}
rounds=${2:-3}
work=${3:-/tmp/sorvinde-removal-bench}
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache
mkdir -p "$XDG_DATA_HOME"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# n files of the same 200 bytes, 500 to a folder, with distinct times.
identical_tree() {
  local n=$1 dir=$work/identical-$1
  [ -f "$dir/.done" ] && return
  rm -rf "$dir"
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

# `pairs` pairs of `size` random bytes (each pair its own content) in $dir.
pairs_tree() {
  local dir=$1 pairs=$2 size=$3
  rm -rf "$dir"
  python3 - "$dir" "$pairs" "$size" <<'PY'
import os, sys
root, pairs, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for i in range(pairs):
    folder = os.path.join(root, "p%04d" % (i // 200))
    os.makedirs(folder, exist_ok=True)
    chunk = 1 << 24
    with open(os.path.join(folder, "a%04d.bin" % i), "wb") as a, open(os.path.join(folder, "b%04d.bin" % i), "wb") as b:
        left = size
        while left > 0:
            block = os.urandom(min(chunk, left))
            a.write(block)
            b.write(block)
            left -= len(block)
    os.utime(os.path.join(folder, "a%04d.bin" % i), (1_600_000_000, 1_600_000_000))
PY
}

# Prints "wall maxrss_kb" of one run, output discarded.
measure() {
  /usr/bin/time -o "$tmp/time" -f "%e %M" "$@" >/dev/null 2>&1 || true
  cat "$tmp/time"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

report() {
  printf "%-48s wall %7ss  peak %8s KiB\n" "$1" "$(cut -d' ' -f1 "$2" | median)" "$(cut -d' ' -f2 "$2" | median)"
}

identical_tree 40000
: >"$tmp/scan"; : >"$tmp/dry"
for _ in $(seq "$rounds"); do
  measure "$scan" --no-cache "$work/identical-40000" >>"$tmp/scan"
  measure "$scan" --no-cache --delete-copies --dry-run "$work/identical-40000" >>"$tmp/dry"
done
report "40,000 identical: scan alone" "$tmp/scan"
report "40,000 identical: scan + --delete-copies --dry-run" "$tmp/dry"

for shape in "1000 1000000" "1 1000000000"; do
  read -r pairs size <<<"$shape"
  label="$pairs pairs of $size bytes"
  : >"$tmp/scan"; : >"$tmp/trash"; : >"$tmp/delete"
  for _ in $(seq "$rounds"); do
    pairs_tree "$work/pairs" "$pairs" "$size"
    measure "$scan" --no-cache "$work/pairs" >>"$tmp/scan"
    measure "$scan" --no-cache --trash-copies "$work/pairs" >>"$tmp/trash"
    rm -rf "$XDG_DATA_HOME/Trash"
    pairs_tree "$work/pairs" "$pairs" "$size"
    measure "$scan" --no-cache --delete-copies "$work/pairs" >>"$tmp/delete"
  done
  report "$label: scan alone" "$tmp/scan"
  report "$label: scan + --trash-copies" "$tmp/trash"
  report "$label: scan + --delete-copies" "$tmp/delete"
  rm -rf "$work/pairs"
done

# Ctrl-C while acting.
rm -rf "$work/sparse"
mkdir -p "$work/sparse/a" "$work/sparse/b"
truncate -s 4G "$work/sparse/a/big.bin" "$work/sparse/b/big.bin"
touch -d @1600000000 "$work/sparse/a/big.bin"
for _ in $(seq "$rounds"); do
  python3 - "$scan" "$work/sparse" <<'PY'
import signal, subprocess, sys, time
scan, tree = sys.argv[1], sys.argv[2]
run = subprocess.Popen([scan, "--no-cache", "--delete-copies", "--dry-run", tree],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
run.stdout.readline()  # the group: the scan is over, the removal starts
time.sleep(0.1)
sent = time.monotonic()
run.send_signal(signal.SIGINT)
run.wait()
print("%.3f" % (time.monotonic() - sent))
PY
done >"$tmp/cancel"
printf "%-48s median %ss (%s)\n" "Ctrl-C while acting on a 4 GiB pair" "$(median <"$tmp/cancel")" "$(tr '\n' ' ' <"$tmp/cancel")"
rm -rf "$work/sparse"
