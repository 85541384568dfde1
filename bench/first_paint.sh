#!/usr/bin/env bash
# The window's time from launch to its first paint (bench/ui_first_paint_bench),
# on the offscreen platform or under Xvfb: the median of ROUNDS processes, and
# the CPU time each spent up to that paint.
# usage: bench/first_paint.sh [ROUNDS] [offscreen|xvfb] [BENCH_BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
rounds=${1:-9}
platform=${2:-offscreen}
bench=${3:-$top/build/bench/ui_first_paint_bench}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
once() {
  SORVINDE_BENCH_LAUNCHED_NS=$(date +%s%N) "$bench" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(round(b["first_paint_ms"],1), round(b["cpu_to_paint_ms"],1))'
}
results=$(for round in $(seq "$rounds"); do
  if [ "$platform" = xvfb ]; then
    QT_QPA_PLATFORM=xcb xvfb-run -a bash -c "$(declare -f once); bench=$bench; once"
  else
    QT_QPA_PLATFORM=offscreen once
  fi
done)
echo "$results" | python3 -c '
import statistics, sys
rows = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
print("runs %d: first paint median %.1f ms (min %.1f), CPU to paint median %.1f ms" % (
    len(rows), statistics.median(r[0] for r in rows), min(r[0] for r in rows), statistics.median(r[1] for r in rows)))'
echo "load: $(uptime)"
