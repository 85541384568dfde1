/*
 * Checks sampling, cropping, hashing and matching of videos on synthetic 128-pixel grey blocks
 * instead of decoded files. The picture helpers build frames, sampleOf wraps them with fixed
 * container details, and videoRecordOf turns that sample into a fingerprint that the tests inspect
 * or compare. The matching tests skip the pictures: they write hashes straight into a fingerprint,
 * so the number of agreeing positions is known exactly. Expected values sit on both sides of the
 * limits in the code under test, so changing a threshold there means recalculating the cases here.
 */
#include "app/src/logic/media/video_fingerprint.h"

#include "app/src/logic/media/image_hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int kSide = kVideoBlockSide;

// A busy picture: a smooth pattern that varies with `seed`.
SampledFrame pattern(int seed, int barRows = 0, int barColumns = 0) {
  // Pixels outside the loops stay 0 and form the bars. The drawn part is clamped to at least 30,
  // above the mean of 24 allowed for a bar line, so no row or column of the picture itself can be
  // taken for a bar.
  SampledFrame f{0, kSide, kSide, std::vector<std::uint8_t>(kSide * kSide, 0)};
  for (int y = barRows; y < kSide - barRows; ++y)
    for (int x = barColumns; x < kSide - barColumns; ++x) {
      const double v = 128 + 100 * std::sin(x * (0.05 + 0.01 * seed) + seed) * std::cos(y * 0.07 * (1 + seed % 3));
      f.grey[y * kSide + x] = static_cast<std::uint8_t>(std::clamp(v, 30.0, 255.0));
    }
  return f;
}

// Every pixel is equal, so the deviation is 0 and the frame is unusable at any level. The level
// decides whether it also counts as dark: 4 is below the mean of 18, 128 is not.
SampledFrame flat(std::uint8_t level) { return SampledFrame{0, kSide, kSide, std::vector<std::uint8_t>(kSide * kSide, level)}; }

// The details stand for 12 s at 640x360 and 25 frames a second. The bit rate of 0 makes
// videoRecordOf work it out from the file size.
VideoSample sampleOf(std::vector<std::optional<SampledFrame>> frames) {
  VideoSample s;
  s.info = frames_protocol::Info{12000, 640, 360, 25000, 0, "h264"};
  s.frames = std::move(frames);
  return s;
}

// The pointers borrow from `frames`, so they must be taken again after the vector is assigned new
// frames.
std::vector<const SampledFrame*> pointers(const std::vector<SampledFrame>& frames) {
  std::vector<const SampledFrame*> p;
  for (const SampledFrame& f : frames) p.push_back(&f);
  return p;
}

TEST(VideoCrop, BarsSeenInEveryLitFrameAreCut) {
  // Letterbox of 16 rows; a dark frame (no bars to see) does not veto it.
  std::vector<SampledFrame> frames{pattern(1, 16), pattern(2, 16), pattern(3, 16), flat(4)};
  // The order is left, top, right, bottom, in block pixels.
  EXPECT_EQ(blockCropOf(pointers(frames)), (BlockCrop{0, 16, 0, 16}));
  // Pillar box.
  frames = {pattern(1, 0, 20), pattern(2, 0, 20), pattern(3, 0, 20)};
  EXPECT_EQ(blockCropOf(pointers(frames)), (BlockCrop{20, 0, 20, 0}));
}

TEST(VideoCrop, OneFrameWithoutBarsOrTooFewFramesKeepTheWholePicture) {
  // The third frame is lit and has no bars, so its depth of 0 becomes the minimum for each side.
  std::vector<SampledFrame> frames{pattern(1, 16), pattern(2, 16), pattern(3, 0)};
  EXPECT_EQ(blockCropOf(pointers(frames)), BlockCrop{});
  // Four frames, but just two are lit, one short of the three needed. If the black ones counted,
  // their depth of 64 would leave the minimum at 16 and a crop would be reported.
  frames = {pattern(1, 16), pattern(2, 16), flat(0), flat(0)};
  EXPECT_EQ(blockCropOf(pointers(frames)), BlockCrop{});
}

TEST(VideoRecord, HashesTheCroppedPictureSoALetterboxMatchesTheOriginal) {
  std::vector<std::optional<SampledFrame>> plain, boxed;
  for (int i = 0; i < kVideoPositions; ++i) {
    SampledFrame p = pattern(i);
    // The same picture squeezed into the rows between two bars.
    SampledFrame b = flat(0);
    // Nearest-row squeeze of 128 rows into 96: row 16 takes source row 0 and row 111 takes 95 *
    // 128 / 96 = 126.
    for (int y = 16; y < kSide - 16; ++y)
      for (int x = 0; x < kSide; ++x) b.grey[y * kSide + x] = p.grey[((y - 16) * kSide / (kSide - 32)) * kSide + x];
    plain.push_back(p);
    boxed.push_back(b);
  }
  const VideoRecord a = videoRecordOf(sampleOf(plain), 1000000);
  const VideoRecord b = videoRecordOf(sampleOf(boxed), 1000000);
  ASSERT_EQ(a.outcome, VideoRecord::Outcome::accepted);
  ASSERT_EQ(b.outcome, VideoRecord::Outcome::accepted);
  EXPECT_EQ(b.info.crop, (VideoCrop{0, 45, 0, 45}));  // 16 of 128 rows of 360
  // The two thumbnails are not identical, since the squeeze drops rows, hence a distance of 6 bits
  // rather than equality of the hashes.
  EXPECT_TRUE(videosMatch(a.fingerprint, b.fingerprint, 6));
}

TEST(VideoRecord, DarkFlatOrMissingFramesDecideTheOutcome) {
  const auto record = [](int busy, int dark, int missing) {
    std::vector<std::optional<SampledFrame>> frames;
    for (int i = 0; i < busy; ++i) frames.push_back(pattern(i));
    // Alternates mid-grey and near-black frames, so both reasons for setting a frame aside are
    // exercised.
    for (int i = 0; i < dark; ++i) frames.push_back(i % 2 ? flat(3) : flat(128));
    for (int i = 0; i < missing; ++i) frames.push_back(std::nullopt);
    return videoRecordOf(sampleOf(frames), 1000000);
  };
  EXPECT_EQ(record(12, 0, 0).outcome, VideoRecord::Outcome::accepted);
  EXPECT_EQ(record(6, 6, 0).outcome, VideoRecord::Outcome::accepted);
  EXPECT_EQ(record(6, 6, 0).fingerprint.usableCount(), 6);
  // All twelve frames decoded but five are usable, which gives tooUniform. In the next case just
  // five decoded at all, so the record stays unreadable before any frame is judged.
  EXPECT_EQ(record(5, 7, 0).outcome, VideoRecord::Outcome::tooUniform);
  EXPECT_EQ(record(5, 0, 7).outcome, VideoRecord::Outcome::unreadable);
}

TEST(VideoRecord, BitRateFromTheContainerOrFromSizeAndDuration) {
  std::vector<std::optional<SampledFrame>> frames(kVideoPositions, pattern(1));
  VideoSample s = sampleOf(frames);
  EXPECT_EQ(videoRecordOf(s, 3000000).info.bitrateKbps, 2000);  // 24 Mbit over 12 s
  s.info.bitRate = 512000;
  EXPECT_EQ(videoRecordOf(s, 3000000).info.bitrateKbps, 512);
}

// A hash of 0 marks the position as unusable: its bit in `usable` stays clear. The list must hold
// no more than kVideoPositions entries.
VideoFingerprint printOf(const std::vector<std::uint64_t>& hashes) {
  VideoFingerprint f;
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    if (hashes[i] == 0) continue;
    f.hashes[i] = hashes[i];
    f.usable |= static_cast<std::uint16_t>(1u << i);
  }
  return f;
}

std::vector<std::uint64_t> distinctHashes(unsigned seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> h;
  // The low bit is set so that no hash is 0, which printOf would drop as unusable. The fixed seed
  // gives the same hashes on each run.
  for (int i = 0; i < kVideoPositions; ++i) h.push_back((random() >> 1) | 1);
  return h;
}

TEST(VideoMatch, SharesOfMatchingPositions) {
  const std::vector<std::uint64_t> base = distinctHashes(1);
  const std::vector<std::uint64_t> other = distinctHashes(2);
  // The first `same` positions come from `base` and the rest from `other`, so `same` is the number
  // of matches.
  const auto mixed = [&](int same) {
    std::vector<std::uint64_t> h = other;
    std::copy(base.begin(), base.begin() + same, h.begin());
    return h;
  };
  auto shifted = base;  // one position later: a trim lines up with the neighbour
  // Rotating the reversed range moves each hash one position up and the last one to the front.
  // Positions 0 to 10 of `base` then match their right neighbour, while position 11 finds nothing
  // near: 11 of 12.
  std::rotate(shifted.rbegin(), shifted.rbegin() + 1, shifted.rend());
  auto nearby = base;  // every frame a few bits off
  // Flips three bits of each hash, within the allowed distance of 6.
  for (std::uint64_t& h : nearby) h ^= 0b10101;
  auto reversed = base;
  // Positions 5 and 6 swap places and still match as neighbours, but 2 of 12 is far below the
  // share.
  std::reverse(reversed.begin(), reversed.end());
  const struct {
    const char* name;
    std::vector<std::uint64_t> hashes;
    bool match;
  } cases[] = {
      {"same", base, true},
      {"within the distance", nearby, true},
      {"shifted by one position", shifted, true},
      {"8 of 12 positions", mixed(8), true},
      {"7 of 12 positions", mixed(7), false},
      {"the first quarter (an intro)", mixed(3), false},
      {"the same frames reversed", reversed, false},
      {"another video", other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(videosMatch(printOf(base), printOf(c.hashes), 6), c.match);
    // Matching one way round is counted separately from the other, so both argument orders are
    // checked.
    EXPECT_EQ(videosMatch(printOf(c.hashes), printOf(base), 6), c.match);
  }
}

TEST(VideoMatch, TheShareCountsTheUsablePositionsOfBoth) {
  const std::vector<std::uint64_t> base = distinctHashes(1);
  std::vector<std::uint64_t> half = base;  // six usable positions, all matching
  for (int i = 6; i < kVideoPositions; ++i) half[i] = 0;
  // Every one of the half's positions matches, but only half of the other's.
  EXPECT_FALSE(videosMatch(printOf(base), printOf(half), 6));
  std::vector<std::uint64_t> darkTail = base;
  for (int i = 10; i < kVideoPositions; ++i) darkTail[i] = 0;
  // Ten of the twelve positions of `base` match, above the 60 percent, and all ten usable ones of
  // `darkTail` do.
  EXPECT_TRUE(videosMatch(printOf(base), printOf(darkTail), 6));
}

TEST(VideoMatch, MirroredFramesAreFarApart) {
  for (int seed = 0; seed < 6; ++seed) {
    const SampledFrame f = pattern(seed);
    SampledFrame mirrored = f;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) mirrored.grey[y * kSide + x] = f.grey[y * kSide + (kSide - 1 - x)];
    // The same frame fills every position, so comparing the hashes at position 0 is enough. An
    // unusable frame would leave both at 0 and fail the check.
    std::vector<std::optional<SampledFrame>> a(kVideoPositions, f), b(kVideoPositions, mirrored);
    const VideoRecord ra = videoRecordOf(sampleOf(a), 1);
    const VideoRecord rb = videoRecordOf(sampleOf(b), 1);
    EXPECT_GT(hammingDistance(ra.fingerprint.hashes[0], rb.fingerprint.hashes[0]), 6) << "seed " << seed;
  }
}

TEST(VideoDurations, AgreeWithinTheTolerance) {
  using std::chrono::milliseconds;
  // Exactly on the limit: 10000 ms * 100 equals 100000 ms * 10. One millisecond more in the next
  // case exceeds it.
  EXPECT_TRUE(videoDurationsAgree(milliseconds(100000), milliseconds(90000), 10));
  EXPECT_FALSE(videoDurationsAgree(milliseconds(100000), milliseconds(89999), 10));
  EXPECT_TRUE(videoDurationsAgree(milliseconds(90000), milliseconds(100000), 10));
  EXPECT_FALSE(videoDurationsAgree(milliseconds(100000), milliseconds(99000), 0));
  EXPECT_TRUE(videoDurationsAgree(milliseconds(100000), milliseconds(1000), std::nullopt));
}

TEST(VideoSamplePositions, TwelveFromFiveToNinetyFivePercent) {
  const std::vector<std::uint16_t>& p = videoSamplePositions();
  ASSERT_EQ(p.size(), static_cast<std::size_t>(kVideoPositions));
  EXPECT_EQ(p.front(), 500);
  EXPECT_EQ(p.back(), 9500);
  EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
}

}  // namespace
