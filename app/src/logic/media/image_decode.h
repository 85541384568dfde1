#pragma once
// Image bytes -> pixels through Qt's image readers, first frame only. Works on
// any thread without a window; pure functions.
//
// Only the formats the images mode accepts are ever decoded: the format is
// chosen by content among JPEG, PNG, GIF, WebP and BMP, and no other installed
// image plug-in (TIFF, SVG, ...) is reachable whatever the bytes hold.
//
// Refuses, before allocating, images whose header declares more pixels than
// the pixel budget (decompression bombs, and pictures too large to be worth a
// fingerprint), and images whose structure fails checkImageLayout (thousands
// of JPEG scans, huge metadata). Every decode holds its pixels' bytes in
// DecodeBudget::process() for as long as its DecodedImage lives, waiting for
// room first, so decodes in flight on all threads together stay within it.
#include "app/src/logic/media/decode_budget.h"
#include "app/src/logic/scan/models.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

class QImageReader;

// Panoramas and medium-format photos reach 100-150 megapixels; a JPEG that
// large is decoded at 1/8 scale. Other formats are decoded whole, at up to
// 8 bytes a pixel (16-bit PNG), so this also bounds one decode's memory.
inline constexpr std::int64_t kImagePixelBudget = 200'000'000;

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
  DecodeBudget::Lease memory;  // the pixels' share of the process budget
};

// Nothing when the bytes are not an accepted image Qt can read, are refused
// as above, or `cancel` was set while waiting for room in the budget.
std::optional<DecodedImage> decodeAny(const QByteArray& bytes, DecodeScale scale = DecodeScale::full,
                                      const CancelToken& cancel = CancelToken());

// True when the header of an accepted image declares more pixels than the
// budget: such a file is skipped and counted, not decoded.
bool exceedsPixelBudget(const QByteArray& bytes);

// Points `reader` (over `bytes`) at the one accepted format that the bytes'
// signature names, with no fallback to other plug-ins, and raises Qt's
// allocation limit to what the pixel budget allows. False for any other
// content. Every image decode of the program goes through here.
bool restrictToAcceptedFormat(QImageReader& reader, const QByteArray& bytes);

// Applies an EXIF orientation (1..8) to the pixels; other values change nothing.
QImage applyExifOrientation(const QImage& image, int orientation);
