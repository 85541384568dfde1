/*
 * Checks how still pictures are taken from a video through the frames helper and given the video's
 * proportions, and that unreadable, missing or cancelled input yields none.
 */
#include "app/src/logic/media/video_stills.h"

#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "app/src/logic/engines/tests/video_test_clips.h"
#include "app/src/logic/media/video_fingerprint.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoStills, TheHelpersBlocksComeBackInTheVideosProportions) {
  FrameHelper helper(defaultFramesHelperPath(), {});
  const std::optional<VideoStills> stills = takeVideoStills(
      helper, localFileSystem(), scanPath(videoTestClips().copies.front()), videoSamplePositions(), 256, {});
  ASSERT_TRUE(stills.has_value());
  ASSERT_EQ(stills->frames.size(), videoSamplePositions().size());
  // The clips are 160 × 90: 16:9 at 256 pixels across.
  EXPECT_EQ(stills->videoWidth, 160);
  EXPECT_EQ(stills->videoHeight, 90);
  // Starting at -1 allows a first still at time 0. After it the times must strictly rise, which
  // two positions answered with the same frame would break.
  std::int64_t last = -1;
  for (const std::optional<VideoStill>& still : stills->frames) {
    ASSERT_TRUE(still.has_value());
    // 256 × 90 / 160 = 144.
    EXPECT_EQ(still->picture.size(), QSize(256, 144));
    EXPECT_GT(still->timeMs, last);
    last = still->timeMs;
  }
  // Distinct scenes give distinct pictures: the frames are not all one.
  EXPECT_NE(stills->frames.front()->picture, stills->frames.back()->picture);
}

TEST(VideoStills, WhatTheHelperCannotReadGivesNothing) {
  TempTree tree;
  const std::string text = tree.write("notes.mp4", "not a video at all\n");
  FrameHelper helper(defaultFramesHelperPath(), {});
  for (const std::string& path : {text, tree.path("missing.mp4")}) {
    EXPECT_FALSE(takeVideoStills(helper, localFileSystem(), scanPath(path), {5000}, 128, {})) << path;
  }
  // The clip is a good one, so only the token, cancelled before the call, can be the reason for an
  // empty result.
  CancelToken cancelled;
  cancelled.cancel();
  EXPECT_FALSE(takeVideoStills(helper, localFileSystem(), scanPath(videoTestClips().copies.front()), {5000}, 128,
                               cancelled));
}

TEST(VideoStills, APortraitBlockIsStretchedToItsHeight) {
  SampledFrame frame{0, 4, 4, std::vector<std::uint8_t>(16, 200)};
  // The longer side gets the 128 pixels, leaving 1080 × 128 / 1920 = 72 across. An even block of
  // 200 stays 200 under scaling, so the pixel check does not depend on how it is stretched.
  const QImage portrait = stillPicture(frame, 1080, 1920, 128);
  EXPECT_EQ(portrait.size(), QSize(72, 128));
  EXPECT_EQ(qGray(portrait.pixel(10, 10)), 200);
  // A block whose bytes do not fill it is no picture.
  frame.grey.pop_back();
  EXPECT_TRUE(stillPicture(frame, 1080, 1920, 128).isNull());
}

}  // namespace
