#include "app/src/logic/media/image_fingerprint.h"

#include "app/src/logic/media/exif_util.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGrid = 32;
constexpr int kMinSide = 8;

double grey(double red, double green, double blue) { return 0.299 * red + 0.587 * green + 0.114 * blue; }

// Source rows (or columns) averaged into destination cell i: from floor(i*n/32)
// up to but excluding floor((i+1)*n/32), at least one when n < 32, n counted
// in full-size pixels. On an image reduced k times each decoded pixel stands
// for k full-size ones, so the span's ends fall inside decoded pixels, which
// then count with the fraction they share with the span: the box covers the
// same part of the picture as at full size.
struct Span {
  int begin;    // first decoded pixel touched
  int end;      // one past the last
  double low;   // span ends in decoded pixels
  double high;
  double weight(int i) const { return std::min(i + 1.0, high) - std::max(double(i), low); }
};

std::array<Span, kGrid> spans(int decoded, int reduction) {
  const std::int64_t full = std::int64_t{decoded} * reduction;
  std::array<Span, kGrid> result{};
  for (int i = 0; i < kGrid; ++i) {
    const std::int64_t begin = i * full / kGrid;
    const std::int64_t end = std::max((i + 1) * full / kGrid, begin + 1);
    const double low = double(begin) / reduction;
    const double high = double(end) / reduction;
    result[i] = {static_cast<int>(std::floor(low)), static_cast<int>(std::ceil(high)), low, high};
  }
  return result;
}

// Box average over a pixel type: `channels(line, x, weight, sums)` adds the
// weighted red, green and blue of pixel x of a scan line to sums[0..2]; a
// single-channel image adds its one channel as red and nothing else. Without
// reduction every weight is 1 and the sums stay exact integers.
template <typename Channels>
Matrix32 boxAverage(const QImage& image, int reduction, Channels channels) {
  const auto rows = spans(image.height(), reduction);
  const auto cols = spans(image.width(), reduction);
  Matrix32 out{};
  for (int y = 0; y < kGrid; ++y) {
    std::array<std::array<double, 3>, kGrid> sums{};
    for (int r = rows[y].begin; r < rows[y].end; ++r) {
      const double rowWeight = rows[y].weight(r);
      const uchar* line = image.constScanLine(r);
      for (int x = 0; x < kGrid; ++x) {
        std::array<double, 3> rowSums{};
        for (int c = cols[x].begin; c < cols[x].end; ++c) channels(line, c, cols[x].weight(c), rowSums);
        for (int k = 0; k < 3; ++k) sums[x][k] += rowWeight * rowSums[k];
      }
    }
    for (int x = 0; x < kGrid; ++x) {
      const double area = (rows[y].high - rows[y].low) * (cols[x].high - cols[x].low);
      // The mean is stored into the channel type, dropping the fraction.
      auto mean = [&](int k) { return std::floor(sums[x][k] / area); };
      out[kGrid * y + x] = grey(mean(0), mean(1), mean(2));
    }
  }
  return out;
}

Matrix32 boxAverageAnyFormat(const QImage& image, int reduction) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
      return boxAverage(image, reduction, [](const uchar* line, int x, double w, auto& s) { s[0] += w * line[x]; });
    case QImage::Format_Grayscale16:
      return boxAverage(image, reduction, [](const uchar* line, int x, double w, auto& s) {
        s[0] += w * reinterpret_cast<const quint16*>(line)[x];
      });
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      return boxAverage(image, reduction, [](const uchar* line, int x, double w, auto& s) {
        const QRgb p = reinterpret_cast<const QRgb*>(line)[x];
        s[0] += w * qRed(p);
        s[1] += w * qGreen(p);
        s[2] += w * qBlue(p);
      });
    default:
      break;
  }
  if (image.depth() == 64) {
    const QImage wide = image.format() == QImage::Format_RGBA64 ? image : image.convertToFormat(QImage::Format_RGBA64);
    return boxAverage(wide, reduction, [](const uchar* line, int x, double w, auto& s) {
      const quint16* p = reinterpret_cast<const quint16*>(line) + 4 * x;
      s[0] += w * p[0];
      s[1] += w * p[1];
      s[2] += w * p[2];
    });
  }
  return boxAverageAnyFormat(image.convertToFormat(QImage::Format_ARGB32), reduction);
}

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

}  // namespace

Matrix32 greyThumbnail(const QImage& image, bool palette, int reduction) {
  return palette ? nearestSample(image) : boxAverageAnyFormat(image, std::max(1, reduction));
}

std::optional<ImageFingerprint> fingerprintImage(const QByteArray& bytes, DecodeScale scale, const CancelToken& cancel) {
  const auto decoded = decodeAny(bytes, scale, cancel);
  if (!decoded || decoded->width < kMinSide || decoded->height < kMinSide) return std::nullopt;
  const QImage upright = applyExifOrientation(decoded->pixels, exifOrientation(bytes));
  if (upright.isNull()) return std::nullopt;
  return ImageFingerprint{hashOfThumbnail(greyThumbnail(upright, decoded->palette, decoded->reduction)), decoded->width, decoded->height,
                          detectImageFormat(bytes)};
}
