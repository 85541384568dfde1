/*
 * Checks the layout tests that refuse media files before decoding: boxes nested too deep, too many
 * chunks or scans, too much metadata. Small builders assemble MP4, RIFF, JPEG, PNG and WebP files
 * byte by byte, and the tests place them at a limit and just past it. For accepted images they
 * also check where the image ends, using a known trailer behind the end marker.
 */
#include "app/src/logic/media/container_checks.h"

#include "testing/byte_order.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The size field is big-endian and counts its own 8-byte header, so the body "M4A " gives a box of
// size 12.
std::string mp4Box(const char* type, const std::string& body) { return be32(static_cast<quint32>(8 + body.size())) + type + body; }

// `depth` moov boxes, each inside the one before.
std::string nestedMoov(int depth) {
  // Built from the inside out: the innermost box is empty and takes 8 bytes, and each turn wraps
  // what exists in 8 more. A depth of 5000 therefore costs just 40,000 bytes.
  std::string inner;
  for (int i = 0; i < depth; ++i) inner = mp4Box("moov", inner);
  return mp4Box("ftyp", "M4A ") + inner;
}

// The typical tag path of an .m4a: moov/udta/meta/ilst/(c)nam/data.
std::string taggedM4a() {
  const std::string data = mp4Box("data", std::string(8, '\0') + "Title");
  const std::string ilst = mp4Box("ilst", mp4Box("\xA9nam", data));
  // In meta, four bytes of version and flags come before the child boxes; a walker that does not
  // skip them misreads the first child's size.
  const std::string meta = mp4Box("meta", std::string(4, '\0') + mp4Box("hdlr", std::string(25, '\0')) + ilst);
  return mp4Box("ftyp", "M4A ") + mp4Box("moov", mp4Box("mvhd", std::string(100, '\0')) + mp4Box("udta", meta)) +
         mp4Box("mdat", std::string(1000, '\x55'));
}

// The file holds `emptyChunks` chunks plus one data chunk, so kMaxRiffChunks - 1 empty ones land
// exactly on the limit. The outer size counts the form name but not the first 8 bytes.
std::string riff(const char* magic, const char* form, int emptyChunks, bool bigEndian) {
  std::string body = form;
  for (int i = 0; i < emptyChunks; ++i) body += std::string("zzzz") + std::string(4, '\0');
  // The size field says 3 although 4 bytes follow, since padding is not counted.
  body += std::string("data") + (bigEndian ? be32(3) : le32(3)) + "abc" + '\0';  // odd: padded
  return magic + (bigEndian ? be32(static_cast<quint32>(body.size())) : le32(static_cast<quint32>(body.size()))) + body;
}

bool audioRefused(const std::string& bytes, const char* extension) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  return audioLayoutRefused(readFromBytes(data), data.size(), QString::fromLatin1(extension));
}

// Both the content and the extension can mark a file as MP4. The .mp3 case is known by its ftyp
// box; the .mp4 case has those first 12 bytes cut off and is known by its name. Malformed or
// truncated input is let through here, as the check refuses excess, not damage.
TEST(AudioLayoutTest, RefusesDeepBoxesAndManyChunksOnly) {
  const struct {
    const char* name;
    std::string bytes;
    const char* extension;
    bool refused;
  } cases[] = {
      {"tagged m4a", taggedM4a(), ".m4a", false},
      {"boxes at the depth limit", nestedMoov(kMaxMp4BoxDepth), ".m4a", false},
      {"one box deeper", nestedMoov(kMaxMp4BoxDepth + 1), ".m4a", true},
      {"deep boxes named .mp3 but starting with ftyp", nestedMoov(5000), ".mp3", true},
      {"deep boxes, no ftyp, named .mp4", nestedMoov(5000).substr(12), ".mp4", true},
      {"box size below its header", nestedMoov(3) + be32(4) + "moov", ".m4a", false},
      {"WAV at the chunk limit", riff("RIFF", "WAVE", kMaxRiffChunks - 1, false), ".wav", false},
      {"WAV past it", riff("RIFF", "WAVE", kMaxRiffChunks, false), ".wav", true},
      {"AIFF past it", riff("FORM", "AIFF", kMaxRiffChunks, true), ".aiff", true},
      {"truncated RIFF", "RIFF", ".wav", false},
      {"not a container", std::string(64, 'x'), ".mp3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(audioRefused(c.bytes, c.extension), c.refused) << c.name;
}

// The length field counts its own two bytes but not the marker: a body of 16 bytes is written as
// 18. Being 16 bits wide, it limits a body to 65,533 bytes.
std::string jpegSegment(unsigned char marker, const std::string& body) {
  return std::string("\xFF") + static_cast<char>(marker) + be16(static_cast<quint16>(2 + body.size())) + body;
}

// SOI, an APP1 of `app1` bytes, then `scans` scans whose entropy data holds a
// stuffed 0xFF, a restart marker and fill bytes, then EOI and a trailer.
std::string jpeg(int scans, std::size_t app1 = 16) {
  std::string out = "\xFF\xD8";
  out += jpegSegment(0xE1, std::string(app1, 'e'));
  out += jpegSegment(0xC2, std::string(9, '\0'));
  // The literal is split so that the letters c and d are not read as further hex digits, and the
  // length 10 is given because a zero byte inside would otherwise end the string.
  const std::string entropy("ab\xFF\x00" "c\xFF\xD0" "d\xFF\xFF", 10);
  for (int i = 0; i < scans; ++i) out += jpegSegment(0xDA, std::string(8, '\0')) + entropy;
  return out + "\xFF\xD9" + "trailer";
}

// The length counts the body alone. The checksum is written as zero, so the layout check must
// accept a chunk without a matching one.
std::string pngChunk(const char* type, const std::string& body) { return be32(static_cast<quint32>(body.size())) + type + body + be32(0); }

std::string png(std::size_t text) {
  return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", std::string(13, '\0')) + pngChunk("tEXt", std::string(text, 't')) +
         pngChunk("IDAT", std::string(100, 'p')) + pngChunk("IEND", "") + "trailer";
}

std::string webp(std::size_t exif) {
  std::string chunks = "VP8X" + le32(10) + std::string(10, '\0') + "VP8 " + le32(5) + "abcde" + '\0';
  // An odd chunk gets a pad byte that its size leaves out: for 99 the field says 99 and 100 bytes
  // follow.
  chunks += "EXIF" + le32(static_cast<quint32>(exif)) + std::string(exif + (exif & 1), 'x');
  return "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WEBP" + chunks + "trailer";
}

TEST(ImageLayoutTest, RefusesManyScansAndHugeMetadataAndEndsAtTheEndMarker) {
  const std::size_t overBudget = static_cast<std::size_t>(kMaxImageMetadataBytes) + 1;
  const struct {
    const char* name;
    std::string bytes;
    bool refused;
    std::int64_t trailer;  // bytes past the extent
  } cases[] = {
      {"progressive JPEG", jpeg(10), false, 7},
      {"JPEG at the scan limit", jpeg(kMaxJpegScans), false, 7},
      {"one scan more", jpeg(kMaxJpegScans + 1), true, 0},
      {"JPEG with a 60 KB APP1", jpeg(1, 60000), false, 7},
      {"PNG", png(100), false, 7},
      {"PNG text past the budget", png(overBudget), true, 0},
      {"WebP", webp(99), false, 7},
      {"WebP EXIF past the budget", webp(overBudget), true, 0},
      {"JPEG cut in a scan", jpeg(3).substr(0, 60), false, 0},
      {"GIF", "GIF89a" + std::string(100, '\0'), false, 0},
  };
  for (const auto& c : cases) {
    const QByteArray data = QByteArray::fromStdString(c.bytes);
    const ImageLayout layout = checkImageLayout(readFromBytes(data), data.size());
    EXPECT_EQ(layout.refused, c.refused) << c.name;
    // A refused layout's extent is not compared, so the zeros in those rows mean nothing. The 7
    // elsewhere is the length of "trailer". The JPEG cut at 60 bytes ends in its second scan's
    // header, without an end marker, so its extent is the whole file, as for the GIF.
    if (!c.refused) {
      EXPECT_EQ(data.size() - layout.extent, c.trailer) << c.name;
    }
  }
}

TEST(ImageLayoutTest, JpegMetadataCountsEverySegment) {
  // Each APP segment holds at most 64 KB; many of them add up.
  std::string many = "\xFF\xD8";
  // No single segment comes near the budget, so a check that looked at segments one by one would
  // miss this file.
  const std::string segment = jpegSegment(0xE2, std::string(65000, 'i'));
  while (many.size() <= static_cast<std::size_t>(kMaxImageMetadataBytes)) many += segment;
  // Dropping the first two bytes removes the second start marker, which leaves one continuous
  // JPEG.
  const QByteArray data = QByteArray::fromStdString(many + jpeg(1).substr(2));
  EXPECT_TRUE(checkImageLayout(readFromBytes(data), data.size()).refused);
}

}  // namespace
