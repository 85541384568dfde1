#!/usr/bin/env bash
# Sound fingerprint speed: files per second and seconds of audio per CPU-second,
# one thread against all cores, next to a full decode of the same files, plus
# one ten-hour recording (time and peak memory of its fingerprint).
# usage: bench/sound.sh [DATA_DIR] [BUILD_DIR]
# Writes the recordings on first use (12 files of 3 to 5 minutes in MP3, FLAC,
# Ogg Vorbis, AAC and WAV, about 250 MB, plus a 36 MB ten-hour MP3).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
data=${1:-/tmp/sorvinde-sound-bench}
build=${2:-$top/build}
bench="$build/bench/sound_fingerprint_bench"

codec() {
  case "$1" in
    mp3) echo "-c:a libmp3lame -b:a 192k" ;;
    flac) echo "-c:a flac" ;;
    ogg) echo "-c:a libvorbis -q:a 5" ;;
    m4a) echo "-c:a aac -b:a 160k" ;;
    wav) echo "-c:a pcm_s16le" ;;
  esac
}

# Music-like: a stepping melody with two harmonics over a slower bass line,
# slightly different in each channel, mixed with pink noise.
song() {
  local out=$1 seconds=$2 base=$3 ext=${1##*.}
  local melody="$base*pow(2,mod(floor(t*4)*7,12)/12)"
  local bass="($base/2)*pow(2,mod(floor(t/2)*5,12)/12)"
  local voice="0.25*sin(2*PI*$melody*t)+0.1*sin(4*PI*$melody*t)+0.05*sin(6*PI*$melody*t)+0.2*sin(2*PI*$bass*t)"
  voice=${voice//,/\\,}  # commas separate filters in a graph
  # shellcheck disable=SC2046
  ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "aevalsrc=$voice|0.9*($voice):s=44100:d=$seconds" \
    -f lavfi -i "anoisesrc=c=pink:a=0.03:r=44100:d=$seconds" \
    -filter_complex "[1]aformat=channel_layouts=stereo[n];[0][n]amix=inputs=2:normalize=0" \
    $(codec "$ext") "$out"
}

if [ ! -f "$data/.complete" ]; then
  mkdir -p "$data/set"
  formats=(mp3 flac ogg m4a mp3 flac ogg m4a wav mp3 flac ogg)
  for i in "${!formats[@]}"; do
    seconds=$((180 + (i * 37) % 121))
    base=$((196 + 23 * i))
    echo "writing song $((i + 1))/12 (${seconds} s, ${formats[$i]})" >&2
    song "$data/set/song$i.${formats[$i]}" "$seconds" "$base"
  done
  # Ten hours: one minute of 8 kHz mono MP3, its frames repeated.
  ffmpeg -nostdin -loglevel error -y -f lavfi -i "sine=f=440:r=8000:d=60" -c:a libmp3lame -b:a 8k "$data/minute.mp3"
  ffmpeg -nostdin -loglevel error -y -stream_loop 599 -i "$data/minute.mp3" -c copy "$data/ten-hours.mp3"
  touch "$data/.complete"
fi

[ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 sound_fingerprint_bench >/dev/null

files=$(find "$data/set" -type f | wc -l)
audio=$(for f in "$data"/set/*; do ffprobe -v error -show_entries format=duration -of csv=p=0 "$f"; done |
  awk '{s += $1} END {printf "%.0f", s}')
echo "set: $files files, $audio s of audio, $(du -sh "$data/set" | cut -f1); cores: $(nproc)"
echo

SOUND_BENCH_DIR="$data/set" "$bench" --benchmark_filter='BM_Fingerprint/|BM_FullDecode|BM_FingerprintOverFullDecode' \
  --benchmark_counters_tabular=true
echo
echo "ten-hour file ($(du -h "$data/ten-hours.mp3" | cut -f1)):"
SOUND_BENCH_LONG_FILE="$data/ten-hours.mp3" /usr/bin/time -f "  peak memory %M KB, %e s wall for the whole run" \
  "$bench" --benchmark_filter='BM_LongFile' 2>&1 | grep -E "BM_LongFile|peak"
