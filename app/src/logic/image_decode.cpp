#include "app/src/logic/image_decode.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <cstdint>
#include <cstring>

namespace {

// A photo of a quarter gigapixel is already extreme; more from a small file is
// a decompression bomb, and we refuse it before anything is allocated.
constexpr std::int64_t kMaxStoredPixels = std::int64_t{1} << 28;

bool startsWith(const QByteArray& bytes, const char* prefix, qsizetype length) {
  return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, length) == 0;
}

bool fitsAllocationLimit(QSize size) {
  // Four bytes per pixel is what the readers allocate for colour images.
  const std::int64_t bytes = std::int64_t{size.width()} * size.height() * 4;
  const int limitMb = QImageReader::allocationLimit();
  const std::int64_t limit = limitMb > 0 ? std::int64_t{limitMb} << 20 : kMaxStoredPixels * 4;
  return bytes <= limit;
}

// The reduction factor for a JPEG of this size: 8, 4 or 2, or 1 for none.
int jpegReduction(QSize stored) {
  for (int k : {8, 4, 2}) {
    if (stored.width() / k >= kReducedMinSide && stored.height() / k >= kReducedMinSide) return k;
  }
  return 1;
}

bool isPaletteFormat(QImage::Format format) {
  return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

}  // namespace

QString detectImageFormat(const QByteArray& bytes) {
  if (startsWith(bytes, "\xFF\xD8\xFF", 3)) return QStringLiteral("jpeg");
  if (bytes.size() >= 8 && startsWith(bytes, "\x89PNG", 4)) return QStringLiteral("png");
  if (startsWith(bytes, "GIF", 3)) return QStringLiteral("gif");
  if (bytes.size() >= 12 && startsWith(bytes, "RIFF", 4) && std::memcmp(bytes.constData() + 8, "WEBP", 4) == 0) {
    return QStringLiteral("webp");
  }
  if (startsWith(bytes, "BM", 2)) return QStringLiteral("bmp");
  return QStringLiteral("unknown");
}

std::optional<DecodedImage> decodeAny(const QByteArray& bytes, DecodeScale scale) {
  if (bytes.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;

  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(false);
  if (!reader.canRead()) return std::nullopt;

  const QByteArray format = reader.format();
  const QSize stored = reader.size();
  int reduction = 1;
  if (stored.isValid()) {
    if (stored.isEmpty() || std::int64_t{stored.width()} * stored.height() > kMaxStoredPixels) return std::nullopt;
    QSize decoded = stored;
    if (scale == DecodeScale::reduced && format == "jpeg") {
      if (const int k = jpegReduction(stored); k > 1) {
        reduction = k;
        const QSize cropped(stored.width() - stored.width() % k, stored.height() - stored.height() % k);
        if (cropped != stored) reader.setClipRect(QRect(QPoint(0, 0), cropped));
        decoded = cropped / k;
        reader.setScaledSize(decoded);
      }
    }
    if (!fitsAllocationLimit(decoded)) return std::nullopt;
  }

  QImage pixels;
  if (!reader.read(&pixels) || pixels.isNull()) return std::nullopt;

  DecodedImage image;
  image.width = stored.isValid() ? stored.width() : pixels.width();
  image.height = stored.isValid() ? stored.height() : pixels.height();
  // Qt hands out GIF frames as 32-bit pixels, but GIF is palette-based.
  image.palette = format == "gif" || isPaletteFormat(pixels.format());
  image.reduction = reduction;
  image.pixels = std::move(pixels);
  return image;
}

QImage applyExifOrientation(const QImage& image, int orientation) {
  // EXIF 2, 4, 5, 7 mirror (horizontally or vertically) before a quarter
  // turn; 6 and 8 are quarter turns clockwise and anticlockwise.
  switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    case 5: return image.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
  }
}
