#!/usr/bin/env bash
# Exact-duplicate speed against jdupes, rmlint, fdupes and rdfind.
# usage: bench/exact_vs_peers.sh [TREE_DIR] [ROUNDS] [TINY_DIR] [MANY_DIR]
#   CASES="warm cold tiny" (default these three; "many" adds the million-file
#   tree), PEERS="jdupes rmlint fdupes rdfind",
#   SCAN=path of another sorvinde-scan to measure (default build/app/sorvinde-scan),
#   SCAN_FLAGS=options for every sorvinde-scan run (say "--no-cache")
# Builds sorvinde-scan if needed, installs the peers (apt), writes the trees on
# first use (a seeded 20,000-file tree of about 3.5 GB, and 80,000 tiny files
# in identical pairs), checks that sorvinde-scan and jdupes report the same
# duplicate sets on each tree, then runs every tool once per round, rounds
# alternating the tools, and prints per tool the median wall time, the median
# CPU time (user + system), the peak memory and the ratio to the fastest peer.
#   warm: the main tree with a warm page cache (one unmeasured run first).
#   cold: the main tree with the page cache dropped before every run; this
#         needs root (it writes /proc/sys/vm/drop_caches) and is skipped,
#         with a note, otherwise.
#   tiny: the tiny-file tree with a warm page cache.
#   many: 1,000,000 files of 64 to 2,048 bytes in 10,000 folders (16 % copies),
#         warm: where memory per listed file shows.
#   empty: start-up alone: every tool on an empty folder, 50 rounds, CPU time
#         to the microsecond, beside the floor of any program on Qt Core (a
#         QCoreApplication and nothing else, compiled here).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
tree=${1:-/tmp/sorvinde-exact-bench}
rounds=${2:-5}
tiny=${3:-/tmp/sorvinde-tiny-bench}
many=${4:-/tmp/sorvinde-many-bench}
cases=${CASES:-warm cold tiny}
peers=(${PEERS:-jdupes rmlint fdupes rdfind})
scan=${SCAN:-$top/build/app/sorvinde-scan}
scan_flags=${SCAN_FLAGS:-}

need=()
for p in jdupes rmlint fdupes rdfind time; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
[ -x "$scan" ] || { cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
                    ninja -C "$top/build" sorvinde-scan; }
case " $cases " in *" many "*) [ -d "$many" ] || python3 "$here/make_exact_tree.py" --many "$many" ;; esac
[[ " $cases " != *" warm "* && " $cases " != *" cold "* ]] || [ -d "$tree" ] || python3 "$here/make_exact_tree.py" "$tree"
[[ " $cases " != *" tiny "* ]] || [ -d "$tiny" ] || python3 "$here/make_exact_tree.py" --tiny "$tiny"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Same sets: every group as its sorted paths, groups sorted.
check_sets() {
  local dir=$1
  "$scan" $scan_flags --json "$dir" | python3 -c '
import json, sys
groups = [sorted(m["path"] for m in json.loads(l)["members"]) for l in sys.stdin if l.startswith("{\"key\"")]
for g in sorted(groups): print("\t".join(g))' > "$work/sorvinde.sets"
  jdupes -r -q "$dir" | python3 -c '
import sys
groups, cur = [], []
for line in sys.stdin:
    line = line.rstrip("\n")
    if line: cur.append(line)
    elif cur: groups.append(sorted(cur)); cur = []
if cur: groups.append(sorted(cur))
for g in sorted(groups): print("\t".join(g))' > "$work/jdupes.sets"
  if cmp -s "$work/sorvinde.sets" "$work/jdupes.sets"; then
    echo "duplicate sets: identical to jdupes ($(wc -l < "$work/jdupes.sets") groups)"
  else
    echo "duplicate sets: DIFFER from jdupes"; diff "$work/sorvinde.sets" "$work/jdupes.sets" | head; exit 1
  fi
}

command_of() {
  local name=$1 dir=$2
  case $name in
    sorvinde) echo "$scan $scan_flags $dir" ;;
    jdupes) echo "jdupes -r -q $dir" ;;
    rmlint) echo "rmlint -T df --hidden -o fdupes:$work/rmlint.out -o summary:/dev/null $dir" ;;
    fdupes) echo "fdupes -r -n -q $dir" ;;
    rdfind) echo "rdfind -makeresultsfile false -outputname $work/rdfind.out $dir" ;;
  esac
}

drop_caches() { sync && echo 3 > /proc/sys/vm/drop_caches; }

# One measured run: appends "case tool wall user sys peakKiB" to the log.
measure() {
  local label=$1 name=$2 dir=$3
  /usr/bin/time -f "%e %U %S %M" -o "$work/one" bash -c "$(command_of "$name" "$dir") > /dev/null 2>&1" || true
  echo "$label $name $(cat "$work/one")" >> "$work/log"
}

run_case() {
  local label=$1 dir=$2 cold=$3
  local tools=(sorvinde "${peers[@]}")
  echo "== $label: $(find "$dir" -type f | wc -l) files, $(du -sh --apparent-size "$dir" | cut -f1)"
  check_sets "$dir"
  if [ "$cold" = 0 ]; then for name in "${tools[@]}"; do measure warmup "$name" "$dir"; done; fi
  local n=${#tools[@]}
  for ((r = 0; r < rounds; r++)); do
    # Each round starts with the next tool, so drift in the machine's load
    # does not always fall on the same one.
    for ((k = 0; k < n; k++)); do
      local name=${tools[$(((r + k) % n))]}
      [ "$cold" = 1 ] && drop_caches
      measure "$label" "$name" "$dir"
    done
  done
}

# Start-up: processes of a few milliseconds, so many rounds, alternating,
# with the CPU time the kernel counted for each.
run_empty() {
  local empty="$work/empty"
  mkdir -p "$empty"
  printf '#include <QCoreApplication>\nint main(int c, char** v) { QCoreApplication app(c, v); return 0; }\n' > "$work/floor.cpp"
  g++ -O2 -fPIC -std=c++20 "$work/floor.cpp" -o "$work/qtcore-floor" $(pkg-config --cflags --libs Qt6Core)
  echo "== empty: start-up on an empty folder"
  python3 - "$work/qtcore-floor" "$(command_of sorvinde "$empty")" "--no-cache $empty" \
            "$(command_of jdupes "$empty")" <<'PY'
import os, statistics, subprocess, sys, time
floor, scan, nocache, jdupes = sys.argv[1:]
tools = {"sorvinde": scan.split(), "--no-cache": scan.split()[:1] + nocache.split(),
         "jdupes": jdupes.split(), "qtcore-floor": [floor]}
runs = {name: [] for name in tools}
names = list(tools)
for r in range(50):
    for k in range(len(names)):
        name = names[(r + k) % len(names)]
        start = time.monotonic()
        child = subprocess.Popen(tools[name], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        runs[name].append((wall, usage.ru_utime + usage.ru_stime))
# Peak memory from time(1): a child forked from here would count this
# interpreter's own pages.
peak = {}
for name, command in tools.items():
    out = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr.split()
    peak[name] = int(out[-1]) / 1024
print(f"{'tool':14}{'wall ms':>9}{'cpu ms':>9}{'min cpu':>9}{'peak MiB':>10}")
for name, rs in runs.items():
    print(f"{name:14}{statistics.median(w for w, _ in rs) * 1e3:9.1f}{statistics.median(c for _, c in rs) * 1e3:9.1f}"
          f"{min(c for _, c in rs) * 1e3:9.1f}{peak[name]:10.1f}")
PY
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
for c in $cases; do
  case $c in
    warm) run_case warm "$tree" 0 ;;
    cold)
      if [ "$(id -u)" = 0 ] && drop_caches 2>/dev/null; then
        run_case cold "$tree" 1
      else
        echo "== cold: skipped, dropping the page cache needs root (/proc/sys/vm/drop_caches)"
      fi ;;
    tiny) run_case tiny "$tiny" 0 ;;
    many) run_case many "$many" 0 ;;
    empty) run_empty ;;
  esac
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

[ ! -s "$work/log" ] || python3 - "$work/log" "${peers[@]}" <<'PY'
import collections, statistics, sys
log, peers = sys.argv[1], sys.argv[2:]
runs = collections.defaultdict(list)
for line in open(log):
    label, name, wall, user, system, peak = line.split()
    if label != "warmup":
        runs[(label, name)].append((float(wall), float(user) + float(system), int(peak)))
for label in dict.fromkeys(l for l, _ in runs):
    med = {n: statistics.median(w for w, _, _ in rs) for (l, n), rs in runs.items() if l == label}
    fastest = min(med[p] for p in peers if p in med)
    print(f"\n{label} ({len(runs[(label, 'sorvinde')])} rounds)")
    print(f"{'tool':10}{'wall s':>9}{'cpu s':>9}{'peak MiB':>10}{'x fastest peer':>16}{'x jdupes':>10}")
    for (l, n), rs in runs.items():
        if l != label:
            continue
        cpu = statistics.median(c for _, c, _ in rs)
        peak = max(p for _, _, p in rs) / 1024
        ratio_j = f"{med[n] / med['jdupes']:10.2f}" if "jdupes" in med else ""
        print(f"{n:10}{med[n]:9.3f}{cpu:9.3f}{peak:10.1f}{med[n] / fastest:16.2f}{ratio_j}")
PY
