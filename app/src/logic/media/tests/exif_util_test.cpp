/*
 * Writes EXIF tags into small pictures made in memory and checks what extractExif, exifOrientation
 * and parseExifDateTime read back. The tests go through real encoded files: encodeImage makes the
 * bytes, withExif adds the tags, and the function under test parses the result. Damaged blocks are
 * patched in by hand, byte by byte, because a metadata library would not write them. Missing or
 * unusable data must come back as no value, or as orientation 1, and never as an error.
 */
#include "app/src/logic/media/exif_util.h"

#include "app/src/logic/media/tests/image_test_pictures.h"

#include <gtest/gtest.h>

namespace {

using Tags = std::vector<std::pair<const char*, QString>>;

QByteArray smallJpeg() { return encodeImage(smoothPicture(64, 48), "jpg"); }

// One row of the summary table. A nullopt here is an expectation too: that field must be absent
// from the result.
struct SummaryCase {
  const char* name;
  Tags tags;
  std::optional<QString> camera;
  std::optional<QDateTime> taken;
  std::optional<int> iso;
};

QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

TEST(ExtractExifTest, SummarisesCameraDateAndIso) {
  const SummaryCase cases[] = {
      {"camera in IFD0, maker named once",
       {{"Exif.Image.Make", "Canon"}, {"Exif.Image.Model", "Canon EOS 5D"}},
       "Canon EOS 5D", std::nullopt, std::nullopt},
      {"maker's first word starts the model",
       {{"Exif.Image.Make", "NIKON CORPORATION"}, {"Exif.Image.Model", "NIKON D70"}},
       "NIKON D70", std::nullopt, std::nullopt},
      {"model that only begins like the maker",
       {{"Exif.Image.Make", "Sony"}, {"Exif.Image.Model", "Sonyx 1"}},
       "Sony Sonyx 1", std::nullopt, std::nullopt},
      {"equal make and model once", {{"Exif.Image.Make", "Pixel"}, {"Exif.Image.Model", "Pixel"}}, "Pixel",
       std::nullopt, std::nullopt},
      {"model only, padded", {{"Exif.Image.Model", "  X100V  "}}, "X100V", std::nullopt, std::nullopt},
      {"original time wins",
       {{"Exif.Image.DateTime", "2022:01:02 03:04:05"}, {"Exif.Photo.DateTimeOriginal", "2021:07:04 18:30:05"}},
       std::nullopt, at(2021, 7, 4, 18, 30, 5), std::nullopt},
      {"DateTime alone", {{"Exif.Image.DateTime", "2022:01:02 03:04:05"}}, std::nullopt, at(2022, 1, 2, 3, 4, 5),
       std::nullopt},
      {"unreadable date", {{"Exif.Photo.DateTimeOriginal", "0000:00:00 00:00:00"}, {"Exif.Image.Make", "Nikon"}},
       "Nikon", std::nullopt, std::nullopt},
      {"ISO", {{"Exif.Photo.ISOSpeedRatings", "100"}}, std::nullopt, std::nullopt, 100},
      {"ISO in IFD0", {{"Exif.Image.ISOSpeedRatings", "400"}}, std::nullopt, std::nullopt, 400},
      {"ISOSpeed when no ratings", {{"Exif.Photo.ISOSpeed", "3200"}}, std::nullopt, std::nullopt, 3200},
      {"several ISO values", {{"Exif.Photo.ISOSpeedRatings", "100 200"}, {"Exif.Image.Make", "Sony"}}, "Sony",
       std::nullopt, std::nullopt},
      {"all three",
       {{"Exif.Image.Make", "FUJIFILM"},
        {"Exif.Image.Model", "X-T4"},
        {"Exif.Photo.DateTimeOriginal", "2020:12:31 23:59:59"},
        {"Exif.Photo.ISOSpeedRatings", "160"}},
       "FUJIFILM X-T4", at(2020, 12, 31, 23, 59, 59), 160},
  };
  for (const SummaryCase& c : cases) {
    // Each row must leave at least one readable item, because the loop asserts a result. That is
    // why the rows with an unreadable date or several ISO values also carry a maker.
    const auto info = extractExif(withExif(smallJpeg(), c.tags));
    ASSERT_TRUE(info) << c.name;
    EXPECT_EQ(info->camera, c.camera) << c.name;
    EXPECT_EQ(info->taken, c.taken) << c.name;
    EXPECT_EQ(info->iso, c.iso) << c.name;
  }
}

// Covers a file without EXIF, EXIF that holds only an unrelated tag, a maker of blanks alone, no
// bytes at all, and a bare signature with no picture behind it.
TEST(ExtractExifTest, NothingWithoutTheThreeItems) {
  EXPECT_FALSE(extractExif(smallJpeg()));
  EXPECT_FALSE(extractExif(withExif(smallJpeg(), {{"Exif.GPSInfo.GPSLatitudeRef", "N"}})));
  EXPECT_FALSE(extractExif(withExif(smallJpeg(), {{"Exif.Image.Make", "   "}})));
  EXPECT_FALSE(extractExif(QByteArray()));
  EXPECT_FALSE(extractExif(QByteArray("GIF89a")));
}

TEST(ExtractExifTest, ReadsJpegPngAndWebpAlike) {
  const Tags tags = {{"Exif.Image.Make", "Canon"}, {"Exif.Image.Orientation", "8"}};
  for (const char* format : {"jpg", "png", "webp"}) {
    const QByteArray bytes = withExif(encodeImage(smoothPicture(64, 48), format), tags);
    const auto info = extractExif(bytes);
    ASSERT_TRUE(info) << format;
    EXPECT_EQ(info->camera, "Canon") << format;
    EXPECT_EQ(exifOrientation(bytes), 8) << format;
  }
}

// A JPEG whose EXIF block points its first directory far outside the file.
QByteArray jpegWithBrokenExif() {
  const QByteArray jpeg = smallJpeg();
  // The lengths are passed explicitly because these literals contain zero bytes, at which the
  // plain constructor would stop.
  QByteArray tiff("II*\0", 4);
  tiff.append("\xF0\xFF\xFF\x7F", 4);  // IFD0 offset 0x7FFFFFF0
  tiff.append(QByteArray(32, '\x41'));
  QByteArray app1("Exif\0\0", 6);
  app1.append(tiff);
  QByteArray segment("\xFF\xE1", 2);
  // A JPEG segment length is big-endian and counts its own two bytes but not the marker. Here app1
  // is 6 + 4 + 4 + 32 = 46 bytes, so the field holds 48, written as 0x00 0x30.
  segment.append(char((app1.size() + 2) >> 8));
  segment.append(char((app1.size() + 2) & 0xff));
  segment.append(app1);
  // The segment goes right behind the two-byte start marker, so the rest of the JPEG stays intact
  // and only the EXIF block is bad.
  return jpeg.left(2) + segment + jpeg.mid(2);
}

TEST(ExtractExifTest, MalformedExifIsIgnored) {
  const QByteArray broken = jpegWithBrokenExif();
  EXPECT_FALSE(extractExif(broken));
  EXPECT_EQ(exifOrientation(broken), 1);
  // An IFD entry whose value offset lies outside the block.
  QByteArray tagged = withExif(smallJpeg(), {{"Exif.Image.Make", "Canon Canon Canon Canon"}});
  const int at = tagged.indexOf("Canon Canon");
  ASSERT_GT(at, 0);
  // Searches backwards from the text for the directory entry: tag 0x010F, type 2, both
  // little-endian. In a big-endian block the pattern does not occur and the bytes stay as they
  // are.
  const int entry = tagged.lastIndexOf(QByteArray("\x0f\x01\x02\x00", 4), at);
  if (entry > 0) {
    // An entry is 12 bytes: tag, type, a four-byte count, then a four-byte value offset at 8 to
    // 11. Setting its lowest and highest byte moves the offset to 0x7F000000 or beyond.
    tagged[entry + 8] = '\xF0';
    tagged[entry + 11] = '\x7F';
  }
  const auto info = extractExif(tagged);
  // Dropping the tag and still finding some text are both accepted; only a camera that is present
  // but empty fails.
  if (info && info->camera) EXPECT_FALSE(info->camera->isEmpty());
}

// Valid orientations run from 1 to 8, so 9 is treated like a missing tag, while 6 shows that a
// valid value does get through.
TEST(ExifOrientationTest, OutOfRangeOrMissingIsUpright) {
  EXPECT_EQ(exifOrientation(smallJpeg()), 1);
  EXPECT_EQ(exifOrientation(withExif(smallJpeg(), {{"Exif.Image.Orientation", "9"}})), 1);
  EXPECT_EQ(exifOrientation(withExif(smallJpeg(), {{"Exif.Image.Orientation", "6"}})), 6);
}

TEST(ParseExifDateTimeTest, Forms) {
  // The seconds may be left out, but not the time as a whole, and a date that fits the pattern
  // must also exist: 30 February is refused.
  const std::pair<const char*, std::optional<QDateTime>> cases[] = {
      {"2021:07:04 18:30:05", at(2021, 7, 4, 18, 30, 5)},
      {"2021:07:04T18:30:05", at(2021, 7, 4, 18, 30, 5)},
      {"2021:07:04 18:30", QDateTime(QDate(2021, 7, 4), QTime(18, 30))},
      {"2021:02:30 10:00:00", std::nullopt},
      {"    :  :     :  :  ", std::nullopt},
      {"yesterday", std::nullopt},
      {"2021:07:04", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseExifDateTime(text), expected) << text;
}

}  // namespace
