#pragma once
// Image bytes -> pixels through Qt's image readers, format decided by content,
// first frame only. Works on any thread without a window; pure functions.
//
// Refuses, before allocating, images whose header declares more pixels than a
// photo can reasonably have (decompression bombs) or whose decoded pixels would
// exceed Qt's image allocation limit.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// "jpeg", "png", "gif", "webp", "bmp" or "unknown", from the leading bytes.
QString detectImageFormat(const QByteArray& bytes);

enum class DecodeScale {
  // Every stored pixel.
  full,
  // JPEG is decoded at 1/2, 1/4 or 1/8 inside the decoder (DCT scaling), the
  // largest reduction that keeps both sides at least kReducedMinSide, so each
  // cell of a 32x32 grid still averages at least 8x8 decoded pixels. Up to k-1
  // edge rows and columns are cropped so the decoder's own size is the exact
  // reduction and nothing is resampled afterwards. Other formats: full size.
  reduced,
};

inline constexpr int kReducedMinSide = 256;

struct DecodedImage {
  QImage pixels;         // first frame, stored orientation, maybe reduced
  int width = 0;         // as stored in the file
  int height = 0;
  bool palette = false;  // palette-based (indexed, 1-bit, every GIF)
  int reduction = 1;     // full-size pixels per decoded pixel along each side
};

// Nothing when the bytes are not an image Qt can read, or are refused as above.
std::optional<DecodedImage> decodeAny(const QByteArray& bytes, DecodeScale scale = DecodeScale::full);

// Applies an EXIF orientation (1..8) to the pixels; other values change nothing.
QImage applyExifOrientation(const QImage& image, int orientation);
