#!/usr/bin/env bash
# Exact-duplicate speed against jdupes, rmlint and fdupes on one seeded tree.
# usage: bench/exact_vs_peers.sh [TREE_DIR] [ROUNDS]
# Builds sorvinde-scan if needed, installs the peers (apt), writes the tree on
# first use (about 2 GB), checks that sorvinde-scan and jdupes report the same
# duplicate sets, then prints median wall time and peak memory of each tool
# with a warm page cache.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
tree=${1:-/tmp/sorvinde-exact-bench}
rounds=${2:-5}
scan="$top/build/app/sorvinde-scan"

need=()
for p in jdupes rmlint fdupes hyperfine time; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
[ -x "$scan" ] || { cmake -S "$top" -B "$top/build" -G Ninja >/dev/null && ninja -C "$top/build" sorvinde-scan; }
[ -d "$tree" ] || python3 "$here/make_exact_tree.py" "$tree"
echo "tree: $(find "$tree" -type f | wc -l) files, $(du -sh "$tree" | cut -f1)"

# Same sets: every group as its sorted paths, groups sorted.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$scan" --json "$tree" | python3 -c '
import json, sys
groups = [sorted(m["path"] for m in json.loads(l)["members"]) for l in sys.stdin if l.startswith("{\"key\"")]
for g in sorted(groups): print("\t".join(g))' > "$work/sorvinde.sets"
jdupes -r -q "$tree" | python3 -c '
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

declare -A commands=(
  [sorvinde]="$scan $tree"
  [sorvinde-1thread]="$scan --threads 1 $tree"
  [jdupes]="jdupes -r -q $tree"
  [rmlint]="rmlint -T df --hidden -o fdupes:$work/rmlint.out -o summary:/dev/null $tree"
  [fdupes]="fdupes -r -n -q $tree"
)
order=(sorvinde sorvinde-1thread jdupes rmlint fdupes)
args=()
for name in "${order[@]}"; do args+=(-n "$name" "${commands[$name]}"); done
hyperfine --warmup 1 --runs "$rounds" --export-json "$work/times.json" --style basic "${args[@]}" >/dev/null

for name in "${order[@]}"; do
  /usr/bin/time -f "%M" -o "$work/$name.mem" bash -c "${commands[$name]} > /dev/null" 2>/dev/null || true
done
python3 - "$work" "${order[@]}" <<'PY'
import json, sys, statistics
work, names = sys.argv[1], sys.argv[2:]
runs = {r["command"]: statistics.median(r["times"]) for r in json.load(open(f"{work}/times.json"))["results"]}
fastest_peer = min(runs[n] for n in ("jdupes", "rmlint", "fdupes"))
print(f"{'tool':18}{'median s':>10}{'peak MiB':>10}{'x fastest peer':>16}")
for n in names:
    mem = int(open(f"{work}/{n}.mem").read().split()[-1]) / 1024
    print(f"{n:18}{runs[n]:10.3f}{mem:10.1f}{runs[n] / fastest_peer:16.2f}")
PY
