/*
 * Fills a temporary tree with files that are hard on scanners and parsers: huge pictures, false
 * extensions, very long paths, FIFOs, and containers with extreme sizes or counts. Builder
 * functions stretch one property of a small encoded file or a hand-made header, and the two 100 MB
 * files hold their zeros as holes. The constructor writes the tree, records the paths a test
 * compares against, and ends by creating the swappable files. After that restoreSwapped() and
 * swapInFifos() can be called in turn, working from the list the constructor left.
 */
#include "app/src/logic/engines/tests/hostile_folder.h"

#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "core/src/platform/native_path.h"
#include "testing/byte_order.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Coloured shapes on a grey ground: compresses well however large. Each
// layout hashes far from the others.
QImage picture(int width, int height, int layout) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(90, 90, 90));
  QPainter painter(&image);
  for (int i = 0; i < 4; ++i) {
    const QColor colour = QColor::fromHsv(i * 90, 200, 240);
    switch (layout) {
      case 0: painter.fillRect(i * width / 4, i * height / 4, width / 4, height / 4, colour); break;
      case 1: painter.fillRect(i * width / 4, 0, width / 8, height, colour); break;
      case 2: painter.fillRect(0, i * height / 4, width, height / 8, colour); break;
      default: painter.fillRect((3 - i) * width / 4, i * height / 4, width / 4, height / 4, colour); break;
    }
  }
  return image;
}

std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) throw std::runtime_error(std::string("cannot encode ") + format);
  return bytes.toStdString();
}

// The CRC-32 that PNG chunks carry, fed piece by piece.
class PngCrc {
 public:
  PngCrc() {
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
      // mixed in only for a set bit, without a branch.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
      table_[n] = c;
    }
  }
  void add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) crc_ = table_[(crc_ ^ static_cast<unsigned char>(data[i])) & 0xFFu] ^ (crc_ >> 8);
  }
  // Gives the same result as add() on `count` zero bytes, as XOR with zero changes nothing, but
  // needs no buffer for a hole of 100 MB.
  void addZeros(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) crc_ = table_[crc_ & 0xFFu] ^ (crc_ >> 8);
  }
  quint32 value() const { return ~crc_; }

 private:
  std::array<quint32, 256> table_{};
  quint32 crc_ = 0xFFFFFFFFu;
};

quint32 crc32Of(const char* data, std::size_t size) {
  PngCrc crc;
  crc.add(data, size);
  return crc.value();
}

// Writes `head`, leaves a hole of `hole` zero bytes, then writes `tail`.
void writeSparse(const std::string& path, const std::string& head, std::int64_t hole, const std::string& tail) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  // The hole appears only because something is written past it: with an empty `tail` the file
  // would end after `head`.
  out.seekp(static_cast<std::streamoff>(head.size() + hole));
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Offsets [begin, end) of each scan (its SOS segment and entropy-coded data).
std::vector<std::pair<std::size_t, std::size_t>> jpegScans(const std::string& jpeg) {
  std::vector<std::pair<std::size_t, std::size_t>> scans;
  std::size_t pos = 2;
  while (pos + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[pos + 1]) != 0xD9) {
    const auto marker = static_cast<unsigned char>(jpeg[pos + 1]);
    // The length field counts its own two bytes but not the two of the marker, hence the extra 2:
    // a segment at 20 with length 17 ends at 39.
    std::size_t end = pos + 2 + qFromBigEndian<quint16>(jpeg.data() + pos + 2);
    if (marker == 0xDA) {
      // Entropy-coded data has no length, so walk to the next marker. FF 00 is a stuffed data byte
      // and FF D0 to FF D7 are restart markers; both belong to the scan.
      while (end + 1 < jpeg.size()) {
        const auto next = static_cast<unsigned char>(jpeg[end + 1]);
        if (static_cast<unsigned char>(jpeg[end]) == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7)) break;
        ++end;
      }
      scans.emplace_back(pos, end);
    }
    pos = end;
  }
  return scans;
}

// A real small PNG whose header (CRC fixed up) claims 50,000 x 50,000 pixels.
std::string pixelBomb() {
  std::string png = encoded(picture(32, 32, 0), "PNG");
  const std::size_t ihdr = png.find("IHDR");
  qToBigEndian<quint32>(50000, png.data() + ihdr + 4);
  qToBigEndian<quint32>(50000, png.data() + ihdr + 8);
  // The CRC covers the type and its 13 data bytes, 17 in all, and sits right behind them. It must
  // come after both sizes are patched, or it would cover the old ones.
  qToBigEndian<quint32>(crc32Of(png.data() + ihdr, 17), png.data() + ihdr + 17);
  return png;
}

}  // namespace

std::string nestedMoovM4a(int atoms) {
  std::string out = be32(20) + "ftypM4A " + be32(0) + "M4A ";
  // An atom's size takes in itself and all that follow, so each one holds the next: three atoms
  // get sizes 24, 16 and 8.
  for (int i = 0; i < atoms; ++i) out += be32(static_cast<quint32>(8 * (atoms - i))) + "moov";
  return out;
}

std::string manyScanJpeg(int scans) {
  // A flat picture: every AC scan is a few end-of-band runs, yet each one
  // still walks all 262,144 blocks.
  QImage flat(4096, 4096, QImage::Format_Grayscale8);
  flat.fill(128);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  if (!writer.write(flat)) throw std::runtime_error("cannot encode a progressive JPEG");
  const std::string jpeg = bytes.toStdString();
  const auto found = jpegScans(jpeg);
  if (found.size() < 2) throw std::runtime_error("the JPEG is not progressive");
  const auto [begin, end] = found[1];
  std::string out = jpeg.substr(0, end);
  // Copies go right behind the original, while the Huffman tables it was coded with are still in
  // force. Counting starts at the scans already there: with 10 found and 30,000 wanted, 29,990 are
  // added.
  for (int i = static_cast<int>(found.size()); i < scans; ++i) out += jpeg.substr(begin, end - begin);
  return out + jpeg.substr(end);
}

std::string manyChunkWav(int chunks) {
  const std::string samples(4000, '\0');
  std::string body = "WAVEfmt " + le32(16);
  // Uncompressed mono at 8,000 Hz with 16-bit samples, so the 4,000 bytes last a quarter of a
  // second. The explicit length 4 keeps the zero bytes, at which a plain literal would end.
  body += std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) + std::string("\x02\x00\x10\x00", 4);
  body.reserve(body.size() + 8 * static_cast<std::size_t>(chunks) + samples.size() + 8);
  for (int i = 0; i < chunks; ++i) body += "zzzz" + le32(0);
  body += "data" + le32(static_cast<quint32>(samples.size())) + samples;
  return "RIFF" + le32(static_cast<quint32>(body.size())) + body;
}

void writeWebpWithExif(const std::string& path, std::int64_t exifBytes) {
  const std::string webp = encoded(picture(64, 48, 1), "WEBP");
  if (webp.size() < 12 || webp.compare(8, 4, "WEBP") != 0) throw std::runtime_error("cannot encode WebP");
  const std::string image = webp.substr(12);  // its one VP8 or VP8L chunk
  // VP8X: the EXIF flag, then canvas width and height less one, 24 bits each.
  std::string vp8x = "VP8X" + le32(10) + std::string("\x08\x00\x00\x00", 4);
  vp8x += std::string("\x3F\x00\x00\x2F\x00\x00", 6);
  // A little-endian TIFF header whose first directory is at offset 8, straight after it; the zeros
  // there read as a directory with no entries.
  const std::string tiff("II*\x00\x08\x00\x00\x00", 8);
  // RIFF chunks are padded to an even length, while the size field keeps the true one: 101 bytes
  // occupy 102.
  const std::int64_t padded = exifBytes + (exifBytes & 1);
  const std::string head = vp8x + image + "EXIF" + le32(static_cast<quint32>(exifBytes)) + tiff;
  const std::int64_t riffSize = 4 + static_cast<std::int64_t>(head.size()) - static_cast<std::int64_t>(tiff.size()) + padded;
  // The TIFF header and the final zero byte are part of the EXIF data, so the hole is 9 shorter:
  // 104,857,600 bytes leave 104,857,591. `exifBytes` must therefore be at least 9.
  writeSparse(path, "RIFF" + le32(static_cast<quint32>(riffSize)) + "WEBP" + head,
              padded - static_cast<std::int64_t>(tiff.size()) - 1, std::string(1, '\0'));
}

void writePngWithText(const std::string& path, std::int64_t textBytes) {
  const std::string png = encoded(picture(64, 48, 2), "PNG");
  const std::size_t iend = png.rfind("IEND") - 4;
  const std::string keyword("Comment\0", 8);
  PngCrc crc;
  // Fed in file order: type, keyword, zeros. The length field is not part of a PNG CRC.
  crc.add("tEXt", 4);
  crc.add(keyword.data(), keyword.size());
  const std::int64_t hole = textBytes - static_cast<std::int64_t>(keyword.size());
  crc.addZeros(hole);
  writeSparse(path, png.substr(0, iend) + be32(static_cast<quint32>(textBytes)) + "tEXt" + keyword, hole,
              be32(crc.value()) + png.substr(iend));
}

std::string gifScreenBomb(int side) {
  std::string gif = "GIF89a";
  // Low byte first: a side of 50,000 (0xC350) is written as 0x50, 0xC3. Two bytes hold no more
  // than 65,535.
  gif += static_cast<char>(side & 0xFF);
  gif += static_cast<char>(side >> 8);
  gif += static_cast<char>(side & 0xFF);
  gif += static_cast<char>(side >> 8);
  // Two-colour global table, then one 1x1 image at the origin.
  gif += std::string("\x80\x00\x00\xff\xff\xff\x00\x00\x00", 9);
  gif += std::string(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 17);
  return gif;
}

HostileFolder::HostileFolder(const TempTree& t) : tree(t) {
  auto q = [](const std::string& native) { return pathFromNative(native); };

  // What the playlists point at: a link to an endless device and a FIFO
  // nobody writes to. Neither is a regular file, so no scan lists them.
  if (symlink("/dev/zero", tree.path("zero.mp3").c_str()) != 0) throw std::runtime_error("symlink failed");
  const std::string fifo = tree.path("fifo.mp3");
  if (mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  tree.write("list.mp3", "ffconcat version 1.0\nfile zero.mp3\nfile fifo.mp3\n");
  tree.write("hls.mp3", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nzero.mp3\n#EXTINF:10,\n" + fifo +
                            "\n#EXT-X-ENDLIST\n");

  const std::string big = encoded(picture(6000, 6000, 0), "PNG");
  bigPngA = q(tree.write("big/a.png", big));
  bigPngB = q(tree.write("big/b.png", big));
  tree.write("bomb.png", pixelBomb());

  // The extensions of this pair and the next disagree with their content. The tests expect both
  // pairs from the exact mode alone.
  const std::string tiff = encoded(picture(320, 240, 1), "TIFF");
  tiffA = q(tree.write("tiff/a.jpg", tiff));
  tiffB = q(tree.write("tiff/b.jpg", tiff));
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"240\">"
      "<rect width=\"160\" height=\"120\" fill=\"red\"/></svg>";
  svgA = q(tree.write("svg/a.png", svg));
  svgB = q(tree.write("svg/b.png", svg));

  // The deep pairs: encoded at a short path, copied past PATH_MAX.
  const std::string song =
      readBytes(encodeAudio(tree, "source/song.mp3", "sine=f=440:r=22050:d=4",
                            {"-metadata", "title=Deep Song", "-metadata", "artist=Tester"}));
  const std::string deepPng = encoded(picture(160, 120, 2), "PNG");
  // The source song would otherwise be scanned too and join the deep pair as a third copy.
  std::filesystem::remove_all(tree.path("source"));
  deepFolder = writeDeepFiles(tree.mkdir("deep"), 5000,
                              {{"a.png", deepPng}, {"b.png", deepPng}, {"a.mp3", song}, {"b.mp3", song}});
  deepPngA = q(deepFolder + "/a.png");
  deepPngB = q(deepFolder + "/b.png");
  deepSongA = q(deepFolder + "/a.mp3");
  deepSongB = q(deepFolder + "/b.mp3");

  // Each swapped file has a twin that stays; once the FIFO replaces it, the
  // twin is alone and no mode may group it.
  encodeAudio(tree, "partner.mp3", "sine=f=660:r=22050:d=4",
              {"-metadata", "title=Partner", "-metadata", "artist=Tester"});
  // Layout 3 is used for no other picture here, so partner.png has only its swapped twin to match.
  tree.write("partner.png", encoded(picture(200, 150, 3), "PNG"));
  swapped = {tree.path("swapped.mp3"), tree.path("swapped.png")};

  // Sizes from the review that found them; the sparse ones cost no disk.
  tree.write("parsers/moov/nested.m4a", nestedMoovM4a(200'000));
  tree.write("parsers/scans/scans.jpg", manyScanJpeg(30'000));
  writeWebpWithExif(tree.mkdir("parsers/exif") + "/exif.webp", std::int64_t{100} << 20);
  writePngWithText(tree.mkdir("parsers/text") + "/text.png", std::int64_t{100} << 20);
  tree.write("parsers/chunks/chunks.wav", manyChunkWav(1'000'000));
  traps = {{"nested moov atoms", q(tree.path("parsers/moov")), {"music", "sound"}},
           {"30,000 JPEG scans", q(tree.path("parsers/scans")), {"images"}},
           {"100 MB WebP EXIF chunk", q(tree.path("parsers/exif")), {"images"}},
           {"100 MB PNG text chunk", q(tree.path("parsers/text")), {"images"}},
           {"a million RIFF chunks", q(tree.path("parsers/chunks")), {"music", "sound"}}};
  // Needs `swapped` and both partner files, so it comes last; the swapped files first exist after
  // this call.
  restoreSwapped();
}

// Puts a regular file back whether the path holds a FIFO, a file or nothing. The old entry goes
// first because copy_file() fails on an existing target; on the first call there is nothing to
// unlink, so that result is ignored.
void HostileFolder::restoreSwapped() const {
  for (const std::string& path : swapped) {
    ::unlink(path.c_str());
    const std::string twin = tree.path(std::filesystem::path(path).extension() == ".mp3" ? "partner.mp3" : "partner.png");
    std::filesystem::copy_file(twin, path);
  }
}

// Lets a test replace files after a scan has started, so that a path listed as a regular file is a
// FIFO when it is opened. The unlink must come first, as mkfifo() fails if the path exists.
void HostileFolder::swapInFifos() const {
  for (const std::string& path : swapped) {
    ::unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  }
}
