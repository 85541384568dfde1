/*
 * Checks that a video record survives encoding to a cache value and decoding back, and that
 * damaged or inconsistent bytes decode to nothing. Both tests start from one plausible accepted
 * record and change only the fields their case is about.
 */
#include "app/src/logic/cache/cache_records.h"

#include <gtest/gtest.h>

namespace {

// Position 4 keeps a zero hash and a clear bit in usable, so the round trip also covers a gap in
// the middle of the fingerprint.
VideoRecord acceptedRecord() {
  VideoRecord r;
  r.outcome = VideoRecord::Outcome::accepted;
  r.info = VideoFileInfo{Milliseconds(61234), 1280, 720, "h264", 29.97, 2500, VideoCrop{0, 88, 0, 88}};
  for (int i = 0; i < kVideoPositions; ++i) {
    if (i == 4) continue;  // a dark frame
    r.fingerprint.hashes[i] = 0x1234567890abcdefull + static_cast<std::uint64_t>(i);
    r.fingerprint.usable |= static_cast<std::uint16_t>(1u << i);
  }
  return r;
}

TEST(VideoCacheValue, EveryOutcomeComesBackAsStored) {
  VideoRecord tooUniform = acceptedRecord();
  tooUniform.outcome = VideoRecord::Outcome::tooUniform;
  tooUniform.fingerprint.usable &= 0b11;  // two frames neither dark nor flat
  // The mask now keeps only positions 0 and 1; the rest get zero hashes, as the unused position 4
  // already has, because the whole fingerprint is compared below.
  for (int i = 2; i < kVideoPositions; ++i) tooUniform.fingerprint.hashes[i] = 0;
  // An absent bit rate must come back absent, not as zero.
  tooUniform.info.bitrateKbps.reset();
  for (const VideoRecord& record : {acceptedRecord(), tooUniform, VideoRecord{}}) {
    const std::optional<VideoRecord> back = decodeVideoValue(encodeVideoValue(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->outcome, record.outcome);
    // For an unreadable record only the outcome has to survive.
    if (record.outcome == VideoRecord::Outcome::unreadable) continue;
    EXPECT_EQ(back->fingerprint, record.fingerprint);
    EXPECT_EQ(back->info.duration, record.info.duration);
    EXPECT_EQ(back->info.codec, record.info.codec);
    EXPECT_EQ(back->info.frameRate, record.info.frameRate);
    EXPECT_EQ(back->info.bitrateKbps, record.info.bitrateKbps);
    EXPECT_EQ(back->info.crop, record.info.crop);
  }
}

TEST(VideoCacheValue, BytesThatWereNotWrittenSoAreMisses) {
  const QByteArray good = encodeVideoValue(acceptedRecord());
  VideoRecord claimsAccepted = acceptedRecord();
  claimsAccepted.fingerprint.usable &= 0b11;  // too few positions for an accepted video
  VideoRecord wideCrop = acceptedRecord();
  // The second and fourth values add up to 788, while the picture is 720 high.
  wideCrop.info.crop = VideoCrop{0, 700, 0, 88};  // more than the picture
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"unknown outcome", QByteArray(1, '\4')},
      {"cut short", good.left(good.size() - 1)},
      {"a byte too many", good + 'x'},
      {"accepted with too few positions", encodeVideoValue(claimsAccepted)},
      {"crop beyond the picture", encodeVideoValue(wideCrop)},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeVideoValue(c.bytes)) << c.name;
}

}  // namespace
