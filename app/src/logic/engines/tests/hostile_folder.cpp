#include "app/src/logic/engines/tests/hostile_folder.h"

#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "core/src/platform/native_path.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

// The CRC-32 that PNG chunks carry.
quint32 crc32Of(const char* data, std::size_t size) {
  quint32 crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= static_cast<unsigned char>(data[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A real small PNG whose header (CRC fixed up) claims 50,000 x 50,000 pixels.
std::string pixelBomb() {
  std::string png = encoded(picture(32, 32, 0), "PNG");
  const std::size_t ihdr = png.find("IHDR");
  qToBigEndian<quint32>(50000, png.data() + ihdr + 4);
  qToBigEndian<quint32>(50000, png.data() + ihdr + 8);
  qToBigEndian<quint32>(crc32Of(png.data() + ihdr, 17), png.data() + ihdr + 17);
  return png;
}

}  // namespace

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
  tree.write("partner.png", encoded(picture(200, 150, 3), "PNG"));
  swapped = {tree.path("swapped.mp3"), tree.path("swapped.png")};
  restoreSwapped();
}

void HostileFolder::restoreSwapped() const {
  for (const std::string& path : swapped) {
    ::unlink(path.c_str());
    const std::string twin = tree.path(std::filesystem::path(path).extension() == ".mp3" ? "partner.mp3" : "partner.png");
    std::filesystem::copy_file(twin, path);
  }
}

void HostileFolder::swapInFifos() const {
  for (const std::string& path : swapped) {
    ::unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  }
}
