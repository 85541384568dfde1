/*
 * Checks which video or song a keep rule picks as the original of a duplicate group. The tests
 * build file records in memory, so no path has to exist on disk, and hand them to a one-rule
 * policy that reorders the group. The first path of the reordered group is then compared with the
 * expected one.
 */
#include "app/src/logic/removal/keep_policy.h"

#include <gtest/gtest.h>

namespace {

// Each record has the same size of 1000 bytes, so size cannot decide a case. A higher minute means
// a newer file: minute 5 is 300 seconds after minute 0.
DuplicateFile video(const char* path, int minute, int width, int height, std::optional<int> kbps, VideoCrop crop = {},
                    Milliseconds duration = Milliseconds(60000)) {
  VideoFileInfo info{duration, width, height, QStringLiteral("h264"), 25.0, kbps, crop};
  return DuplicateFile{QString::fromUtf8(path), 1000, QDateTime::fromSecsSinceEpoch(1700000000 + minute * 60, Qt::UTC),
                       false, info, {}};
}

// The chosen original is read from the front of the reordered list, so the list must not be empty.
QString originalBy(KeepRule rule, const QList<DuplicateFile>& files) {
  const DuplicateGroup group{QStringLiteral("k"), 1000, files};
  return withOriginalBy(group, KeepPolicy{rule, {}, {}}).files.front().path;
}

TEST(KeepPolicyVideos, ResolutionCountsThePictureWithoutItsBars) {
  // The letterboxed copy is larger but holds less picture.
  const QList<DuplicateFile> files{video("/old-small.mp4", 0, 640, 360, 800),
                                   video("/boxed.mp4", 1, 1280, 960, 900, VideoCrop{0, 240, 0, 240}),
                                   video("/hd.mp4", 2, 1280, 720, 700)};
  // With its bars counted, /boxed.mp4 would win with 1280 x 960 = 1,228,800 pixels against the
  // 921,600 of /hd.mp4.
  EXPECT_EQ(originalBy(KeepRule::resolution, files), "/hd.mp4");
}

TEST(KeepPolicyVideos, BitRateTakesTheHighest) {
  // The winner stands in the middle and is neither oldest nor newest, so neither position nor age
  // explains the result. The copy without a bit rate must not beat a known one.
  const QList<DuplicateFile> files{video("/a.mp4", 0, 640, 360, 800), video("/b.mp4", 1, 640, 360, 2400),
                                   video("/c.mp4", 2, 640, 360, std::nullopt)};
  EXPECT_EQ(originalBy(KeepRule::bitrate, files), "/b.mp4");
}

TEST(KeepPolicyVideos, LongestKeepsTheUntrimmedCopyThenTheLargerPicture) {
  struct Case {
    const char* name;
    QList<DuplicateFile> files;
    const char* kept;
  };
  const Case cases[] = {
      {"the newer copy is longer",
       {video("/trimmed.mp4", 0, 1280, 720, 900, {}, Milliseconds(57000)),
        video("/full.mp4", 5, 640, 360, 700, {}, Milliseconds(60000))},
       "/full.mp4"},
      {"equal lengths fall to the larger picture",
       {video("/small.mp4", 0, 640, 360, 900), video("/large.mp4", 5, 1920, 1080, 700)},
       "/large.mp4"},
      {"equal in all but age keeps the oldest",
       {video("/newer.mp4", 9, 640, 360, 900), video("/older.mp4", 1, 640, 360, 900)},
       "/older.mp4"},
  };
  // In the first case the longer copy wins although it is newer, has the smaller picture and the
  // lower bit rate. The last case lists the newer file first, so keeping the list order would
  // fail.
  for (const Case& c : cases) EXPECT_EQ(originalBy(KeepRule::longest, c.files), c.kept) << c.name;
}

TEST(KeepPolicyVideos, LongestReadsASongsDuration) {
  const auto song = [](const char* path, int minute, std::optional<Milliseconds> duration) {
    AudioFileInfo info;
    info.duration = duration;
    return DuplicateFile{QString::fromUtf8(path), 1000, QDateTime::fromSecsSinceEpoch(1700000000 + minute * 60, Qt::UTC),
                         false, info, {}};
  };
  // A song without a known duration comes first and is the oldest, yet 200,000 ms must win over
  // both 180,000 ms and the missing value.
  EXPECT_EQ(originalBy(KeepRule::longest, {song("/untagged.mp3", 0, std::nullopt), song("/short.mp3", 1, Milliseconds(180000)),
                                          song("/long.mp3", 2, Milliseconds(200000))}),
            "/long.mp3");
}

}  // namespace
