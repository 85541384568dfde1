#!/usr/bin/env bash
# The window against sorvinde-scan on one folder of 40,000 duplicate pairs of
# small files: wall time from the scan's start to the finished list.
# usage: bench/window_vs_cli.sh [TREE_DIR] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
tree=${1:-/tmp/sorvinde-40k-pairs}
rounds=${2:-3}
if [ ! -d "$tree" ]; then
  python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
for i in range(40000):
    folder = os.path.join(root, "d%03d" % (i % 400))
    os.makedirs(folder, exist_ok=True)
    body = ("pair %d " % i).encode() * 8
    for side in ("a", "b"):
        with open(os.path.join(folder, "%d%s.txt" % (i, side)), "wb") as f:
            f.write(body)
PY
fi
echo "tree: $(find "$tree" -type f | wc -l) files"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for round in $(seq "$rounds"); do
  start=$(date +%s%N)
  "$top/build/app/sorvinde-scan" "$tree" > /dev/null
  cli=$(( ($(date +%s%N) - start) / 1000000 ))
  window=$(SORVINDE_BENCH_TREE="$tree" "$top/build/bench/ui_window_scan_bench" --benchmark_format=json 2>/dev/null |
           python3 -c 'import json,sys; print(round(json.load(sys.stdin)["benchmarks"][0]["window_wall_ms"]))')
  echo "round $round: sorvinde-scan ${cli} ms, window ${window} ms, ratio $(python3 -c "print(round($window/$cli, 2))")"
done
