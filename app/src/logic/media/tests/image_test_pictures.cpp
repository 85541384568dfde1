/*
 * Builds the test pictures and files in memory, so the tests need no fixture files. smoothPicture
 * computes a scene, encodeImage turns it into file bytes through Qt, and withExif passes such
 * bytes through exiv2 to add tags. makeGif writes its file byte by byte, with lzwLiterals packing
 * each frame's pixels. Everything is deterministic, so a test may rebuild the same picture for
 * comparison.
 */
#include "app/src/logic/media/tests/image_test_pictures.h"

#include <QBuffer>
#include <QImageWriter>

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <stdexcept>

QImage smoothPicture(int width, int height, int seed) {
  QImage image(width, height, QImage::Format_RGB32);
  const double a = 1.0 + seed * 0.7;
  const double b = 2.0 + seed * 0.3;
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Positions are fractions of the size, so one seed gives the same scene at any resolution.
    const double fy = double(y) / height;
    for (int x = 0; x < width; ++x) {
      const double fx = double(x) / width;
      const double r = 127 + 100 * std::sin(a * 3.1 * fx + 0.5 * seed) * std::cos(1.7 * fy);
      const double g = 127 + 90 * std::cos(b * 2.3 * fy + 2.1 * fx + seed);
      // The sign flip in the upper right part gives the otherwise smooth scene a hard edge. All
      // channels stay between 17 and 237, so the conversion to int needs no clamping.
      const double bl = 127 + 110 * std::sin(5.0 * fx * fy + seed) * (fx > 0.6 && fy < 0.4 ? -1 : 1);
      line[x] = qRgb(int(r), int(g), int(bl));
    }
  }
  return image;
}

QByteArray encodeImage(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  // A missing Qt image plugin ends up here, and the exception fails the test instead of passing
  // empty bytes on.
  if (!writer.write(image)) throw std::runtime_error("cannot encode test image");
  return bytes;
}

QByteArray withExif(const QByteArray& bytes, const std::vector<std::pair<const char*, QString>>& tags) {
  auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()),
                                         static_cast<long>(bytes.size()));
  // Reading first keeps metadata the file already has, since writeMetadata writes back what the
  // image object holds.
  image->readMetadata();
  Exiv2::ExifData& exif = image->exifData();
  for (const auto& [key, value] : tags) {
    Exiv2::ExifKey exifKey(key);
    // The key decides the value's type, so the text "6" for an orientation is stored as a number
    // and not as a string.
    Exiv2::Value::AutoPtr v = Exiv2::Value::create(exifKey.defaultTypeId());
    v->read(value.toStdString());
    exif.add(exifKey, v.get());
  }
  image->writeMetadata();
  Exiv2::BasicIo& io = image->io();
  io.seek(0, Exiv2::BasicIo::beg);
  const Exiv2::DataBuf data = io.read(static_cast<long>(io.size()));
  return QByteArray(reinterpret_cast<const char*>(data.pData_), data.size_);
}

namespace {

// LZW with 8-bit literals only: a clear code well before the code width grows
// keeps every code 9 bits wide, which any decoder accepts.
QByteArray lzwLiterals(const std::vector<std::uint8_t>& indices) {
  QByteArray packed;
  std::uint32_t acc = 0;
  int bits = 0;
  auto put = [&](unsigned code) {
    // Codes are packed from the lowest bit up. A clear code 256 followed by index 1 gives the
    // bytes 0x00 and 0x03, with two bits left waiting in acc.
    acc |= code << bits;
    bits += 9;
    while (bits >= 8) {
      packed.append(char(acc & 0xff));
      acc >>= 8;
      bits -= 8;
    }
  };
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // A decoder adds about one table entry per code, starting at 258, and widens its codes near
    // 512. Clearing every 100 literals stays well below that.
    if (i % 100 == 0) put(256);
    put(indices[i]);
  }
  put(257);
  if (bits > 0) packed.append(char(acc & 0xff));
  QByteArray blocks;
  // The data starts with the minimum code size, 8. Sub-blocks of at most 255 bytes follow, each
  // behind its length, and a length of zero ends them.
  blocks.append(char(8));
  for (qsizetype at = 0; at < packed.size(); at += 255) {
    const QByteArray part = packed.mid(at, 255);
    blocks.append(char(part.size()));
    blocks.append(part);
  }
  blocks.append(char(0));
  return blocks;
}

void put16(QByteArray& b, int v) {
  b.append(char(v & 0xff));
  b.append(char((v >> 8) & 0xff));
}

}  // namespace

QByteArray makeGif(int width, int height, int frames, const std::vector<std::uint8_t>& frame0) {
  QByteArray gif("GIF89a");
  put16(gif, width);
  put16(gif, height);
  gif.append(char(0xF7));  // global colour table of 256 entries
  gif.append(char(0));
  gif.append(char(0));
  for (int i = 0; i < 256; ++i) {
    const char level = i == 1 ? char(255) : char(0);
    gif.append(level);
    gif.append(level);
    gif.append(level);
  }
  for (int f = 0; f < frames; ++f) {
    gif.append("\x21\xF9\x04\x00\x02\x00\x00\x00", 8);  // graphic control: 20 ms
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, width);
    put16(gif, height);
    gif.append(char(0));
    gif.append(lzwLiterals(f == 0 && !frame0.empty()
                               ? frame0
                               : std::vector<std::uint8_t>(std::size_t(width) * height, std::uint8_t(f % 2))));
  }
  gif.append(char(0x3B));
  return gif;
}

std::uint32_t crc32Of(const char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= std::uint8_t(data[i]);
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
