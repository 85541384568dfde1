/*
 * Reduces an image to 63 bits that describe its coarse structure. The bytes are decoded, turned
 * upright and shrunk to a 32x32 grey matrix; a cosine transform follows, and its low frequencies
 * are compared with their median. Palette images are sampled rather than averaged when shrinking.
 * Matrices are stored row by row, and the reported width and height are those of the stored image,
 * before turning.
 */
#include "app/src/logic/image_hash.h"

#include "app/src/logic/exif_util.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kGrid = 32;
constexpr int kMinSide = 8;

// The weights add up to 1, so grey keeps the value range of its channels.
double grey(double red, double green, double blue) { return 0.299 * red + 0.587 * green + 0.114 * blue; }

// Source rows (or columns) averaged into destination cell i: from floor(i*n/32)
// up to but excluding floor((i+1)*n/32), at least one when n < 32.
struct Span {
  int begin;
  int end;
};

// For n = 100, cell 0 covers 0 to 2 and cell 31 covers 96 to 99; neighbours share a boundary, so
// no pixel is skipped or counted twice. For n = 8, cell 5 starts and ends at 1 and is widened to
// pixel 1, which other cells use too. The product is 64-bit so that it cannot overflow.
std::array<Span, kGrid> spans(int n) {
  std::array<Span, kGrid> result{};
  for (int i = 0; i < kGrid; ++i) {
    const int begin = static_cast<int>(std::int64_t{i} * n / kGrid);
    const int end = static_cast<int>(std::int64_t{i + 1} * n / kGrid);
    result[i] = {begin, std::max(end, begin + 1)};
  }
  return result;
}

// Box average over a pixel type: `channels(line, x, sums)` adds the red,
// green and blue of pixel x of a scan line to sums[0..2]; a single-channel
// image adds its one channel as red and nothing else.
template <typename Channels>
Matrix32 boxAverage(const QImage& image, Channels channels) {
  const auto rows = spans(image.height());
  const auto cols = spans(image.width());
  Matrix32 out{};
  for (int y = 0; y < kGrid; ++y) {
    // Fresh sums for each output row; the source lines of that row are then read once, in memory
    // order, for all 32 cells.
    std::array<std::array<std::uint64_t, 3>, kGrid> sums{};
    for (int r = rows[y].begin; r < rows[y].end; ++r) {
      const uchar* line = image.constScanLine(r);
      for (int x = 0; x < kGrid; ++x) {
        for (int c = cols[x].begin; c < cols[x].end; ++c) channels(line, c, sums[x]);
      }
    }
    for (int x = 0; x < kGrid; ++x) {
      const std::uint64_t count =
          std::uint64_t(rows[y].end - rows[y].begin) * std::uint64_t(cols[x].end - cols[x].begin);
      // Integer division: the mean is stored into the channel type, dropping the fraction.
      out[kGrid * y + x] = grey(double(sums[x][0] / count), double(sums[x][1] / count), double(sums[x][2] / count));
    }
  }
  return out;
}

// Formats keep different value ranges, and single-channel images are further scaled by the red
// weight. That is acceptable for the hash: a common positive factor scales the coefficients and
// their median alike, so apart from rounding the comparisons come out the same.
Matrix32 boxAverageAnyFormat(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
      return boxAverage(image, [](const uchar* line, int x, auto& s) { s[0] += line[x]; });
    case QImage::Format_Grayscale16:
      return boxAverage(image, [](const uchar* line, int x, auto& s) {
        s[0] += reinterpret_cast<const quint16*>(line)[x];
      });
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      return boxAverage(image, [](const uchar* line, int x, auto& s) {
        const QRgb p = reinterpret_cast<const QRgb*>(line)[x];
        s[0] += qRed(p);
        s[1] += qGreen(p);
        s[2] += qBlue(p);
      });
    default:
      break;
  }
  // Handled before the ARGB32 fallback, which would cut 16-bit channels to 8 bits.
  if (image.depth() == 64) {
    const QImage wide = image.format() == QImage::Format_RGBA64 ? image : image.convertToFormat(QImage::Format_RGBA64);
    return boxAverage(wide, [](const uchar* line, int x, auto& s) {
      const quint16* p = reinterpret_cast<const quint16*>(line) + 4 * x;
      s[0] += p[0];
      s[1] += p[1];
      s[2] += p[2];
    });
  }
  return boxAverageAnyFormat(image.convertToFormat(QImage::Format_ARGB32));
}

// Takes one pixel per cell: at width 100, cell 31 reads column 96. As x is at most 31, the index
// stays below the width.
Matrix32 nearestSample(const QImage& image) {
  const int w = image.width();
  const int h = image.height();
  Matrix32 out{};
  for (int y = 0; y < kGrid; ++y) {
    for (int x = 0; x < kGrid; ++x) {
      const QRgb p = image.pixel(static_cast<int>(std::int64_t{x} * w / kGrid), static_cast<int>(std::int64_t{y} * h / kGrid));
      out[kGrid * y + x] = grey(qRed(p), qGreen(p), qBlue(p));
    }
  }
  return out;
}

struct CosineTable {
  std::array<double, kGrid * kGrid> t{};  // t[u * 32 + x] = cos(u (2x + 1) pi / 64)
  CosineTable() {
    for (int u = 0; u < kGrid; ++u) {
      for (int x = 0; x < kGrid; ++x) t[u * kGrid + x] = std::cos(u * (2.0 * x + 1.0) * std::numbers::pi / 64.0);
    }
  }
};

// Factors of the orthonormal transform: sqrt(1/32) for frequency 0 and sqrt(2/32) = 0.25 for the
// others.
double scaleOf(int k) { return k == 0 ? 1.0 / std::sqrt(32.0) : 0.25; }

}  // namespace

Matrix32 greyThumbnail(const QImage& image, bool palette) {
  return palette ? nearestSample(image) : boxAverageAnyFormat(image);
}

// Transforms the rows, then the columns of that result, which takes 2 * 32^3 = 65,536 products
// instead of 32^4, about a million. In the output u is the vertical and v the horizontal
// frequency. The cosine table is built on the first call and shared afterwards.
Matrix32 dct2d(const Matrix32& m) {
  static const CosineTable table;
  const auto& t = table.t;
  Matrix32 rows{};
  for (int y = 0; y < kGrid; ++y) {
    for (int v = 0; v < kGrid; ++v) {
      double sum = 0;
      for (int x = 0; x < kGrid; ++x) sum += m[y * kGrid + x] * t[v * kGrid + x];
      rows[y * kGrid + v] = scaleOf(v) * sum;
    }
  }
  Matrix32 out{};
  for (int u = 0; u < kGrid; ++u) {
    for (int v = 0; v < kGrid; ++v) {
      double sum = 0;
      for (int y = 0; y < kGrid; ++y) sum += rows[y * kGrid + v] * t[u * kGrid + y];
      out[u * kGrid + v] = scaleOf(u) * sum;
    }
  }
  return out;
}

// Uses the 8x8 lowest frequencies without [0][0], which carries just the overall brightness.
// Coefficient (u, v) lands in bit 8u + v - 1, so (1, 0) is bit 7, and bit 63 stays clear. Changing
// this order would make new hashes incomparable with earlier ones.
std::uint64_t hashOfThumbnail(const Matrix32& grey) {
  const Matrix32 c = dct2d(grey);
  std::array<double, 63> low{};
  std::size_t n = 0;
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) {
      if (u != 0 || v != 0) low[n++] = c[u * kGrid + v];
    }
  }
  std::array<double, 63> sorted = low;
  std::sort(sorted.begin(), sorted.end());
  // The middle of 63 sorted values, with 31 on either side; when all differ, exactly 31 bits are
  // set.
  const double median = sorted[31];
  std::uint64_t hash = 0;
  for (int k = 0; k < 63; ++k) {
    if (low[k] > median) hash |= std::uint64_t{1} << k;  // false for NaN
  }
  return hash;
}

std::optional<ImageFingerprint> fingerprintImage(const QByteArray& bytes, DecodeScale scale) {
  const auto decoded = decodeAny(bytes, scale);
  // Tests the stored size, since the decoded pixels may already be reduced.
  if (!decoded || decoded->width < kMinSide || decoded->height < kMinSide) return std::nullopt;
  // Turning comes before shrinking, so a photo stored sideways with an orientation tag is hashed
  // as it is viewed.
  const QImage upright = applyExifOrientation(decoded->pixels, exifOrientation(bytes));
  if (upright.isNull()) return std::nullopt;
  return ImageFingerprint{hashOfThumbnail(greyThumbnail(upright, decoded->palette)), decoded->width, decoded->height,
                          detectImageFormat(bytes)};
}

// 63 is the number of usable hash bits. Multiplying first matters: 90 percent gives 630 / 100 = 6,
// while dividing first would give 0.
int hammingForSimilarityPercent(int percent) {
  const int p = std::clamp(percent, 0, 100);
  return (100 - p) * 63 / 100;
}
