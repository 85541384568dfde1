#!/usr/bin/env bash
# Writes the seed corpus of one fuzz target into DIR, generated here (the
# ffmpeg command line makes real pictures and songs; EXIF and settings texts
# are written byte by byte). Nothing is downloaded.
# usage: scripts/fuzz_seeds.sh TARGET DIR
set -euo pipefail
target=$1
dir=$2
mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ff() { ffmpeg -nostdin -loglevel error -y "$@"; }

pictures() {
  ff -f lavfi -i testsrc=s=96x64 -frames:v 1 "$work/p.png"
  ff -f lavfi -i testsrc=s=96x64 -frames:v 1 -pix_fmt pal8 "$work/palette.png"
  ff -f lavfi -i testsrc=s=96x64 -frames:v 1 "$work/p.jpg"
  ff -f lavfi -i testsrc=s=64x48 -frames:v 1 "$work/p.bmp"
  ff -f lavfi -i testsrc=s=64x48:r=4 -t 1 "$work/p.gif"
  ff -f lavfi -i testsrc=s=64x48 -frames:v 1 -c:v libwebp "$work/p.webp" || true
}

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
be16() { printf "\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $(($1 & 255)))"; }

# A little-endian TIFF block: IFD0 with Make, Model, Orientation and the EXIF
# pointer; the EXIF IFD with DateTimeOriginal and ISOSpeedRatings.
exif_tiff() {
  printf 'II*\0'; le32 8
  le16 4                                             # IFD0 at 8: 4 entries, ends at 62
  le16 0x010f; le16 2; le32 6; le32 62               # Make -> 62
  le16 0x0110; le16 2; le32 4; printf 'EOS\0'        # Model, inline
  le16 0x0112; le16 3; le32 1; le16 6; le16 0        # Orientation 6
  le16 0x8769; le16 4; le32 1; le32 68               # EXIF IFD -> 68
  le32 0
  printf 'Canon\0'                                   # 62..68
  le16 2                                             # EXIF IFD at 68: ends at 98
  le16 0x9003; le16 2; le32 20; le32 98              # DateTimeOriginal -> 98
  le16 0x8827; le16 3; le32 1; le16 400; le16 0      # ISOSpeedRatings
  le32 0
  printf '2021:07:04 18:30:05\0'                     # 98..118
}

# The JPEG with an APP1 EXIF segment right after its start marker.
exif_jpeg() {
  exif_tiff > "$work/exif.tiff"
  local length=$((2 + 6 + $(stat -c %s "$work/exif.tiff")))
  { printf '\xff\xd8\xff\xe1'; be16 $length; printf 'Exif\0\0'; cat "$work/exif.tiff"; tail -c +3 "$work/p.jpg"; }
}

# Small cousins of files that crashed or stalled the parsers: MP4 boxes nested
# past the limit, a WAV with more chunks than the limit, a JPEG with more
# scans than the limit (one tiny scan repeated), a PNG text chunk and a WebP
# EXIF chunk. A few KB each.
traps() {
  ff -f lavfi -i color=gray:s=8x8 -frames:v 1 -pix_fmt gray "$work/tiny.jpg"
  python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]
def write(name, data):
    open(f"{work}/{name}", "wb").write(data)
write("nested.m4a", struct.pack(">I", 20) + b"ftypM4A " + struct.pack(">I", 0) + b"M4A "
      + b"".join(struct.pack(">I", 8 * (2000 - i)) + b"moov" for i in range(2000)))
fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16)
body = b"WAVE" + fmt + b"zzzz\0\0\0\0" * 1100 + b"data" + struct.pack("<I", 64) + bytes(64)
write("chunks.wav", b"RIFF" + struct.pack("<I", len(body)) + body)
jpeg = open(f"{work}/tiny.jpg", "rb").read()
sos = jpeg.index(b"\xff\xda")
end = jpeg.rindex(b"\xff\xd9")
write("scans.jpg", jpeg[:end] + jpeg[sos:end] * 600 + jpeg[end:])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = open(f"{work}/p.png", "rb").read()
iend = png.rindex(b"IEND") - 4
write("text.png", png[:iend] + chunk(b"tEXt", b"Comment\0" + b"x" * 4000) + png[iend:])
PY
  if [ -f "$work/p.webp" ]; then
    python3 - "$work" <<'PY'
import struct, sys
work = sys.argv[1]
webp = open(f"{work}/p.webp", "rb").read()
exif = b"II*\0\x08\0\0\0" + bytes(4000)
vp8x = b"VP8X" + struct.pack("<I", 10) + b"\x08\0\0\0" + struct.pack("<I", 63)[:3] + struct.pack("<I", 47)[:3]
body = b"WEBP" + vp8x + webp[12:] + b"EXIF" + struct.pack("<I", len(exif)) + exif
open(f"{work}/exif.webp", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
  fi
}

songs() {
  local tags=(-metadata title=Song -metadata artist=Band -metadata album=Album -metadata date=2001 -metadata genre=Rock)
  local src=(-f lavfi -i "sine=f=440:r=22050:d=1")
  ff "${src[@]}" "${tags[@]}" -c:a libmp3lame -b:a 32k "$work/s.mp3"
  ff "${src[@]}" "${tags[@]}" -c:a flac "$work/s.flac"
  ff "${src[@]}" "${tags[@]}" -c:a libvorbis "$work/s.ogg"
  ff "${src[@]}" "${tags[@]}" -c:a libopus "$work/s.opus.ogg" || true
  ff "${src[@]}" "${tags[@]}" -c:a aac -b:a 32k "$work/s.m4a"
  ff "${src[@]}" "${tags[@]}" -c:a pcm_s16le "$work/s.wav"
  ff "${src[@]}" "${tags[@]}" -c:a wmav2 -b:a 32k "$work/s.wma"
}

case "$target" in
  image_fingerprint_fuzz)
    pictures
    traps
    cp "$work"/p.* "$work/palette.png" "$work/scans.jpg" "$work/text.png" "$dir/"
    [ -f "$work/exif.webp" ] && cp "$work/exif.webp" "$dir/"
    exif_jpeg > "$dir/exif.jpg"
    ;;
  exif_fuzz)
    pictures
    traps
    exif_jpeg > "$dir/exif.jpg"
    exif_tiff > "$dir/exif.tiff"
    cp "$work/p.png" "$work/p.jpg" "$work/scans.jpg" "$work/text.png" "$dir/"
    [ -f "$work/exif.webp" ] && cp "$work/exif.webp" "$dir/"
    ;;
  tags_fuzz)
    songs
    # The first byte picks the extension: 0 .mp3, 1 .flac, 2 .ogg, 4 .m4a, 6 .wav, 7 .wma.
    pictures
    traps
    for pair in 0:s.mp3 1:s.flac 2:s.ogg 2:s.opus.ogg 4:s.m4a 6:s.wav 7:s.wma 4:nested.m4a 6:chunks.wav; do
      [ -f "$work/${pair#*:}" ] || continue
      { printf "\\x0${pair%%:*}"; cat "$work/${pair#*:}"; } > "$dir/${pair#*:}"
    done
    ;;
  audio_decode_fuzz)
    songs
    pictures
    traps
    cp "$work"/s.* "$work/nested.m4a" "$work/chunks.wav" "$dir/"
    ;;
  settings_fuzz)
    printf '{\n  "themeMode": "dark",\n  "locale": "de",\n  "roots": "/home/a\\n/home/b",\n  "mode": 2,\n  "mode.images.similarity": 95,\n  "mode.music.fuzzy": true,\n  "mode.music.tolerance": null\n}' > "$dir/full.json"
    printf '{}' > "$dir/empty.json"
    printf '{"a": [1, 2.5, {"b": "\\u00e9\\ud83d\\ude00"}], "mode": -9223372036854775808}' > "$dir/nested.json"
    printf '[1, 2, 3]' > "$dir/array.json"
    ;;
  cache_values_fuzz)
    # First byte: 0 exact, 1 image, 2 tags, 3 sound; then a value as stored.
    { printf '\x00'; head -c 32 /dev/zero; } > "$dir/exact-partial"
    { printf '\x00'; head -c 64 /dev/zero; } > "$dir/exact-both"
    printf '\x01\x02' > "$dir/image-rejected"
    { printf '\x01\x01'; head -c 24 /dev/zero; printf '\x03\0\0\0\0\0\0\0p\0n\0g\0\x00'; } > "$dir/image-accepted"
    { printf '\x02\x01\x00\x01\0\0\0\0\0\0\0A\0'; head -c 6 /dev/zero; } > "$dir/tags"
    printf '\x03\x00' > "$dir/sound-none"
    ;;
  frames_protocol_fuzz)
    # What the video helper says about one file: its stream, a read, two
    # positions (a 2 x 2 frame and a missing one), done; and a failure.
    info='\x22\0\0\0\x0b\xe0\x2e\0\0\0\0\0\0\xa0\0\0\0\x5a\0\0\0\xa8\x61\0\0\0\x10\0\0\0\0\0\0\x04h264'
    read='\x0d\0\0\0\x0a\0\0\0\0\0\0\0\0\0\0\x01\0'
    frame='\x13\0\0\0\x0c\0\0\xf4\x01\0\0\0\0\0\0\x02\0\x02\0\x10\x20\x30\x40'
    printf "$info$read$frame"'\x03\0\0\0\x0d\x01\0\x01\0\0\0\x0e' > "$dir/sampled"
    printf '\x02\0\0\0\x0f\x01' > "$dir/failed"
    ;;
  *)
    echo "unknown fuzz target: $target" >&2
    exit 2
    ;;
esac
