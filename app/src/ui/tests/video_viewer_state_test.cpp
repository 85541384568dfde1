#include "app/src/ui/video_viewer_state.h"

#include <gtest/gtest.h>

namespace {

using Frames = VideoViewerState::Frames;

TEST(VideoViewerState, StartsWithTheOriginalBesideTheChosenMember) {
  const struct {
    int count;
    int start;
    int left;
    int right;
  } cases[] = {
      {3, 2, 0, 2},   // a copy beside the original
      {3, 0, 0, 1},   // opened on the original: the next member beside it
      {3, 9, 0, 2},   // clamped to the last
      {3, -4, 0, 1},  // clamped to the first, which is the original
      {1, 0, 0, 0},   // a lone member stands on both sides
  };
  for (const auto& c : cases) {
    const VideoViewerState state(c.count, c.start);
    EXPECT_EQ(state.member(ViewerSide::left), c.left) << c.count << "/" << c.start;
    EXPECT_EQ(state.member(ViewerSide::right), c.right) << c.count << "/" << c.start;
  }
}

TEST(VideoViewerState, ASideStepsOverTheOtherSidesMemberAndStopsAtTheEnds) {
  VideoViewerState state(4, 1);  // 0 | 1
  EXPECT_FALSE(state.canStep(ViewerSide::right, -1));  // 0 is taken, nothing before it
  EXPECT_TRUE(state.step(ViewerSide::right, +1));
  EXPECT_EQ(state.member(ViewerSide::right), 2);
  EXPECT_TRUE(state.step(ViewerSide::left, +1));  // 0 -> 1
  EXPECT_TRUE(state.step(ViewerSide::left, +1));  // 1 -> 3, over the right side's 2
  EXPECT_EQ(state.member(ViewerSide::left), 3);
  EXPECT_FALSE(state.step(ViewerSide::left, +1));
  EXPECT_EQ(state.member(ViewerSide::left), 3);
  EXPECT_TRUE(state.step(ViewerSide::right, -1));  // 2 -> 1
  EXPECT_TRUE(state.step(ViewerSide::right, -1));  // 1 -> 0
  EXPECT_FALSE(state.step(ViewerSide::right, -1));
  EXPECT_EQ(state.member(ViewerSide::right), 0);

  // A pair has nowhere to go; a lone member neither.
  VideoViewerState pair(2, 1);
  for (ViewerSide side : {ViewerSide::left, ViewerSide::right}) {
    EXPECT_FALSE(pair.step(side, -1));
    EXPECT_FALSE(pair.step(side, +1));
  }
  EXPECT_FALSE(VideoViewerState(1, 0).canStep(ViewerSide::right, +1));
}

TEST(VideoViewerState, FramesAreLoadingUntilTheyArriveAndAreReadOnce) {
  VideoViewerState state(3, 2);
  EXPECT_FALSE(state.isRequested(0));
  EXPECT_EQ(state.framesOf(0), Frames::loading);
  state.markRequested(0);
  state.markRequested(2);
  EXPECT_TRUE(state.isRequested(0));
  EXPECT_EQ(state.framesOf(0), Frames::loading);
  EXPECT_EQ(state.rowCount(), 0);

  VideoStills stills;
  stills.frames.resize(12);
  stills.frames[3] = VideoStill{1000, QImage(16, 9, QImage::Format_Grayscale8)};
  state.setStills(0, stills);
  state.setStills(2, std::nullopt);
  EXPECT_EQ(state.framesOf(0), Frames::read);
  ASSERT_NE(state.stillsOf(0), nullptr);
  EXPECT_EQ(state.stillsOf(0)->frames[3]->timeMs, 1000);
  EXPECT_EQ(state.framesOf(2), Frames::unreadable);
  EXPECT_EQ(state.stillsOf(2), nullptr);
  EXPECT_EQ(state.rowCount(), 12);
  // Asking again changes nothing that arrived.
  state.markRequested(0);
  EXPECT_EQ(state.framesOf(0), Frames::read);
}

}  // namespace
