/*
 * Turns sampled grey frames into a video fingerprint and decides whether two fingerprints or
 * durations agree. videoRecordOf first finds one crop shared by all the frames, then judges and
 * hashes each frame inside that crop, so bars influence neither the brightness tests nor the hash.
 * Each hash stays at the index of its sample position, with a bit in `usable` telling whether it
 * counts. videosMatch relies on those indices: it looks for each usable hash near the same
 * position in the other video, once from each side.
 */
#include "app/src/logic/media/video_fingerprint.h"

#include "app/src/logic/media/image_hash.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Grey levels on 0..255, full range.
constexpr double kBarRowMean = 24.0;   // a bar row is at most this bright on average
constexpr int kBarRowPeak = 48;        // and nowhere brighter than this
constexpr double kDarkFrameMean = 18.0;  // a frame darker than this on average is near-black
constexpr double kFlatFrameDeviation = 6.0;  // a frame varying less than this is flat
// Share of positions that must match, in percent of each video's usable ones.
constexpr int kMatchSharePercent = 60;

// A crop of 16 rows at top and bottom of a 128-row block gives y0 = 16 and y1 = 112, a height of
// 96.
struct Region {
  int x0, y0, x1, y1;  // half-open, in block pixels
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// The region must lie inside the frame and must not be empty, as the sum is divided by its area.
double meanOf(const SampledFrame& f, const Region& r) {
  double sum = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) sum += f.grey[static_cast<std::size_t>(y) * f.width + x];
  return sum / (static_cast<double>(r.width()) * r.height());
}

// Standard deviation around `mean`, which must have been taken over the same region.
double deviationOf(const SampledFrame& f, const Region& r, double mean) {
  double sum = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const double d = f.grey[static_cast<std::size_t>(y) * f.width + x] - mean;
      sum += d * d;
    }
  return std::sqrt(sum / (static_cast<double>(r.width()) * r.height()));
}

// A step of 1 walks along a row and a step of the frame width walks down a column. Both tests are
// needed: one pixel of 60 in a black row barely moves the mean but breaks the peak limit, while a
// row of 30s passes the peak and fails the mean.
bool isBarLine(const SampledFrame& f, int from, int count, int step) {
  int sum = 0;
  int peak = 0;
  for (int k = 0; k < count; ++k) {
    const int v = f.grey[static_cast<std::size_t>(from + k * step)];
    sum += v;
    peak = std::max(peak, v);
  }
  return peak <= kBarRowPeak && sum <= kBarRowMean * count;
}

// Leading bar lines of one side.
int barDepth(const SampledFrame& f, bool rows, bool fromEnd) {
  const int lines = rows ? f.height : f.width;
  const int length = rows ? f.width : f.height;
  int depth = 0;
  // Stopping at half keeps opposite bars from overlapping. A frame of uniform level 20 is not dark
  // yet consists of bar lines, so it gives 64 from each side of 128 and leaves nothing between.
  while (depth < lines / 2) {
    const int line = fromEnd ? lines - 1 - depth : depth;
    const int start = rows ? line * f.width : line;
    const int step = rows ? 1 : f.width;
    if (!isBarLine(f, start, length, step)) break;
    ++depth;
  }
  return depth;
}

// Box averages of `in` (size n, fractional boxes) into m values.
void resample(const double* in, int n, int inStride, double* out, int m, int outStride) {
  // Source samples per output value, often fractional: 88 columns into 32 gives 2.75. The first
  // box then takes samples 0 and 1 whole and 0.75 of sample 2, and the second starts with the
  // remaining 0.25.
  const double scale = static_cast<double>(n) / m;
  for (int i = 0; i < m; ++i) {
    const double a = i * scale;
    const double b = (i + 1) * scale;
    double sum = 0;
    // The test against n keeps a rounded-up end of the last box from reading past the input.
    for (int k = static_cast<int>(a); k < n && k < b; ++k) {
      const double overlap = std::min<double>(k + 1, b) - std::max<double>(k, a);
      sum += in[k * inStride] * overlap;
    }
    // The overlaps in a box add up to `scale`, so this is a weighted mean.
    out[i * outStride] = sum / scale;
  }
}

// Shrinks each row to 32 values, then each of the 32 columns to 32, staying in doubles so nothing
// is rounded between the passes. The aspect ratio is not kept: any region fills the whole square,
// which lets a cropped letterbox line up with the full picture.
Matrix32 thumbnailOf(const SampledFrame& f, const Region& r) {
  std::vector<double> region(static_cast<std::size_t>(r.width()) * r.height());
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      region[static_cast<std::size_t>(y) * r.width() + x] =
          f.grey[static_cast<std::size_t>(y + r.y0) * f.width + (x + r.x0)];
  std::vector<double> rows(static_cast<std::size_t>(r.height()) * 32);
  for (int y = 0; y < r.height(); ++y)
    resample(&region[static_cast<std::size_t>(y) * r.width()], r.width(), 1, &rows[static_cast<std::size_t>(y) * 32], 32, 1);
  Matrix32 grey{};
  for (int x = 0; x < 32; ++x) resample(&rows[x], r.height(), 32, &grey[x], 32, 32);
  return grey;
}

// Converts block pixels to video pixels, rounded to the nearest: 20 of 128 columns at a width of
// 640 is 100.
int scaled(int blocks, int side, int pixels) {
  return static_cast<int>(std::lround(static_cast<double>(blocks) * pixels / side));
}

}  // namespace

const std::vector<std::uint16_t>& videoSamplePositions() {
  // Built once on the first call, which the language makes safe across threads. The steps are 9000
  // / 11 apart before rounding: 500, 1318, and so on up to 9500.
  static const std::vector<std::uint16_t> positions = [] {
    std::vector<std::uint16_t> p;
    for (int i = 0; i < kVideoPositions; ++i)
      p.push_back(static_cast<std::uint16_t>(500 + std::lround(9000.0 * i / (kVideoPositions - 1))));
    return p;
  }();
  return positions;
}

int VideoFingerprint::usableCount() const { return std::popcount(usable); }

BlockCrop blockCropOf(const std::vector<const SampledFrame*>& frames) {
  // Empty until the first lit frame. Starting from zeros would hold every minimum at 0.
  std::optional<BlockCrop> crop;
  int lit = 0;
  for (const SampledFrame* f : frames) {
    const Region whole{0, 0, f->width, f->height};
    // A black frame looks like bars from edge to edge, so counting it would help reach the three
    // lit frames without showing where the bars are.
    if (meanOf(*f, whole) < kDarkFrameMean) continue;
    ++lit;
    const BlockCrop bars{barDepth(*f, false, false), barDepth(*f, true, false), barDepth(*f, false, true),
                         barDepth(*f, true, true)};
    if (!crop) {
      crop = bars;
      continue;
    }
    crop->left = std::min(crop->left, bars.left);
    crop->top = std::min(crop->top, bars.top);
    crop->right = std::min(crop->right, bars.right);
    crop->bottom = std::min(crop->bottom, bars.bottom);
  }
  return lit >= 3 && crop ? *crop : BlockCrop{};
}

// The outcome starts as unreadable and changes only at the end, so the early return reports that.
// The details are filled in before it.
VideoRecord videoRecordOf(const VideoSample& sample, std::int64_t fileSize) {
  VideoRecord record;
  VideoFileInfo& info = record.info;
  info.duration = Milliseconds(sample.info.durationMs);
  info.width = sample.info.width;
  info.height = sample.info.height;
  info.codec = QString::fromStdString(sample.info.codec);
  info.frameRate = sample.info.frameRateMilli / 1000.0;
  const std::int64_t bitRate =
      sample.info.bitRate > 0 ? sample.info.bitRate : fileSize * 8 * 1000 / std::max<std::int64_t>(1, sample.info.durationMs);
  // Limited before the cast, so a huge rate cannot overflow the int.
  info.bitrateKbps = static_cast<int>(std::min<std::int64_t>(bitRate / 1000, INT32_MAX));

  std::vector<const SampledFrame*> frames;
  for (const std::optional<SampledFrame>& f : sample.frames) {
    if (f) frames.push_back(&*f);
  }
  if (static_cast<int>(frames.size()) < kMinUsablePositions) return record;

  const BlockCrop crop = blockCropOf(frames);
  const int side = kVideoBlockSide;
  info.crop = VideoCrop{scaled(crop.left, side, info.width), scaled(crop.top, side, info.height),
                        scaled(crop.right, side, info.width), scaled(crop.bottom, side, info.height)};
  // `i` is the sample position, not a count of good frames. Missing and rejected frames leave a
  // gap, so later hashes keep their place.
  for (std::size_t i = 0; i < sample.frames.size() && i < static_cast<std::size_t>(kVideoPositions); ++i) {
    if (!sample.frames[i]) continue;
    const SampledFrame& f = *sample.frames[i];
    const Region r{crop.left, crop.top, f.width - crop.right, f.height - crop.bottom};
    // Also keeps an empty region, left when opposite bars meet in the middle, from reaching the
    // divisions in meanOf and deviationOf.
    if (r.width() < 8 || r.height() < 8) continue;
    // Measured inside the crop: a picture of mean 22 with a quarter of its rows black averages
    // 16.5 over the whole block and would wrongly count as dark. Bars would also make a flat
    // picture seem varied.
    const double mean = meanOf(f, r);
    if (mean < kDarkFrameMean || deviationOf(f, r, mean) < kFlatFrameDeviation) continue;
    record.fingerprint.hashes[i] = hashOfThumbnail(thumbnailOf(f, r));
    record.fingerprint.usable |= static_cast<std::uint16_t>(1u << i);
  }
  record.outcome = record.fingerprint.usableCount() >= kMinUsablePositions ? VideoRecord::Outcome::accepted
                                                                          : VideoRecord::Outcome::tooUniform;
  return record;
}

namespace {

// Positions of `a` that find a frame of `b` at the same or a neighbouring position.
int matchedPositions(const VideoFingerprint& a, const VideoFingerprint& b, int maxDistance) {
  int matched = 0;
  for (int i = 0; i < kVideoPositions; ++i) {
    if (!a.isUsable(i)) continue;
    // The same position is tried first. The break below counts each position of `a` at most once,
    // but one frame of `b` may serve several of them, so the result depends on the argument order.
    for (const int j : {i, i - 1, i + 1}) {
      // The range test must come first, since isUsable shifts by the position and a negative shift
      // is undefined.
      if (j < 0 || j >= kVideoPositions || !b.isUsable(j)) continue;
      if (hammingDistance(a.hashes[i], b.hashes[j]) <= maxDistance) {
        ++matched;
        break;
      }
    }
  }
  return matched;
}

// Compared in integers: of 12 usable positions 8 are enough (800 against 720) and 7 are not (700).
// Without `matched > 0`, a fingerprint with no usable position would pass as 0 >= 0.
bool enoughOf(int matched, int usable) { return matched * 100 >= usable * kMatchSharePercent && matched > 0; }

}  // namespace

// Both sides must reach the share. Otherwise a video with few usable positions could match a much
// fuller one on those few alone.
bool videosMatch(const VideoFingerprint& a, const VideoFingerprint& b, int maxDistance) {
  return enoughOf(matchedPositions(a, b, maxDistance), a.usableCount()) &&
         enoughOf(matchedPositions(b, a, maxDistance), b.usableCount());
}

bool videoDurationsAgree(Milliseconds a, Milliseconds b, std::optional<int> tolerancePercent) {
  if (!tolerancePercent) return true;
  const std::int64_t longer = std::max(a.count(), b.count());
  // Multiplying both sides avoids the rounding of an integer division, so the limit itself still
  // agrees.
  return std::abs(a.count() - b.count()) * 100 <= longer * std::int64_t{*tolerancePercent};
}
