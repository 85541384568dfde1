#!/usr/bin/env bash
# Files aimed at the parsers (nested MP4 boxes, 30,000 JPEG scans, a 100 MB
# WebP EXIF chunk, a 100 MB PNG text chunk, a million RIFF chunks) scanned by
# sorvinde-scan one at a time: the exit code, wall time and peak memory of a
# whole scan, and how long the scan runs on after a Ctrl-C sent 0.3 s in
# (exit 130 when it was still running). Then sixteen GIFs whose logical
# screen declares 200 megapixels, scanned with --threads 8: peak memory.
# usage: bench/parser_traps.sh [SCANNER] [BUILD]
#   SCANNER defaults to BUILD/app/sorvinde-scan, BUILD to build/ (which must
#   hold bench/hostile_files_bench, the writer of the files).
set -uo pipefail
build=${2:-build}
scanner=${1:-$build/app/sorvinde-scan}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/hostile_files_bench" --write-traps "$dir" || exit 1

measure() {  # mode folder label
  local rc wall peak extra=()
  [ "$1" = images ] && extra=(--min-size 1)  # the images mode skips small files by default
  /usr/bin/time -f '%e %M' -o "$dir/time" "$scanner" --mode "$1" "${extra[@]}" "$2" > /dev/null 2>&1
  rc=$?
  read -r wall peak < <(tail -n 1 "$dir/time")
  local start end
  start=$(date +%s.%N)
  timeout --preserve-status -s INT 0.3 "$scanner" --mode "$1" "${extra[@]}" "$2" > /dev/null 2>&1
  local crc=$?
  end=$(date +%s.%N)
  printf '%-26s %-7s exit %-3s %7s s %8s MB   Ctrl-C: exit %-3s after %.2f s\n' "$3" "$1" "$rc" "$wall" \
    "$((peak / 1024))" "$crc" "$(echo "$end - $start - 0.3" | bc -l | sed 's/^-.*/0/')"
}

measure music "$dir/moov" "nested moov (200,000)"
measure sound "$dir/moov" "nested moov (200,000)"
measure images "$dir/scans" "30,000 JPEG scans"
measure images "$dir/exif" "100 MB WebP EXIF chunk"
measure images "$dir/text" "100 MB PNG text chunk"
measure music "$dir/chunks" "1,000,000 RIFF chunks"
measure sound "$dir/chunks" "1,000,000 RIFF chunks"

/usr/bin/time -f '%e %M' -o "$dir/time" "$scanner" --mode images --min-size 1 --threads 8 "$dir/gifs" > /dev/null 2>&1
read -r wall peak < <(tail -n 1 "$dir/time")
printf '16 GIF screen bombs, --threads 8: %s s, peak %s MB\n' "$wall" "$((peak / 1024))"
