/*
 * Checks the sound fingerprint and the two comparisons used with it, cosine similarity and
 * duration matching. The signals are sums of sines computed in memory, so the expected pitch
 * classes and lengths follow from arithmetic. Samples go into a SoundFingerprintBuilder in chunks,
 * and finish() gives either a vector of 360 values or nothing. The vector holds three segments,
 * one per excerpt of the recording, each with ten blocks of twelve pitch classes.
 */
#include "app/src/logic/media/sound_features.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using std::chrono::milliseconds;

const double kPi = std::acos(-1.0);

// `seconds` of mono 16-bit PCM: a sum of sines (Hz), half scale.
std::vector<std::int16_t> tones(int rate, double seconds, std::initializer_list<double> hz) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::llround(seconds * rate)));
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    double v = 0;
    for (double f : hz) v += std::sin(2 * kPi * f * static_cast<double>(i) / rate);
    // Dividing by the number of tones keeps the sum within 16000 however many are mixed, so the
    // samples cannot overflow and can also be negated.
    pcm[i] = static_cast<std::int16_t>(std::lround(16000.0 * v / static_cast<double>(hz.size())));
  }
  return pcm;
}

std::optional<SoundFingerprint> fingerprintOf(int rate, int channels, const std::vector<std::int16_t>& pcm,
                                              std::size_t chunk = 4096) {
  SoundFingerprintBuilder builder(rate, channels);
  for (std::size_t at = 0; at < pcm.size(); at += chunk) {
    // The last chunk may be shorter than the others; subspan must not reach past the end of the
    // samples.
    builder.addInterleaved(std::span(pcm).subspan(at, std::min(chunk, pcm.size() - at)));
  }
  return builder.finish();
}

// Zero means that the excerpt was not taken, because its values are then all zero.
double segmentEnergy(const SoundFingerprint& fp, int segment) {
  double sum = 0;
  for (int i = 0; i < SoundFingerprintBuilder::kSegmentValues; ++i) {
    const double v = fp.vector[segment * SoundFingerprintBuilder::kSegmentValues + i];
    sum += v * v;
  }
  return sum;
}

TEST(SoundFingerprintTest, ExcerptsTakenDependOnRecordingLength) {
  constexpr int kRate = 8000;
  struct Case {
    double seconds;
    bool fingerprinted;
    std::vector<bool> segmentsPresent;
    double sampleCountSeconds;
  };
  // The rows fit excerpts of 30 s that start at 0, 36 and 72 s and need at least 3 s of sound. At
  // 40 s the second one holds 4 s and is taken; at 90 s the third holds 18 s. The sample count
  // runs to the end of the last excerpt taken, so it never passes 72 + 30 = 102 s.
  const Case cases[] = {
      {2.0, false, {}, 0},
      {2.9, false, {}, 0},
      {3.0, true, {true, false, false}, 3.0},
      {10.0, true, {true, false, false}, 10.0},
      // The second excerpt would hold 2 s: not taken, and the count stops at 30 s.
      {38.0, true, {true, false, false}, 30.0},
      {40.0, true, {true, true, false}, 40.0},
      {90.0, true, {true, true, true}, 90.0},
      {102.0, true, {true, true, true}, 102.0},
      {150.0, true, {true, true, true}, 102.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const auto fp = fingerprintOf(kRate, 1, tones(kRate, c.seconds, {440, 660}));
    ASSERT_EQ(fp.has_value(), c.fingerprinted);
    if (!fp) continue;
    ASSERT_EQ(fp->vector.size(), 360u);
    EXPECT_EQ(fp->sampleRate, kRate);
    EXPECT_EQ(fp->sampleCount, std::llround(c.sampleCountSeconds * kRate));
    // The vector is scaled to length 1 as a whole, not segment by segment, whatever number of
    // excerpts it holds.
    EXPECT_NEAR(std::sqrt(std::inner_product(fp->vector.begin(), fp->vector.end(), fp->vector.begin(), 0.0)), 1.0,
                1e-12);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(segmentEnergy(*fp, k) > 0, c.segmentsPresent[k]) << "segment " << k;
  }
}

TEST(SoundFingerprintTest, ResultDoesNotDependOnChunkingOrAudioAfterTheThirdExcerpt) {
  constexpr int kRate = 11025;
  const auto pcm = tones(kRate, 110, {261.6, 392, 523.3});
  const auto reference = fingerprintOf(kRate, 1, pcm, 4096);
  ASSERT_TRUE(reference);
  // The sizes cover single samples, a chunk that does not line up with the 2048-sample step
  // between frames, and one larger than the whole recording of 1,212,750 samples.
  for (std::size_t chunk : {1u, 1153u, 100000u, 2000000u}) {
    const auto fp = fingerprintOf(kRate, 1, pcm, chunk);
    ASSERT_TRUE(fp);
    EXPECT_EQ(fp->vector, reference->vector) << chunk;
    EXPECT_EQ(fp->sampleCount, reference->sampleCount) << chunk;
  }

  // Anything after 102 s is ignored, so a longer recording with a different tail
  // gives exactly the same fingerprint, and the builder says so early.
  auto longer = std::vector<std::int16_t>(pcm.begin(), pcm.begin() + 102 * kRate);
  const auto tail = tones(kRate, 60, {1000});
  longer.insert(longer.end(), tail.begin(), tail.end());
  SoundFingerprintBuilder builder(kRate, 1);
  // Feeding one sample less than 102 s pins down the exact point at which the builder counts as
  // complete.
  builder.addInterleaved(std::span(longer).first(102 * kRate - 1));
  EXPECT_FALSE(builder.isComplete());
  builder.addInterleaved(std::span(longer).subspan(102 * kRate - 1));
  EXPECT_TRUE(builder.isComplete());
  const auto fp = builder.finish();
  ASSERT_TRUE(fp);
  EXPECT_EQ(fp->vector, reference->vector);
  EXPECT_EQ(fp->sampleCount, 102 * kRate);
}

TEST(SoundFingerprintTest, ChannelsAreAveragedIntoMono) {
  constexpr int kRate = 8000;
  const auto mono = tones(kRate, 12, {440, 554.4});
  const auto expected = fingerprintOf(kRate, 1, mono);
  ASSERT_TRUE(expected);

  // Equal channels average to the same mono signal, bit for bit. Each chunk
  // ends with a stray sample, a partial frame that must be dropped.
  SoundFingerprintBuilder stereoBuilder(kRate, 2);
  std::vector<std::int16_t> opposite;
  for (std::size_t at = 0; at < mono.size(); at += 1000) {
    std::vector<std::int16_t> chunk;
    for (std::size_t i = at; i < std::min(at + 1000, mono.size()); ++i) {
      chunk.insert(chunk.end(), {mono[i], mono[i]});
      opposite.insert(opposite.end(), {mono[i], static_cast<std::int16_t>(-mono[i])});
    }
    // If the stray sample were carried over into the next chunk, left and right would be paired
    // wrongly from there on, and its full-scale value would change the result.
    chunk.push_back(32767);
    stereoBuilder.addInterleaved(chunk);
  }
  const auto stereo = stereoBuilder.finish();
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->vector, expected->vector);
  EXPECT_EQ(stereo->sampleCount, expected->sampleCount);

  // Opposite channels cancel to silence; a decoder that kept channel 0 would not.
  EXPECT_FALSE(fingerprintOf(kRate, 2, opposite));
  // The stereo pair [1000, -1000] is mono 0.0 as well.
  std::vector<std::int16_t> balanced;
  // Unlike the tones above, this is a constant level in each channel, so only the averaging can
  // make it silent.
  for (int i = 0; i < 10 * kRate; ++i) balanced.insert(balanced.end(), {1000, -1000});
  EXPECT_FALSE(fingerprintOf(kRate, 2, balanced));
}

TEST(SoundFingerprintTest, SilenceGivesNoFingerprint) {
  // Silence leaves a vector of zeros, which cannot be scaled to length 1, so there is no
  // fingerprint even though 40 s is long enough.
  EXPECT_FALSE(fingerprintOf(44100, 2, std::vector<std::int16_t>(2 * 44100 * 40, 0)));
  // A channel count below one counts as mono instead of dividing by zero.
  EXPECT_FALSE(fingerprintOf(44100, 0, std::vector<std::int16_t>(44100 * 5, 0)));
  // The same channel count with a tone succeeds, which shows that the refusal above comes from the
  // silence and not from the zero.
  EXPECT_TRUE(fingerprintOf(44100, 0, tones(44100, 5, {440})));
}

TEST(SoundFingerprintTest, ToneLandsInItsPitchClassInEveryBlock) {
  struct Case {
    int rate;
    double hz;
    int pitchClass;
  };
  // Pitch classes count semitones from C: 1046.5 Hz is a C and gives 0, 392 Hz a G and gives 7,
  // 440 Hz an A and gives 9.
  const Case cases[] = {{44100, 440, 9}, {48000, 1046.5, 0}, {22050, 392, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    // With 31 s the first excerpt is full, so all ten of its blocks contain the tone.
    const auto fp = fingerprintOf(c.rate, 1, tones(c.rate, 31, {c.hz}));
    ASSERT_TRUE(fp);
    for (int block = 0; block < 10; ++block) {
      const double* values = fp->vector.data() + block * 12;
      const double total = std::accumulate(values, values + 12, 0.0);
      // Some energy spreads into neighbouring classes, so the tone's own class only has to hold
      // more than half of the block.
      EXPECT_GT(values[c.pitchClass], 0.5 * total) << "block " << block;
    }
  }
}

TEST(SoundFingerprintTest, MirroredHalfOfTheSpectrumCountsAtLowSampleRates) {
  // At 8000 Hz, a 3500 Hz tone (pitch class 9) also shows in bin 4096 - 1792,
  // read as 4500 Hz (pitch class 1), which is inside the band.
  const auto fp = fingerprintOf(8000, 1, tones(8000, 10, {3500}));
  ASSERT_TRUE(fp);
  for (int block = 0; block < 10; ++block) {
    const double* values = fp->vector.data() + block * 12;
    // Mirrored bins of a real signal have equal magnitude, so both classes should come out about
    // the same.
    EXPECT_NEAR(values[1] / values[9], 1.0, 0.2) << "block " << block;
  }
  // At 44100 Hz the mirror lies far above the band.
  const auto high = fingerprintOf(44100, 1, tones(44100, 10, {3500}));
  ASSERT_TRUE(high);
  // Here the mirror would read as 44100 - 3500 = 40600 Hz, so class 1 receives almost nothing.
  EXPECT_LT(high->vector[1], 0.05 * high->vector[9]);
}

TEST(SoundFingerprintTest, ExcerptNeedsTenFrames) {
  SoundFingerprintBuilder builder(44100, 1);
  // The level is constant, since only the number of samples matters here: one sample fewer leaves
  // nine frames, and the result is empty instead of partly filled.
  const std::vector<double> ramp(22528, 0.25);
  // 4096 + 9 * 2048 samples make exactly ten frames.
  EXPECT_EQ(builder.windowChroma(std::span(ramp)).size(), 120u);
  EXPECT_TRUE(builder.windowChroma(std::span(ramp).first(22527)).empty());
  EXPECT_TRUE(builder.windowChroma(std::span(ramp).first(100)).empty());
  EXPECT_TRUE(builder.windowChroma({}).empty());
}

TEST(SoundCosineSimilarityTest, Table) {
  const std::vector<double> a{1, 2, 3}, scaled{2, 4, 6}, opposite{-1, -2, -3}, orthogonal{3, 0, -1}, zero{0, 0, 0},
      shorter{1, 2};
  struct Case {
    const std::vector<double>& x;
    const std::vector<double>& y;
    double expected;
  };
  // The orthogonal pair gives 1 * 3 + 2 * 0 + 3 * -1 = 0. A zero vector or two different lengths
  // also give 0, where a plain formula would divide by zero or read past the shorter one.
  const Case cases[] = {{a, a, 1.0},        {a, scaled, 1.0},   {a, opposite, -1.0}, {a, orthogonal, 0.0},
                        {a, zero, 0.0},     {zero, zero, 0.0},  {a, shorter, 0.0},   {shorter, a, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(soundCosineSimilarity(c.x, c.y), c.expected, 1e-12);
}

TEST(SoundDurationMatchesTest, Table) {
  using M = SoundDurationMode;
  const std::optional<milliseconds> none;
  struct Case {
    std::optional<milliseconds> a, b;
    M mode;
    std::optional<milliseconds> tolerance;
    bool expected;
  };
  // For 180 s against 188 s the automatic tolerance is 5 % of 188, or 9.4 s, and the difference of
  // 8 s passes; against 190.5 s it is 9.525 s and 10.5 s fails. Near 30 s the 5 % would be about
  // 1.6 s, so the minimum of 3 s applies. Limits are inclusive: exactly 3 s still matches.
  const Case cases[] = {
      // auto: 5 % of the longer one, at least 3 s.
      {milliseconds(180000), milliseconds(188000), M::autoMode, none, true},
      {milliseconds(180000), milliseconds(190500), M::autoMode, none, false},
      {milliseconds(30000), milliseconds(32900), M::autoMode, none, true},
      {milliseconds(30000), milliseconds(33000), M::autoMode, none, true},
      {milliseconds(30000), milliseconds(33100), M::autoMode, none, false},
      {milliseconds(180000), milliseconds(360000), M::autoMode, none, false},
      // An unknown duration never keeps files apart.
      {none, milliseconds(360000), M::autoMode, none, true},
      {milliseconds(1), none, M::custom, milliseconds(0), true},
      {none, none, M::custom, milliseconds(0), true},
      {milliseconds(1), milliseconds(3600000), M::ignore, none, true},
      // custom: the given tolerance, or 5 s.
      {milliseconds(10000), milliseconds(15000), M::custom, none, true},
      {milliseconds(10000), milliseconds(15001), M::custom, none, false},
      {milliseconds(10000), milliseconds(11000), M::custom, milliseconds(1000), true},
      {milliseconds(10000), milliseconds(11001), M::custom, milliseconds(1000), false},
      {milliseconds(10000), milliseconds(10000), M::custom, milliseconds(0), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(soundDurationMatches(c.a, c.b, c.mode, c.tolerance), c.expected);
    // The order of the two files must not matter, so the tolerance has to come from the longer
    // duration and not from the first argument.
    EXPECT_EQ(soundDurationMatches(c.b, c.a, c.mode, c.tolerance), c.expected) << "swapped";
  }
}

}  // namespace
