#include "app/src/logic/media/image_decode.h"

#include "app/src/logic/media/container_checks.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// The widest pixel any accepted format decodes to (RGBA64, a 16-bit PNG).
constexpr std::int64_t kMaxBytesPerPixel = 8;

bool startsWith(const QByteArray& bytes, const char* prefix, qsizetype length) {
  return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, length) == 0;
}

// Qt's own limit (128 MB by default) would refuse a 36-megapixel PNG; the
// pixel budget is the limit here, Qt's only a backstop just above it.
void allowBudgetAllocations() {
  static std::once_flag once;
  std::call_once(once, [] {
    QImageReader::setAllocationLimit(static_cast<int>((kImagePixelBudget * kMaxBytesPerPixel >> 20) + 1));
  });
}

bool withinBudget(QSize stored) {
  return !stored.isEmpty() && std::int64_t{stored.width()} * stored.height() <= kImagePixelBudget;
}

// The reduction factor for a JPEG of this size: 8, 4 or 2, or 1 for none.
int jpegReduction(QSize stored) {
  for (int k : {8, 4, 2}) {
    if (stored.width() / k >= kReducedMinSide && stored.height() / k >= kReducedMinSide) return k;
  }
  return 1;
}

// Bytes a decoded pixel takes: 16-bit PNGs decode to 64-bit pixels, the rest
// to 32 bits at most.
std::int64_t bytesPerDecodedPixel(const QByteArray& bytes, const QByteArray& format) {
  constexpr qsizetype kPngBitDepth = 24;  // signature, IHDR length and type, width, height
  if (format == "png" && bytes.size() > kPngBitDepth && static_cast<unsigned char>(bytes[kPngBitDepth]) == 16) {
    return kMaxBytesPerPixel;
  }
  return 4;
}

// Qt's GIF reader paints each frame onto a canvas as large as the logical
// screen the header declares, however small the frame.
std::int64_t gifScreenPixels(const QByteArray& bytes, const QByteArray& format) {
  if (format != "gif" || bytes.size() < 10) return 0;
  const auto le16 = [&](int at) { return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8; };
  return std::int64_t{le16(6)} * le16(8);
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

bool restrictToAcceptedFormat(QImageReader& reader, const QByteArray& bytes) {
  const QString format = detectImageFormat(bytes);
  if (format == QLatin1String("unknown")) return false;
  allowBudgetAllocations();
  reader.setFormat(format.toLatin1());
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  return true;
}

bool exceedsPixelBudget(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  QImageReader reader(&buffer);
  if (!restrictToAcceptedFormat(reader, bytes) || !reader.canRead()) return false;
  const QSize stored = reader.size();
  return stored.isValid() && !stored.isEmpty() && !withinBudget(stored);
}

std::optional<DecodedImage> decodeAny(const QByteArray& bytes, DecodeScale scale, const CancelToken& cancel) {
  if (bytes.isEmpty() || checkImageLayout(readFromBytes(bytes), bytes.size()).refused) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;

  QImageReader reader(&buffer);
  if (!restrictToAcceptedFormat(reader, bytes)) return std::nullopt;
  reader.setAutoTransform(false);
  if (!reader.canRead()) return std::nullopt;

  const QByteArray format = reader.format();
  const QSize stored = reader.size();
  int reduction = 1;
  // Unknown until read: such a decode takes the whole budget.
  std::int64_t decodedBytes = DecodeBudget::process().capacity();
  if (stored.isValid()) {
    if (!withinBudget(stored)) return std::nullopt;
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
    const std::int64_t pixels = std::max(std::int64_t{decoded.width()} * decoded.height(), gifScreenPixels(bytes, format));
    decodedBytes = pixels * bytesPerDecodedPixel(bytes, format);
  }

  std::optional<DecodeBudget::Lease> memory = DecodeBudget::process().acquire(decodedBytes, cancel);
  if (!memory) return std::nullopt;
  QImage pixels;
  if (!reader.read(&pixels) || pixels.isNull()) return std::nullopt;

  DecodedImage image;
  image.width = stored.isValid() ? stored.width() : pixels.width();
  image.height = stored.isValid() ? stored.height() : pixels.height();
  // Qt hands out GIF frames as 32-bit pixels, but GIF is palette-based.
  image.palette = format == "gif" || isPaletteFormat(pixels.format());
  image.reduction = reduction;
  image.pixels = std::move(pixels);
  image.memory = std::move(*memory);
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
