#include "app/src/logic/media/image_fingerprint.h"

#include "app/src/logic/media/exif_util.h"
#include "app/src/logic/media/tests/image_test_pictures.h"

#include <gtest/gtest.h>

#include <QTransform>

#include <cmath>
#include <numbers>
#include <random>

namespace {

double scaleOf(int k) { return k == 0 ? 1.0 / std::sqrt(32.0) : 0.25; }
double basis(int freq, int pos) { return std::cos(freq * (2.0 * pos + 1.0) * std::numbers::pi / 64.0); }

// The DCT straight from its definition, one coefficient at a time.
double directCoefficient(const Matrix32& m, int u, int v) {
  double sum = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) sum += m[32 * y + x] * basis(u, y) * basis(v, x);
  }
  return scaleOf(u) * scaleOf(v) * sum;
}

// The inverse DCT of the given coefficients: a picture with known structure.
Matrix32 pictureOfCoefficients(const Matrix32& c, double offset) {
  Matrix32 m{};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      double sum = 0;
      for (int u = 0; u < 8; ++u) {
        for (int v = 0; v < 8; ++v) sum += scaleOf(u) * scaleOf(v) * c[32 * u + v] * basis(u, y) * basis(v, x);
      }
      m[32 * y + x] = offset + sum;
    }
  }
  return m;
}

// Low-frequency coefficient k (u, v order, DC left out) gets amplitude
// step * (k - 31): exactly the coefficients after the median are above it.
Matrix32 rampCoefficients(double step) {
  Matrix32 c{};
  int k = 0;
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) {
      if (u == 0 && v == 0) continue;
      c[32 * u + v] = step * (k - 31);
      ++k;
    }
  }
  return c;
}

constexpr std::uint64_t kUpperHalfBits = ((std::uint64_t{1} << 63) - 1) & ~((std::uint64_t{1} << 32) - 1);

QImage greyImageOf(const Matrix32& m, int repeat) {
  QImage image(32 * repeat, 32 * repeat, QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.scanLine(y)[x] = uchar(std::clamp(std::lround(m[32 * (y / repeat) + x / repeat]), 0L, 255L));
    }
  }
  return image;
}

TEST(Dct2dTest, MatchesTheDefinition) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> level(0, 255);
  Matrix32 m{};
  for (double& v : m) v = level(random);
  const Matrix32 c = dct2d(m);
  for (int u = 0; u < 32; ++u) {
    for (int v = 0; v < 32; ++v) ASSERT_NEAR(c[32 * u + v], directCoefficient(m, u, v), 1e-8) << u << "," << v;
  }
}

TEST(Dct2dTest, ConstantPictureHasOnlyADcTerm) {
  Matrix32 m{};
  m.fill(10.0);
  const Matrix32 c = dct2d(m);
  EXPECT_NEAR(c[0], 320.0, 1e-9);  // 32 * 10 for the orthonormal transform
  for (std::size_t i = 1; i < c.size(); ++i) EXPECT_NEAR(c[i], 0.0, 1e-9);
}

TEST(ImageHashTest, BitsAreSetForCoefficientsAboveTheMedian) {
  EXPECT_EQ(hashOfThumbnail(pictureOfCoefficients(rampCoefficients(1.0), 128)), kUpperHalfBits);
  // Reversed ramp: the lower half of the bits but the median itself (bit 31).
  EXPECT_EQ(hashOfThumbnail(pictureOfCoefficients(rampCoefficients(-1.0), 128)), (std::uint64_t{1} << 31) - 1);
}

TEST(ImageHashTest, FingerprintOfAKnownStructureSurvivesEncodingAndBoxAveraging) {
  const Matrix32 picture = pictureOfCoefficients(rampCoefficients(2.0), 128);
  for (int repeat : {1, 8}) {  // 32x32 is copied; 256x256 averages 8x8 equal pixels per cell
    const auto fp = fingerprintImage(encodeImage(greyImageOf(picture, repeat), "png"));
    ASSERT_TRUE(fp) << repeat;
    EXPECT_EQ(fp->hash, kUpperHalfBits) << repeat;
    EXPECT_EQ(fp->width, 32 * repeat);
    EXPECT_EQ(fp->format, "png");
  }
}

TEST(ImageHashTest, SameSceneAsJpegAndPngIsCloseItsMirrorIsFar) {
  const QImage scene = smoothPicture(640, 480, 3);
  const auto png = fingerprintImage(encodeImage(scene, "png"));
  const auto jpeg = fingerprintImage(encodeImage(scene, "jpg", 85));
  const auto mirror = fingerprintImage(encodeImage(scene.mirrored(true, false), "png"));
  ASSERT_TRUE(png && jpeg && mirror);
  EXPECT_EQ(jpeg->format, "jpeg");
  EXPECT_LE(hammingDistance(png->hash, jpeg->hash), 3);
  EXPECT_GE(hammingDistance(png->hash, mirror->hash), 16);
  EXPECT_EQ(png->hash >> 63, 0u);
}

TEST(ImageHashTest, ReducedJpegDecodeHashesLikeTheFullDecode) {
  // 2100 x 1700: reduced 1/4 with a crop of the last columns and rows.
  const QByteArray jpeg = encodeImage(smoothPicture(2100, 1700, 5), "jpg", 90);
  const auto full = fingerprintImage(jpeg, DecodeScale::full);
  const auto reduced = fingerprintImage(jpeg, DecodeScale::reduced);
  ASSERT_TRUE(full && reduced);
  EXPECT_LE(hammingDistance(full->hash, reduced->hash), 2);
  EXPECT_EQ(reduced->width, 2100);
  EXPECT_EQ(reduced->height, 1700);
}

TEST(ImageHashTest, ReducedThumbnailAveragesTheSameBoxesAsTheFullSizeOne) {
  // A full-size picture made of k x k blocks of one colour, and the same
  // picture with one pixel per block: 32 does not divide the sizes, so box
  // edges cut through blocks, which must count with the part inside the box.
  for (int k : {2, 4, 8}) {
    const QImage reduced = smoothPicture(75, 61, k);
    const QImage full = reduced.scaled(reduced.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const Matrix32 expected = greyThumbnail(full, false);
    const Matrix32 actual = greyThumbnail(reduced, false, k);
    for (int i = 0; i < 1024; ++i) ASSERT_DOUBLE_EQ(actual[i], expected[i]) << "k " << k << " cell " << i;
  }
}

TEST(ImageHashTest, Orientation6IsTurnedUprightButKeepsTheStoredSize) {
  const QImage upright = smoothPicture(400, 300, 1);
  // Orientation 6 says: turn the stored pixels a quarter clockwise to view them.
  const QImage stored = upright.transformed(QTransform().rotate(270));
  const QByteArray plain = encodeImage(stored, "jpg", 92);
  const QByteArray tagged = withExif(plain, {{"Exif.Image.Orientation", "6"}});
  ASSERT_EQ(exifOrientation(tagged), 6);

  const auto reference = fingerprintImage(encodeImage(upright, "jpg", 92));
  const auto turned = fingerprintImage(tagged);
  const auto untagged = fingerprintImage(plain);
  ASSERT_TRUE(reference && turned && untagged);
  EXPECT_LE(hammingDistance(reference->hash, turned->hash), 3);
  EXPECT_GE(hammingDistance(reference->hash, untagged->hash), 16);
  EXPECT_EQ(turned->width, 300);
  EXPECT_EQ(turned->height, 400);
}

TEST(ImageHashTest, EverySideNeedsEightPixels) {
  struct Case {
    int width, height;
    bool fingerprinted;
  };
  for (const Case& c : {Case{7, 100, false}, Case{100, 7, false}, Case{8, 8, true}, Case{8, 300, true}}) {
    const auto fp = fingerprintImage(encodeImage(smoothPicture(c.width, c.height), "png"));
    EXPECT_EQ(fp.has_value(), c.fingerprinted) << c.width << "x" << c.height;
  }
}

// Even pixels carry a scene, odd ones noise: nearest sampling of a 64x64
// image reads only even pixels, box averaging mixes in the noise.
QImage sceneWithNoise(QImage::Format format) {
  const QImage scene = smoothPicture(64, 64, 2).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QImage noisy = scene;
  std::mt19937 random(3);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (x % 2 || y % 2) noisy.setPixel(x, y, random() % noisy.colorCount());
    }
  }
  return noisy.convertToFormat(format);
}

Matrix32 greyOfEvenPixels(const QImage& image) {
  Matrix32 m{};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb p = image.pixel(2 * x, 2 * y);
      m[32 * y + x] = 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
    }
  }
  return m;
}

TEST(ImageHashTest, PaletteImagesAreSampledNotAveraged) {
  const QImage indexed = sceneWithNoise(QImage::Format_Indexed8);
  const std::uint64_t sampled = hashOfThumbnail(greyOfEvenPixels(indexed));

  const auto palettePng = fingerprintImage(encodeImage(indexed, "png"));
  const auto rgbPng = fingerprintImage(encodeImage(indexed.convertToFormat(QImage::Format_RGB32), "png"));
  ASSERT_TRUE(palettePng && rgbPng);
  EXPECT_EQ(palettePng->hash, sampled);
  EXPECT_EQ(rgbPng->hash, hashOfThumbnail(greyThumbnail(indexed.convertToFormat(QImage::Format_RGB32), false)));
  EXPECT_NE(rgbPng->hash, sampled);
}

TEST(ImageHashTest, GifIsSampledAsAPaletteImage) {
  std::vector<std::uint8_t> indices(64 * 64);
  std::mt19937 random(5);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) indices[64 * y + x] = (x % 2 || y % 2) ? random() % 2 : ((x / 8 + y / 16) % 2);
  }
  const auto fp = fingerprintImage(makeGif(64, 64, 1, indices));
  ASSERT_TRUE(fp);
  EXPECT_EQ(fp->format, "gif");
  Matrix32 even{};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) even[32 * y + x] = indices[64 * 2 * y + 2 * x] ? 0.299 * 255 + 0.587 * 255 + 0.114 * 255 : 0.0;
  }
  EXPECT_EQ(fp->hash, hashOfThumbnail(even));
}

TEST(ImageHashTest, HammingForSimilarityPercent) {
  const std::pair<int, int> cases[] = {{100, 0}, {95, 3}, {90, 6}, {85, 9}, {80, 12}, {75, 15},
                                       {50, 31}, {0, 63},  {150, 0}, {-5, 63}};
  for (auto [percent, distance] : cases) EXPECT_EQ(hammingForSimilarityPercent(percent), distance) << percent;
}

}  // namespace
