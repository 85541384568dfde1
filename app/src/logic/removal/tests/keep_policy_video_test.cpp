#include "app/src/logic/removal/keep_policy.h"

#include <gtest/gtest.h>

namespace {

DuplicateFile video(const char* path, int minute, int width, int height, std::optional<int> kbps, VideoCrop crop = {}) {
  VideoFileInfo info{Milliseconds(60000), width, height, QStringLiteral("h264"), 25.0, kbps, crop};
  return DuplicateFile{QString::fromUtf8(path), 1000, QDateTime::fromSecsSinceEpoch(1700000000 + minute * 60, Qt::UTC),
                       false, info, {}};
}

QString originalBy(KeepRule rule, const QList<DuplicateFile>& files) {
  const DuplicateGroup group{QStringLiteral("k"), 1000, files};
  return withOriginalBy(group, KeepPolicy{rule, {}, {}}).files.front().path;
}

TEST(KeepPolicyVideos, ResolutionCountsThePictureWithoutItsBars) {
  // The letterboxed copy is larger but holds less picture.
  const QList<DuplicateFile> files{video("/old-small.mp4", 0, 640, 360, 800),
                                   video("/boxed.mp4", 1, 1280, 960, 900, VideoCrop{0, 240, 0, 240}),
                                   video("/hd.mp4", 2, 1280, 720, 700)};
  EXPECT_EQ(originalBy(KeepRule::resolution, files), "/hd.mp4");
}

TEST(KeepPolicyVideos, BitRateTakesTheHighest) {
  const QList<DuplicateFile> files{video("/a.mp4", 0, 640, 360, 800), video("/b.mp4", 1, 640, 360, 2400),
                                   video("/c.mp4", 2, 640, 360, std::nullopt)};
  EXPECT_EQ(originalBy(KeepRule::bitrate, files), "/b.mp4");
}

}  // namespace
