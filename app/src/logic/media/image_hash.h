#pragma once
// Perceptual image fingerprints: a 63-bit DCT hash of a 32x32 grey thumbnail.
// Look-alike images have hashes a few bits apart. Pure functions: no state,
// any thread.
#include "app/src/logic/media/image_decode.h"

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

// Decodes, applies the EXIF orientation, shrinks to a 32x32 grey thumbnail and
// hashes it. Nothing for undecodable bytes or a side under 8 pixels. `scale`
// reduced lets the JPEG decoder skip detail the 32x32 grid averages away.
// The decode's share of the pixel budget is held until the hash is made;
// nothing when `cancel` is set while waiting for it.
std::optional<ImageFingerprint> fingerprintImage(const QByteArray& bytes, DecodeScale scale = DecodeScale::reduced,
                                                 const CancelToken& cancel = CancelToken());

// Grey levels (0.299 R + 0.587 G + 0.114 B) of the image shrunk to 32x32:
// nearest sample for palette images, box average of every source pixel
// otherwise (channel means truncated to the channel type). `reduction` is how
// many full-size pixels each pixel of `image` stands for along each side: the
// boxes are laid out on the full-size grid, so a reduced decode averages the
// same parts of the picture as a full one.
Matrix32 greyThumbnail(const QImage& image, bool palette, int reduction = 1);

// Bit k set when the k-th of the 63 low-frequency coefficients (u, v in 0..7,
// u outer, DC left out) is above their median.
std::uint64_t hashOfThumbnail(const Matrix32& grey);

// Orthonormal type-II DCT over 32 points, rows first, then columns.
Matrix32 dct2d(const Matrix32& m);

// The largest Hamming distance that still counts as similar for a similarity
// percent: floor((100 - p) * 63 / 100) with p clamped to 0..100.
int hammingForSimilarityPercent(int percent);

inline int hammingDistance(std::uint64_t a, std::uint64_t b) { return std::popcount(a ^ b); }
