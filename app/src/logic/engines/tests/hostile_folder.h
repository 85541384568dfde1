#pragma once
// A folder of hostile and awkward files, made in the test (shared with the
// hostile-files benchmark): playlists and concat scripts named .mp3 that point
// at a link to /dev/zero and at a FIFO, a 36-megapixel PNG pair, a pixel
// bomb, other formats under image names, pairs at a 5,000-byte path, and
// files that a scan finds regular but that become FIFOs once listed.
#include "testing/temp_tree.h"

#include <QString>

#include <string>
#include <vector>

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
};
