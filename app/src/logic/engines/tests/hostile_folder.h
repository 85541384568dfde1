#pragma once
// A folder of hostile and awkward files, made in the test (shared with the
// hostile-files benchmark): playlists and concat scripts named .mp3 that point
// at a link to /dev/zero and at a FIFO, a 36-megapixel PNG pair, a pixel
// bomb, other formats under image names, pairs at a 5,000-byte path, files
// that a scan finds regular but that become FIFOs once listed, and files
// built to crash, stall or bloat the third-party parsers (one per folder under
// "parsers/", see ParserTrap).
#include "testing/temp_tree.h"

#include <QString>
#include <QStringList>

#include <cstdint>

#include <string>
#include <vector>

// A file aimed at a parser, and the modes that read it.
struct ParserTrap {
  const char* name;
  QString folder;      // holds this file only
  QStringList modes;   // "images", "music", "sound"
};

// The files themselves, also for the benchmark and the fuzz seeds. Big ones
// are written sparse: their bulk is a hole.
std::string nestedMoovM4a(int atoms);                  // ftyp, then moov in moov in moov...
std::string manyScanJpeg(int scans);                   // progressive, one AC scan repeated
std::string manyChunkWav(int chunks);                  // fmt, empty chunks, a little data
void writeWebpWithExif(const std::string& path, std::int64_t exifBytes);  // VP8X + EXIF chunk
void writePngWithText(const std::string& path, std::int64_t textBytes);   // tEXt before IEND
std::string gifScreenBomb(int side);                   // a 1x1 image on a side x side screen

struct HostileFolder {
  // Builds everything below tree.root(). Throws std::runtime_error when a
  // fixture cannot be made (ffmpeg missing, no FIFO support).
  explicit HostileFolder(const TempTree& tree);

  // Puts the files that get swapped back as regular files (call before each
  // scan), and swaps FIFOs in for them (call once the scan has listed them).
  void restoreSwapped() const;
  void swapInFifos() const;

  const TempTree& tree;
  std::string deepFolder;  // the 5,000-byte folder holding the deep pairs

  // Paths of the expected group members, by fixture.
  QString bigPngA, bigPngB;      // 36 MP, found by exact and images
  QString tiffA, tiffB;          // TIFF named .jpg: exact only
  QString svgA, svgB;            // SVG named .png: exact only
  QString deepPngA, deepPngB;    // exact and images
  QString deepSongA, deepSongB;  // exact, music and sound
  std::vector<std::string> swapped;  // regular at listing, FIFOs when read
  std::vector<ParserTrap> traps;     // none of them may join a group
};
