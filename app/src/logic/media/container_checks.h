#pragma once
// Walks the structure of untrusted image and audio files (JPEG markers, PNG
// and RIFF chunks, MP4 boxes) before any third-party parser sees them, and
// refuses files whose structure would make a parser recurse until the stack
// overflows, loop for many seconds or hold hundreds of megabytes of
// metadata. The walks are iterative, read through a small block cache and
// stop as soon as a limit is passed, so each costs at most a few milliseconds
// whatever the file holds.
//
// Pure functions over a byte source; any thread.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// Up to `length` bytes of the file at `offset` (fewer at its end, none on a
// read error).
using ReadAt = std::function<QByteArray(std::int64_t offset, std::int64_t length)>;

// Reads from bytes already in memory (kept by reference: they must outlive
// the reader).
ReadAt readFromBytes(const QByteArray& bytes);

// Progressive JPEGs written by encoders have about ten scans; each scan costs
// the decoder a pass over the whole coefficient buffer, so thousands of them
// keep it busy for tens of seconds without any way to stop it.
inline constexpr int kMaxJpegScans = 500;

// EXIF (at most 64 KB in JPEG), XMP and ICC profiles of real photos stay well
// below this; the metadata parser copies blocks several times, so a file with
// more is refused rather than parsed.
inline constexpr std::int64_t kMaxImageMetadataBytes = std::int64_t{8} << 20;

// Real MP4 files nest boxes about eight deep; the tag parser recurses once per
// level.
inline constexpr int kMaxMp4BoxDepth = 32;
inline constexpr std::int64_t kMaxMp4Boxes = 100'000;

// A WAV or AIFF file has a handful of chunks; the tag parser slows down with
// every one.
inline constexpr std::int64_t kMaxRiffChunks = 1024;

struct ImageLayout {
  bool refused = false;    // over one of the limits above: skip the file
  std::int64_t extent = 0; // bytes the decoder needs: up to the image's end marker
};

// The layout of a JPEG, PNG or WebP file of `size` bytes. Other content (and
// structure too broken to follow) is not refused: its extent is the whole
// file, and the decoder decides.
ImageLayout checkImageLayout(const ReadAt& read, std::int64_t size);

// True when the MP4 (by `extension` ".m4a"/".mp4" or an "ftyp" box at the
// start), RIFF/RIFX or FORM (AIFF) file of `size` bytes passes a limit above.
bool audioLayoutRefused(const ReadAt& read, std::int64_t size, const QString& extension);
