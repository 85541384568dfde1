#!/usr/bin/env bash
# The videos mode's cost: CPU time per video at two lengths of one
# resolution (a 30-second and a 30-minute clip: sampling must not grow with
# length), against extracting the same twelve frames the obvious way (one
# `ffmpeg -ss POS -i FILE -frames:v 1` per position), and a rescan of an
# unchanged folder from the scan cache against the first scan.
# usage: bench/videos.sh [DATA_DIR] [BUILD_DIR]
# Writes the clips on first use (testsrc2 in H.264 with the encoder's default
# keyframe interval of 250 frames: 320 x 180 at 30 s and 30 min, and a
# 24-second 720p clip, about 150 MB in all).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
data=${1:-/tmp/sorvinde-videos-bench}
build=${2:-$top/build}
scan="$build/app/sorvinde-scan"
mkdir -p "$data"

clip() {
  local out=$1 size=$2 seconds=$3
  [ -s "$out" ] && return
  ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc2=s=$size:r=25:d=$seconds" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$out.tmp.mp4"
  mv "$out.tmp.mp4" "$out"
}

mkdir -p "$data/short" "$data/long" "$data/hd"
clip "$data/short/clip.mp4" 320x180 30
clip "$data/long/clip.mp4" 320x180 1800
clip "$data/hd/clip.mp4" 1280x720 24

# User plus system CPU seconds of a command and the children it waited for.
cpu() {
  local t TIMEFORMAT='%U %S'
  t=$( { time "$@" >/dev/null 2>&1; } 2>&1 | tail -1)
  awk -v u="${t% *}" -v s="${t#* }" 'BEGIN { printf "%.3f", u + s }'
}

scan_cpu() { cpu "$scan" --mode videos --min-size 0 --no-cache --threads 1 "$1"; }

# The twelve positions of the mode: 5 %, 13.2 %, ... 95 % of the duration.
obvious_cpu() {
  local file=$1 duration
  duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
  local script=""
  for i in $(seq 0 11); do
    pos=$(awk -v d="$duration" -v i="$i" 'BEGIN { printf "%.3f", d * (0.05 + 0.9 * i / 11) }')
    script+="ffmpeg -nostdin -loglevel error -ss $pos -i '$file' -frames:v 1 -f null - ; "
  done
  cpu bash -c "$script"
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
short=$(scan_cpu "$data/short")
long=$(scan_cpu "$data/long")
echo "cost vs length (320x180): 30 s clip $short s CPU, 30 min clip $long s CPU," \
  "ratio $(awk -v a="$long" -v b="$short" 'BEGIN { printf "%.2f", a / b }') (goal: at most 2)"

for case in hd long; do
  ours=$(scan_cpu "$data/$case")
  theirs=$(obvious_cpu "$data/$case/clip.mp4")
  echo "CPU per video ($case): sorvinde $ours s, one ffmpeg run per position $theirs s," \
    "ratio $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }') (goal: at most 0.3)"
done

# A folder of twelve videos: the three clips four times over (copies).
folder="$data/folder"
if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  for n in 1 2 3 4; do
    for case in short long hd; do cp "$data/$case/clip.mp4" "$folder/$case-$n.mp4"; done
  done
fi
cache=$(mktemp -d)/cache.sqlite3
wall() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
first=$(wall "$scan" --mode videos --min-size 0 --cache "$cache" "$folder")
again=$(wall "$scan" --mode videos --min-size 0 --cache "$cache" "$folder")
echo "rescan of an unchanged folder (12 videos): first $first s, rescan $again s," \
  "ratio $(awk -v a="$again" -v b="$first" 'BEGIN { printf "%.3f", a / b }') (goal: at most 0.1)"
rm -rf "$(dirname "$cache")"
