#!/usr/bin/env bash
# What listing a tree costs, against find(1) printing the same facts.
# usage: bench/listing_vs_find.sh [TREE_DIR] [ROUNDS]
#   SCAN=path of another sorvinde-scan to measure as well (say, one built from
#   an older commit), shown as "other".
# Writes the seeded 20,000-file tree of exact_vs_peers.sh on first use. Each
# round runs, in turn: sorvinde-scan on the tree with a minimum size above
# every file (it lists everything and reads nothing), find printing size,
# inode, modification time and path of every entry, and sorvinde-scan on an
# empty folder (its start-up alone). Prints median wall and CPU time (user +
# system) and peak memory per run; "listing" is the scan's CPU less the
# empty folder's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
tree=${1:-/tmp/sorvinde-exact-bench}
rounds=${2:-7}
scan=$top/build/app/sorvinde-scan
other=${SCAN:-}
[ -x "$scan" ] || ninja -C "$top/build" sorvinde-scan
[ -d "$tree" ] || python3 "$here/make_exact_tree.py" "$tree"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
huge=1000000000000

command_of() {
  case $1 in
    sorvinde) echo "$scan --no-cache --min-size $huge $tree" ;;
    other) echo "$other --no-cache --min-size $huge $tree" ;;
    find) echo "find $tree -printf %s\t%i\t%T@\t%p\n" ;;
    start-up) echo "$scan --no-cache --min-size $huge $work/empty" ;;
  esac
}

tools=(sorvinde find start-up)
[ -n "$other" ] && tools+=(other)
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
echo "tree: $(find "$tree" -type f | wc -l) files in $(find "$tree" -type d | wc -l) folders"
for name in "${tools[@]}"; do $(command_of "$name") > /dev/null 2>&1 || true; done  # warm the caches
n=${#tools[@]}
for ((r = 0; r < rounds; r++)); do
  for ((k = 0; k < n; k++)); do
    name=${tools[$(((r + k) % n))]}
    /usr/bin/time -f "$name %e %U %S %M" -a -o "$work/log" $(command_of "$name") > /dev/null 2>&1 || true
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/log" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    name, wall, user, system, peak = line.split()
    runs[name].append((float(wall), float(user) + float(system), int(peak)))
med = {n: (statistics.median(w for w, _, _ in r), statistics.median(c for _, c, _ in r),
           max(p for _, _, p in r) / 1024) for n, r in runs.items()}
print(f"{'run':10}{'wall s':>9}{'cpu s':>9}{'peak MiB':>10}")
for n, (w, c, p) in med.items():
    print(f"{n:10}{w:9.3f}{c:9.3f}{p:10.1f}")
base = med["start-up"][1]
for n in ("sorvinde", "other"):
    if n in med:
        print(f"listing CPU of {n} beyond start-up: {med[n][1] - base:.3f} s (find: {med['find'][1]:.3f} s)")
PY
