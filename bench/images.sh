#!/usr/bin/env bash
# Images-mode speed: photos per second for the engine's per-file step (read,
# decode, hash, EXIF) at full size one at a time, with the reduced JPEG decode
# one at a time, and reduced on every core; the peak memory of each; and how
# far the reduced decode moves the hashes against a full-size decode.
# usage: bench/images.sh [PHOTO_DIR] [BUILD_DIR]
# Without PHOTO_DIR it writes 24 generated photos of 8 to 24 megapixels (JPEG,
# a few WebP; about 150 MB) to /tmp/sorvinde-image-bench on first use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
photos=${1:-}
build=${2:-$top/build}
bench="$build/bench/image_decode_bench"

[ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 image_decode_bench >/dev/null

sizes=(3264x2448 4000x3000 4032x3024 4608x3456 5472x3648 6000x4000 4001x3001 3000x4000 5184x3456)

# Photo-like content: a small synthetic scene scaled up smoothly, with grain.
source_of() {
  local i=$1
  case $((i % 6)) in
    0) echo "mandelbrot=s=960x640:maxiter=300:start_x=-0.7$i:start_y=0.1$i:start_scale=0.0$((i % 9 + 1))" ;;
    1) echo "testsrc2=s=960x640" ;;
    2) echo "gradients=s=960x640:n=6:seed=$i" ;;
    3) echo "cellauto=s=480x320:rule=$((30 + i)),gblur=sigma=2" ;;
    4) echo "life=s=320x200:mold=10:ratio=0.5:seed=$i,gblur=sigma=1.5" ;;
    5) echo "mandelbrot=s=960x640:maxiter=200:start_x=-1.2$i:start_y=0.0$i:start_scale=0.3" ;;
  esac
}

generate() {
  mkdir -p "$photos"
  for i in $(seq 0 23); do
    local size=${sizes[$((i % ${#sizes[@]}))]}
    local filters="scale=${size/x/:}:flags=bicubic,hue=h=$((i * 37)),noise=alls=8:allf=t"
    if [ $((i % 6)) -eq 5 ]; then
      ffmpeg -v error -y -f lavfi -i "$(source_of "$i")" -frames:v 1 -vf "$filters,format=yuv420p" \
        -c:v libwebp -quality 85 "$photos/photo_$i.webp"
    else
      ffmpeg -v error -y -f lavfi -i "$(source_of "$i")" -frames:v 1 -vf "$filters,format=yuvj420p" \
        -q:v $((2 + i % 4)) "$photos/photo_$i.jpg"
    fi
  done
}

if [ -z "$photos" ]; then
  photos=/tmp/sorvinde-image-bench
  [ -n "$(ls -A "$photos" 2>/dev/null)" ] || generate
fi
export IMAGE_BENCH_DIR=$photos
echo "photos: $(find "$photos" -type f | wc -l) files, $(du -sm "$photos" | cut -f1) MB, $(nproc) cores"
echo
echo "== hash distance, reduced against full-size decode =="
"$bench" --compare-hashes | sed -n '/^distance/,$p'
echo

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
declare -A rate
printf '%-22s %12s %14s\n' case images/s "peak RSS MB"
for case in BM_FullOneAtATime BM_ReducedOneAtATime BM_ReducedAllCores; do
  out=$(/usr/bin/time -f "%M" -o "$tmp" "$bench" --benchmark_filter="^$case/" 2>/dev/null)
  rate[$case]=$(echo "$out" | sed -n 's/.*images_per_s=\([0-9.]*\)\([km]\?\)\/s.*/\1\2/p' | head -1)
  printf '%-22s %12s %14s\n' "$case" "${rate[$case]}" "$(( $(tail -1 "$tmp") / 1024 ))"
done
echo
awk -v f="${rate[BM_FullOneAtATime]}" -v r="${rate[BM_ReducedOneAtATime]}" -v a="${rate[BM_ReducedAllCores]}" \
  'BEGIN { printf "reduced / full: %.1fx one at a time, %.1fx on all cores\n", r / f, a / f }'
