/*
 * Checks the numbers behind the rocking icon: the tilt angles, the icon size that fits the frame,
 * and the bytes of bitmap and icon file. Expected values are written out here, and fields are read
 * back at fixed little-endian offsets. dibFromImage yields a 40-byte header, bottom-up pixel rows
 * and a mask; encodeIconDib puts 22 bytes of icon header before such a bitmap, so the file test
 * feeds it the converter's output.
 */
#include <QColor>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/src/app/taskbar_icon_animation.h"

namespace {

// Reads at any offset, aligned or not, as the icon header needs with its 32-bit fields at 14 and
// 18. Nothing checks the range, so tests assert the array's size first.
quint32 u32(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); }
quint16 u16(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); }
// Plain char may be signed, in which case 255 would read as -1 without the cast.
int byteAt(const QByteArray& bytes, int offset) { return static_cast<unsigned char>(bytes[offset]); }

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

TEST(TaskbarTiltTest, AnglesSwingTwelveDegreesEachWay) {
  // The values follow 12 * sin(30 * i) degrees: frame 1 gives 12 * 0.5 = 6 and frame 2 gives 12 *
  // 0.8660 = 10.3923.
  const double expected[12] = {0, 6, 10.3923, 12, 10.3923, 6, 0, -6, -10.3923, -12, -10.3923, -6};
  const auto& angles = taskbarTiltAngles();
  ASSERT_EQ(angles.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(degrees(angles[i]), expected[i], 1e-3) << "frame " << i;
  EXPECT_DOUBLE_EQ(angles[3], 0.20943951023931953);
}

TEST(TaskbarTiltTest, IconSizeFitsTheFrameAtFullTilt) {
  EXPECT_NEAR(tiltIconSize(), 80.9403, 1e-4);
  EXPECT_EQ(static_cast<int>(std::floor(tiltIconSize())), 80);
  // The turned square's bounding box is exactly the frame.
  const double tilt = taskbarTiltAngles()[3];
  // A square of side s turned by t needs a box of s * (cos t + sin t). At 12 degrees the factor is
  // 1.18606, and 96 / 1.18606 = 80.9403.
  EXPECT_NEAR(tiltIconSize() * (std::cos(tilt) + std::sin(tilt)), 96.0, 1e-9);
}

// 3 x 2 pixels, every one different, so swapped rows or channels show.
QImage smallFixture() {
  QImage image(3, 2, QImage::Format_RGBA8888);
  int n = 0;
  for (int y = 0; y < 2; ++y) {
    // n counts pixels in reading order, so pixel (1, 1) has n = 4 and the colour 14, 104, 204.
    for (int x = 0; x < 3; ++x, ++n) image.setPixelColor(x, y, QColor(10 + n, 100 + n, 200 + n, 255));
  }
  return image;
}

TEST(DibFromImageTest, HeaderRowsBottomUpAndBlueGreenRedAlpha) {
  const QByteArray dib = dibFromImage(smallFixture());
  // Three pixels of 4 bytes make 12; three mask bits are padded to one 32-bit word, 4 bytes. The
  // total is 40 + 24 + 8 = 72.
  const int stride = 12, maskStride = 4;
  ASSERT_EQ(dib.size(), 40 + stride * 2 + maskStride * 2);

  struct Field { int offset; int size; quint32 value; const char* name; };
  // biHeight counts pixel and mask rows together, 2 + 2 = 4, while biSizeImage covers the pixels
  // alone, 2 * 12 = 24.
  const Field header[] = {
      {0, 4, 40, "biSize"},       {4, 4, 3, "biWidth"},       {8, 4, 4, "biHeight (image + mask)"},
      {12, 2, 1, "biPlanes"},     {14, 2, 32, "biBitCount"},  {16, 4, 0, "biCompression"},
      {20, 4, 24, "biSizeImage"}, {24, 4, 0, "x resolution"}, {28, 4, 0, "y resolution"},
      {32, 4, 0, "colours used"}, {36, 4, 0, "important colours"},
  };
  for (const Field& f : header) {
    EXPECT_EQ(f.size == 2 ? u16(dib, f.offset) : u32(dib, f.offset), f.value) << f.name;
  }

  // Output row 0 is the source's bottom row (pixels 3, 4, 5).
  for (int r = 0; r < 2; ++r) {
    for (int x = 0; x < 3; ++x) {
      // For row 0 and pixel 0 this is (1 - 0) * 3 + 0 = 3, so the first blue byte is 203.
      const int n = (1 - r) * 3 + x;
      const int at = 40 + r * stride + 4 * x;
      EXPECT_EQ(byteAt(dib, at + 0), 200 + n) << "blue of row " << r << " pixel " << x;
      EXPECT_EQ(byteAt(dib, at + 1), 100 + n) << "green";
      EXPECT_EQ(byteAt(dib, at + 2), 10 + n) << "red";
      EXPECT_EQ(byteAt(dib, at + 3), 255) << "alpha";
    }
  }
  for (int i = 40 + stride * 2; i < dib.size(); ++i) EXPECT_EQ(dib[i], 0) << "mask byte " << i;
}

TEST(DibFromImageTest, PremultipliedInputComesOutStraight) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  // Premultiplied storage keeps about half of each colour at alpha 128, so 200 is held as roughly
  // 100. Dividing back loses a little to rounding, hence the tolerance of 2; alpha itself is
  // exact.
  image.fill(QColor(200, 100, 50, 128));
  const QByteArray dib = dibFromImage(image);
  EXPECT_NEAR(byteAt(dib, 40), 50, 2);
  EXPECT_NEAR(byteAt(dib, 41), 100, 2);
  EXPECT_NEAR(byteAt(dib, 42), 200, 2);
  EXPECT_EQ(byteAt(dib, 43), 128);
}

TEST(DibFromImageTest, MaskRowsArePaddedToWholeWords) {
  struct Case { int width; int maskStride; };
  // One bit per pixel, rounded up to 32: width 33 needs two words, 8 bytes, and width 96 exactly
  // three, 12 bytes.
  for (const Case& c : {Case{1, 4}, Case{32, 4}, Case{33, 8}, Case{96, 12}}) {
    QImage image(c.width, 5, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    const QByteArray dib = dibFromImage(image);
    EXPECT_EQ(dib.size(), 40 + c.width * 4 * 5 + c.maskStride * 5) << "width " << c.width;
    EXPECT_EQ(u32(dib, 20), static_cast<quint32>(c.width * 4 * 5)) << "width " << c.width;
  }
}

TEST(DibFromImageTest, ImageWithoutPixelsThrows) { EXPECT_THROW(dibFromImage(QImage()), std::runtime_error); }

TEST(EncodeIconDibTest, FrameFileIs38078BytesWithItsIconHeader) {
  QImage frame(96, 96, QImage::Format_RGBA8888);
  frame.fill(QColor(1, 2, 3, 4));
  const QByteArray dib = dibFromImage(frame);
  const QByteArray file = encodeIconDib(dib);
  ASSERT_EQ(file.size(), 38078);  // 22 + 40 + 96 * 96 * 4 + 12 * 96

  EXPECT_EQ(u16(file, 0), 0) << "reserved";
  EXPECT_EQ(u16(file, 2), 1) << "type";
  EXPECT_EQ(u16(file, 4), 1) << "image count";
  EXPECT_EQ(byteAt(file, 6), 96) << "width";
  EXPECT_EQ(byteAt(file, 7), 96) << "height";
  EXPECT_EQ(byteAt(file, 8), 0) << "colour count";
  EXPECT_EQ(byteAt(file, 9), 0) << "reserved";
  EXPECT_EQ(u16(file, 10), 1) << "planes";
  EXPECT_EQ(u16(file, 12), 32) << "bits per pixel";
  // The size field leaves out the 22 bytes of icon header that come before the bitmap.
  EXPECT_EQ(u32(file, 14), 38078u - 22u) << "bitmap size";
  EXPECT_EQ(u32(file, 18), 22u) << "bitmap offset";
  EXPECT_EQ(file.mid(22), dib);
}

TEST(EncodeIconDibTest, TruncatedBitmapThrows) {
  // One byte short of the 40-byte bitmap header.
  EXPECT_THROW(encodeIconDib(QByteArray(39, '\0')), std::runtime_error);
}

}  // namespace
