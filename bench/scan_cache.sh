#!/usr/bin/env bash
# The scan cache: whole sorvinde-scan processes, default options, on the same
# trees with the cache off (--no-cache), with an empty cache (a first scan that
# fills it) and again with the filled cache (a rescan of unchanged files), next
# to `jdupes -r` (a black-box peer without a cache) in exact mode. Median wall
# and CPU seconds of ROUNDS runs, peak memory, ratios, and the database's size
# per exact-mode entry beyond its path. Page cache warm throughout.
# usage: bench/scan_cache.sh [SCAN_BINARY] [ROUNDS] [TREE] [TINY_TREE]
#   SCAN_BINARY defaults to build/app/sorvinde-scan; TREE and TINY_TREE to the
#   trees of exact_vs_peers.sh (written on first use by make_exact_tree.py).
#   CASES="exact tiny many images sound" picks cases (default all but many);
#   many: 1,000,000 small files in 10,000 folders (make_exact_tree.py --many,
#   about 4 GB of disk blocks) at MANY, default /tmp/sorvinde-many-bench.
# Photos (270 JPEGs of 2 megapixels) and clips (28 of 40 s) are written to
# /tmp/sorvinde-cache-bench on first use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
scan=${1:-$top/build/app/sorvinde-scan}
rounds=${2:-3}
tree=${3:-/tmp/sorvinde-exact-bench}
tiny=${4:-/tmp/sorvinde-tiny-bench}
many=${MANY:-/tmp/sorvinde-many-bench}
cases=${CASES:-exact tiny images sound}
media=/tmp/sorvinde-cache-bench
command -v jdupes >/dev/null || { echo "jdupes is not installed (apt-get install jdupes)" >&2; exit 1; }

make_photos() {
  local dir=$media/photos
  [ -f "$dir/.done" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  for i in $(seq 1 270); do
    # Every tenth photo is a re-encode of the one before: some groups to find.
    local src=$(( i % 10 == 0 ? i - 1 : i ))
    ffmpeg -v error -y -f lavfi -i "testsrc2=s=1600x1200" -vf "rotate=a=$src*0.02,hue=h=$((src * 7))" \
      -frames:v 1 -q:v $(( i % 10 == 0 ? 8 : 3 )) "$dir/p$(printf %03d "$i").jpg"
  done
  touch "$dir/.done"
}

make_clips() {
  local dir=$media/clips
  [ -f "$dir/.done" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  for i in $(seq 1 28); do
    local f=$(( 200 + (i / 2) * 37 ))  # pairs of one tone: an MP3 and an Ogg
    local ext=$([ $((i % 2)) -eq 0 ] && echo mp3 || echo ogg)
    ffmpeg -v error -y -f lavfi -i "aevalsrc=0.3*sin(2*PI*$f*t)+0.2*sin(2*PI*$((f * 3 / 2))*t):s=22050:d=40" \
      -metadata title="Tone $f" "$dir/c$(printf %02d "$i").$ext"
  done
  touch "$dir/.done"
}

# Prints "wall cpu maxrss_kb" of one run of the command, output discarded.
measure() {
  /usr/bin/time -o "$tmp/time" -f "%e %U %S %M" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$tmp/time"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
column_median() { cut -d' ' -f"$2" "$1" | median; }

report() {
  local label=$1 file=$2
  printf "  %-22s wall %7ss  cpu %7ss  peak %8s KiB\n" "$label" \
    "$(column_median "$file" 1)" "$(column_median "$file" 2)" "$(column_median "$file" 3)"
}

ratio() { awk -v a="$(column_median "$1" "$3")" -v b="$(column_median "$2" "$3")" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

run_case() {
  local name=$1 dir=$2 mode=$3 peer=$4
  local db=$tmp/$name.sqlite3
  : >"$tmp/off"; : >"$tmp/empty"; : >"$tmp/again"; : >"$tmp/peer"
  for _ in $(seq "$rounds"); do
    measure "$scan" --mode "$mode" --no-cache "$dir" >>"$tmp/off"
    rm -f "$db" "$db-wal" "$db-shm"
    measure "$scan" --mode "$mode" --cache "$db" "$dir" >>"$tmp/empty"
    measure "$scan" --mode "$mode" --cache "$db" "$dir" >>"$tmp/again"
    [ "$peer" = yes ] && measure jdupes -r -q "$dir" >>"$tmp/peer"
  done
  echo "$name ($dir, $(find "$dir" -type f | wc -l) files, mode $mode), load after the runs:$(uptime | sed 's/.*load average//')"
  report "--no-cache" "$tmp/off"
  report "empty cache" "$tmp/empty"
  report "rescan" "$tmp/again"
  [ "$peer" = yes ] && report "jdupes -r" "$tmp/peer"
  echo "  empty cache / --no-cache: wall $(ratio "$tmp/empty" "$tmp/off" 1), cpu $(ratio "$tmp/empty" "$tmp/off" 2)"
  echo "  rescan / first scan:      wall $(ratio "$tmp/again" "$tmp/empty" 1), cpu $(ratio "$tmp/again" "$tmp/empty" 2)"
  [ "$peer" = yes ] && echo "  rescan / jdupes:          wall $(ratio "$tmp/again" "$tmp/peer" 1), cpu $(ratio "$tmp/again" "$tmp/peer" 2)"
  python3 - "$db" <<'PY'
import os, sqlite3, sys
db = sys.argv[1]
con = sqlite3.connect(db)
con.execute("PRAGMA wal_checkpoint(TRUNCATE)")
entries, names = con.execute("SELECT count(*), coalesce(sum(length(name)), 0) FROM entries").fetchone()
size = os.path.getsize(db)
if entries:
    print(f"  database: {size} bytes, {entries} entries, {(size - names) / entries:.1f} bytes per entry beyond its name")
PY
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for c in $cases; do
  case $c in
    exact) [ -d "$tree" ] || python3 "$here/make_exact_tree.py" "$tree"; run_case exact "$tree" exact yes ;;
    tiny) [ -d "$tiny" ] || python3 "$here/make_exact_tree.py" --tiny "$tiny"; run_case tiny "$tiny" exact yes ;;
    many) [ -d "$many" ] || python3 "$here/make_exact_tree.py" --many "$many"; run_case many "$many" exact yes ;;
    images) make_photos; run_case images "$media/photos" images no ;;
    sound) make_clips; run_case sound "$media/clips" sound no ;;
  esac
done
