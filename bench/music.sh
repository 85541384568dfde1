#!/usr/bin/env bash
# Music mode benchmarks: the fuzzy pass over 8,000 generated keys, and tags
# read per second on a library of small MP3/FLAC/OGG songs made by ffmpeg.
# The library is made once and kept (delete it to make a new one).
#   BUILD    build folder (default: ../build-music next to the checkout)
#   LIBRARY  library folder (default: $TMPDIR/sorvinde-music-library)
#   SONGS    files in the library (default 3000), UNIQUE distinct encodes (300)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$(dirname "$root")/build-music}
library=${LIBRARY:-${TMPDIR:-/tmp}/sorvinde-music-library}
songs=${SONGS:-3000}
unique=${UNIQUE:-300}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" -j2 music_fuzzy_bench music_tags_bench

make_song() {  # index folder
  local i=$1 dir=$2 ext codec
  case $((i % 3)) in
    0) ext=mp3 codec="-c:a libmp3lame -b:a 64k" ;;
    1) ext=flac codec="-c:a flac" ;;
    *) ext=ogg codec="-c:a libvorbis -q:a 0" ;;
  esac
  # shellcheck disable=SC2086
  ffmpeg -nostdin -loglevel error -y -f lavfi -i "sine=frequency=$((220 + i)):sample_rate=22050:duration=$((2 + i % 3))" \
    -metadata title="Song $((i / 2)) (Official Video)" -metadata artist="Artist $((i % 40))" \
    -metadata album="Album $((i % 25))" -metadata date="$((1970 + i % 50))" -metadata genre="Genre $((i % 7))" \
    $codec "$dir/track_$i.$ext"
}
export -f make_song

if [ ! -f "$library/.complete" ] || [ "$(cat "$library/.complete")" != "$songs $unique" ]; then
  rm -rf "$library"
  mkdir -p "$library/copy_0"
  echo "making $unique songs with ffmpeg..."
  seq 0 $((unique - 1)) | xargs -P 2 -I{} bash -c 'make_song {} "$0"' "$library/copy_0"
  copies=$(( (songs + unique - 1) / unique ))
  for c in $(seq 1 $((copies - 1))); do cp -r "$library/copy_0" "$library/copy_$c"; done
  # Trim the last copy so the library holds exactly $songs files.
  extra=$((copies * unique - songs))
  if [ "$extra" -gt 0 ]; then
    find "$library/copy_$((copies - 1))" -type f | sort | head -n "$extra" | xargs rm -f
  fi
  echo "$songs $unique" > "$library/.complete"
fi
echo "library: $(find "$library" -type f -not -name .complete | wc -l) files, $(du -sh "$library" | cut -f1)"

"$build/bench/music_fuzzy_bench"
SORVINDE_MUSIC_LIBRARY="$library" "$build/bench/music_tags_bench"
