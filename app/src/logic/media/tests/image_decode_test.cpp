/*
 * Checks how image bytes are recognised, limited, decoded and turned upright. Most tests encode a
 * generated picture, hand the bytes to decodeAny and compare the size and flags of what comes
 * back. Others patch header fields so that a tiny file claims a huge picture, which must be
 * refused from the header alone. Decoded images hold room in the process-wide DecodeBudget, which
 * the tests share, so each must give back what it took before the next one measures it.
 */
#include "app/src/logic/media/image_decode.h"

#include "app/src/logic/media/exif_util.h"
#include "app/src/logic/media/image_fingerprint.h"
#include "app/src/logic/media/tests/image_test_pictures.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtEndian>

namespace {

TEST(DetectImageFormatTest, ByLeadingBytes) {
  // Signatures that are one byte short must not match, so several rows pair a complete prefix with
  // a cut one. Explicit lengths keep the zero bytes inside the RIFF literals.
  const std::pair<QByteArray, const char*> cases[] = {
      {QByteArray("\xFF\xD8\xFF\xE0", 4), "jpeg"},
      {QByteArray("\xFF\xD8", 2), "unknown"},
      {QByteArray("\x89PNG\r\n\x1A\n", 8), "png"},
      {QByteArray("\x89PNG\r\n\x1A", 7), "unknown"},
      {QByteArray("GIF89a"), "gif"},
      {QByteArray("RIFF\0\0\0\0WEBP", 12), "webp"},
      {QByteArray("RIFF\0\0\0\0WAVE", 12), "unknown"},
      {QByteArray("RIFF\0\0\0\0WEB", 11), "unknown"},
      {QByteArray("BM"), "bmp"},
      {QByteArray(), "unknown"},
  };
  for (const auto& [bytes, format] : cases) EXPECT_EQ(detectImageFormat(bytes), format) << bytes.toHex().constData();
}

TEST(DecodeAnyTest, ReducedJpegIsAnExactPowerOfTwoOfTheCroppedSize) {
  struct Case {
    int width, height;
    QSize decoded;
  };
  // In every row the expected scale is the smallest of 1/8, 1/4, 1/2 and 1 that keeps the shorter
  // side at 256 or more. For 2101 x 1703, 1/8 would leave 212 rows, so 1/4 is used; for 500 x 500
  // even 1/2 would leave only 250.
  const Case cases[] = {
      {2048, 2048, {256, 256}},  // 1/8
      {2101, 1703, {525, 425}},  // 1/4 of 2100 x 1700: the last column and three rows are cropped
      {1000, 600, {500, 300}},   // 1/2
      {500, 500, {500, 500}},    // too small to reduce
  };
  for (const Case& c : cases) {
    const auto image = decodeAny(encodeImage(smoothPicture(c.width, c.height), "jpg"), DecodeScale::reduced);
    ASSERT_TRUE(image) << c.width;
    // The reported width and height stay those of the stored picture; only the pixels shrink.
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->pixels.size(), c.decoded) << c.width << "x" << c.height;
  }
}

TEST(DecodeAnyTest, FullDecodeKeepsEveryPixelAndOtherFormatsAreNeverReduced) {
  const QImage scene = smoothPicture(2048, 1024);
  EXPECT_EQ(decodeAny(encodeImage(scene, "jpg"), DecodeScale::full)->pixels.size(), QSize(2048, 1024));
  EXPECT_EQ(decodeAny(encodeImage(scene, "png"), DecodeScale::reduced)->pixels.size(), QSize(2048, 1024));
}

TEST(DecodeAnyTest, ContentDecidesNotTheName) {
  // The same bytes whatever the file was called; a PNG is found by signature.
  const auto image = decodeAny(encodeImage(smoothPicture(40, 30), "png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels.size(), QSize(40, 30));
  EXPECT_FALSE(image->palette);
}

QByteArray truncated(const QByteArray& bytes, double keep) { return bytes.left(qsizetype(bytes.size() * keep)); }

TEST(DecodeAnyTest, BadBytesGiveNothingOrAnImageButNeverCrash) {
  const QByteArray png = encodeImage(smoothPicture(300, 200), "png");
  const QByteArray jpeg = encodeImage(smoothPicture(300, 200), "jpg");
  QByteArray corrupt = png;
  // The signature and the IHDR chunk end at byte 33, so starting at 40 leaves the header readable
  // and puts the damage in what follows, where a decoder is already at work.
  for (qsizetype i = 40; i < corrupt.size(); i += 7) corrupt[i] = char(corrupt[i] ^ 0x5A);
  const QByteArray inputs[] = {QByteArray(),          QByteArray("not an image at all"), truncated(png, 0.5),
                               truncated(png, 0.02),  truncated(jpeg, 0.5),              truncated(jpeg, 0.01),
                               corrupt,               QByteArray(100000, '\0'),          QByteArray("GIF89a"),
                               QByteArray("BM\xff\xff\xff\xff", 6)};
  for (const QByteArray& bytes : inputs) {
    const auto fp = fingerprintImage(bytes);
    // Damaged input may still yield a picture, so no result is demanded. If there is one, it must
    // keep the minimum side of eight pixels.
    if (fp) EXPECT_GE(fp->width, 8);
  }
  EXPECT_FALSE(decodeAny(QByteArray()));
  EXPECT_FALSE(decodeAny(QByteArray("not an image at all")));
  EXPECT_FALSE(decodeAny(truncated(png, 0.02)));
}

// A real PNG whose header claims side x side pixels (50,000 unless told), CRC intact.
QByteArray pngBomb(quint32 side = 50000) {
  QByteArray png = encodeImage(smoothPicture(16, 16), "png");
  // The offsets count from the chunk's type field: four bytes of type, then width at 4 and height
  // at 8, both big-endian.
  const int ihdr = png.indexOf("IHDR");
  qToBigEndian<quint32>(side, png.data() + ihdr + 4);
  qToBigEndian<quint32>(side, png.data() + ihdr + 8);
  // The CRC covers the type and the 13 data bytes, 17 in all, and follows them directly. Without a
  // fresh one a decoder could refuse the file for its checksum, and the size limit would go
  // untested.
  qToBigEndian<quint32>(crc32Of(png.constData() + ihdr, 17), png.data() + ihdr + 17);
  return png;
}

// A real JPEG whose frame header claims 60,000 x 60,000 pixels.
QByteArray jpegBomb() {
  QByteArray jpeg = encodeImage(smoothPicture(16, 16), "jpg");
  // In a baseline frame header the marker, the length and the precision byte take 2 + 2 + 1 bytes,
  // so the height is at 5 and the width at 7.
  const int sof = jpeg.indexOf("\xFF\xC0");
  qToBigEndian<quint16>(60000, jpeg.data() + sof + 5);
  qToBigEndian<quint16>(60000, jpeg.data() + sof + 7);
  return jpeg;
}

TEST(DecodeAnyTest, DecompressionBombsAreRefusedAtOnce) {
  // The 16 indices keep makeGif from filling a frame of 50000 x 50000 pixels itself; the file
  // stays tiny while its header claims them all.
  for (const QByteArray& bomb : {pngBomb(), jpegBomb(), makeGif(50000, 50000, 1, std::vector<std::uint8_t>(16))}) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(decodeAny(bomb, DecodeScale::full));
    EXPECT_FALSE(decodeAny(bomb, DecodeScale::reduced));
    EXPECT_TRUE(exceedsPixelBudget(bomb));
    // The time limit catches a decoder that works through the claimed pixels before it refuses
    // them.
    EXPECT_LT(timer.elapsed(), 2000);
  }
}

TEST(DecodeAnyTest, PixelBudgetIsTwoHundredMegapixelsFromTheHeader) {
  // The encoded picture is really 16 x 16, so only the patched header can decide. Bytes with no
  // readable header do not count as exceeding the budget.
  EXPECT_TRUE(exceedsPixelBudget(pngBomb(14143)));   // 200.02 MP
  EXPECT_FALSE(exceedsPixelBudget(pngBomb(14142)));  // 199.99 MP
  EXPECT_FALSE(exceedsPixelBudget(encodeImage(smoothPicture(64, 64), "png")));
  EXPECT_FALSE(exceedsPixelBudget(QByteArray("not an image")));
}

// The process-wide budget holds what each decode's pixels take while its
// image lives; a GIF takes its whole logical screen, however small its frame.
TEST(DecodeAnyTest, ADecodeHoldsItsPixelsInTheProcessBudgetWhileItLives) {
  DecodeBudget& budget = DecodeBudget::process();
  // The expected amounts below are absolute, so no other lease may be alive in the process at this
  // point.
  ASSERT_EQ(budget.held(), 0);
  QByteArray gif = makeGif(64, 48, 1);
  // The logical screen size follows the six-byte signature as two little-endian 16-bit numbers.
  // The frame's own descriptor keeps 64 x 48.
  qToLittleEndian<quint16>(2000, gif.data() + 6);
  qToLittleEndian<quint16>(1500, gif.data() + 8);
  // The amounts are decoded pixels times four bytes. The JPEG is charged at its reduced size: 4096
  // x 2048 at 1/8 is 512 x 256, or 524,288 bytes.
  const struct {
    const char* name;
    QByteArray bytes;
    DecodeScale scale;
    std::int64_t held;
  } cases[] = {
      {"PNG", encodeImage(smoothPicture(300, 200), "png"), DecodeScale::full, 300 * 200 * 4},
      {"JPEG at 1/8", encodeImage(smoothPicture(4096, 2048), "jpg"), DecodeScale::reduced, 512 * 256 * 4},
      {"small frame on a large GIF screen", gif, DecodeScale::full, 2000 * 1500 * 4},
  };
  for (const auto& c : cases) {
    std::optional<DecodedImage> image = decodeAny(c.bytes, c.scale);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(budget.held(), c.held) << c.name;
    image.reset();
    EXPECT_EQ(budget.held(), 0) << c.name;
  }
}

TEST(DecodeAnyTest, AWaitForTheBudgetEndsWithTheCancel) {
  // With the whole capacity taken, a decode could only wait. The token is cancelled before the
  // call, so decodeAny has to come back with nothing instead of blocking the test.
  std::optional<DecodeBudget::Lease> everything =
      DecodeBudget::process().acquire(DecodeBudget::process().capacity(), CancelToken());
  ASSERT_TRUE(everything);
  CancelToken cancel;
  cancel.cancel();
  EXPECT_FALSE(decodeAny(encodeImage(smoothPicture(64, 64), "png"), DecodeScale::full, cancel));
  // The room must be given back first: the next decode has a token that nobody cancels and would
  // otherwise wait forever.
  everything.reset();
  EXPECT_TRUE(decodeAny(encodeImage(smoothPicture(64, 64), "png"), DecodeScale::full, CancelToken()));
}

// Only JPEG, PNG, GIF, WebP and BMP reach a decoder, whatever else is
// installed; a file of another format is nothing, not a picture.
TEST(DecodeAnyTest, OnlyTheAcceptedFormatsAreDecoded) {
  const QImage picture = smoothPicture(96, 64);
  for (const char* accepted : {"png", "jpg", "bmp", "webp"}) {
    EXPECT_TRUE(decodeAny(encodeImage(picture, accepted))) << accepted;
  }
  EXPECT_TRUE(decodeAny(makeGif(64, 48, 1)));
  const QByteArray tiff = encodeImage(picture, "tiff");
  ASSERT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM"));
  const QByteArray svg(
      "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"64\">"
      "<rect width=\"96\" height=\"64\" fill=\"red\"/></svg>");
  // The PPM is complete, 96 x 64 x 3 = 18,432 bytes of pixels after its header, so its refusal is
  // due to the format and not to damage.
  const QByteArray ppm = "P6\n96 64\n255\n" + QByteArray(96 * 64 * 3, '\x40');
  for (const QByteArray& other : {tiff, svg, ppm}) {
    EXPECT_FALSE(decodeAny(other)) << other.left(8).toHex().constData();
    EXPECT_FALSE(fingerprintImage(other));
  }
}

TEST(DecodeAnyTest, AnimatedGifGivesItsFirstFrameOnly) {
  QElapsedTimer timer;
  timer.start();
  const auto image = decodeAny(makeGif(64, 48, 1000));
  ASSERT_TRUE(image);
  // Decoding all 1000 frames would show up here as lost time.
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_TRUE(image->palette);
  EXPECT_EQ(image->pixels.size(), QSize(64, 48));
  EXPECT_EQ(qGray(image->pixels.pixel(10, 10)), 0);  // frame 0 is black, frame 1 white
}

TEST(ApplyExifOrientationTest, EachOrientationMovesACornerWhereExpected) {
  // Stored 3x2, marked pixel at stored (0,0); where it lands when viewed.
  QImage stored(3, 2, QImage::Format_RGB32);
  stored.fill(Qt::black);
  stored.setPixel(0, 0, qRgb(255, 255, 255));
  // Orientations 5 to 8 swap the sides, so 3 x 2 becomes 2 x 3. For 6, a quarter turn clockwise
  // takes the top left corner to the top right, (1,0). The values 0 and 9 are outside the range
  // and leave the picture alone.
  const struct {
    int orientation;
    QSize size;
    QPoint marked;
  } cases[] = {{1, {3, 2}, {0, 0}}, {2, {3, 2}, {2, 0}}, {3, {3, 2}, {2, 1}}, {4, {3, 2}, {0, 1}},
               {5, {2, 3}, {0, 0}}, {6, {2, 3}, {1, 0}}, {7, {2, 3}, {1, 2}}, {8, {2, 3}, {0, 2}},
               {0, {3, 2}, {0, 0}}, {9, {3, 2}, {0, 0}}};
  for (const auto& c : cases) {
    const QImage viewed = applyExifOrientation(stored, c.orientation);
    ASSERT_EQ(viewed.size(), c.size) << c.orientation;
    EXPECT_EQ(viewed.pixel(c.marked), qRgb(255, 255, 255)) << c.orientation;
  }
}

}  // namespace
