#pragma once
// Perceptual image fingerprints: a 63-bit DCT hash of a 32x32 grey thumbnail.
// Look-alike images have hashes a few bits apart. Pure functions: no state,
// any thread. Decoding the picture is image_fingerprint.h's part.
#include <QByteArray>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

struct ImageFingerprint {
  std::uint64_t hash = 0;  // bits 0..62; bit 63 is always 0
  int width = 0;           // as stored in the file, before any orientation
  int height = 0;
  QString format;          // detectImageFormat of the same bytes
};

using Matrix32 = std::array<double, 32 * 32>;  // row-major, index 32 * y + x

// Bit k set when the k-th of the 63 low-frequency coefficients (u, v in 0..7,
// u outer, DC left out) is above their median.
std::uint64_t hashOfThumbnail(const Matrix32& grey);

// Orthonormal type-II DCT over 32 points, rows first, then columns.
Matrix32 dct2d(const Matrix32& m);

// The largest Hamming distance that still counts as similar for a similarity
// percent: floor((100 - p) * 63 / 100) with p clamped to 0..100.
int hammingForSimilarityPercent(int percent);

inline int hammingDistance(std::uint64_t a, std::uint64_t b) { return std::popcount(a ^ b); }
