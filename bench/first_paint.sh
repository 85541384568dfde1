#!/usr/bin/env bash
# The window's time from launch to its first paint (bench/ui_first_paint_bench),
# on the offscreen platform or under Xvfb: per program, the median of ROUNDS
# processes and the CPU time each spent up to that paint. Several programs
# (say, the bench built from two revisions) run in alternation, so drift in
# the machine's load falls on all alike. Run it inside dbus-run-session so no
# program waits for a session bus that is not there.
# usage: bench/first_paint.sh [ROUNDS] [offscreen|xvfb] [BENCH_BINARY...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
rounds=${1:-9}
platform=${2:-offscreen}
shift $(($# < 2 ? $# : 2))
benches=("$@")
[ ${#benches[@]} -gt 0 ] || benches=("$top/build/bench/ui_first_paint_bench")
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
once() {
  SORVINDE_BENCH_LAUNCHED_NS=$(date +%s%N) "$1" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(round(b["first_paint_ms"],1), round(b["cpu_to_paint_ms"],1))'
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  for bench in "${benches[@]}"; do
    if [ "$platform" = xvfb ]; then
      line=$(QT_QPA_PLATFORM=xcb xvfb-run -a bash -c "$(declare -f once); once '$bench'")
    else
      line=$(QT_QPA_PLATFORM=offscreen once "$bench")
    fi
    echo "$bench $line" >> "$log"
  done
done
python3 - "$log" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    bench, paint, cpu = line.split()
    runs[bench].append((float(paint), float(cpu)))
for bench, rows in runs.items():
    print("%s: %d runs, first paint median %.1f ms (min %.1f), CPU to paint median %.1f ms (min %.1f)" % (
        bench, len(rows), statistics.median(r[0] for r in rows), min(r[0] for r in rows),
        statistics.median(r[1] for r in rows), min(r[1] for r in rows)))
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
