/*
 * Checks how a frame helper process behaves over successive files: it returns frames in order,
 * carries on from one file to the next, and ends a sample when killed, cancelled or missing. A
 * clip is opened through a reader that runs a callback before each read, which lets a test act
 * while the helper is waiting for bytes. The outcome status, together with the process id, then
 * shows what became of the helper.
 */
#include "app/src/logic/media/frame_helper.h"

#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "app/src/logic/engines/tests/video_test_clips.h"
#include "app/src/logic/media/video_fingerprint.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>

namespace {

// Serves a file through the scan's own door and runs `beforeRead` before
// every read the helper asks for.
class WatchedReader : public FileReader {
 public:
  WatchedReader(OpenFile file, std::function<void()> beforeRead)
      : file_(std::move(file)), beforeRead_(std::move(beforeRead)) {}
  std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const override {
    beforeRead_();
    return file_.readAt(offset, buffer, length);
  }

 private:
  OpenFile file_;
  std::function<void()> beforeRead_;
};

OpenFile openClip(const std::string& path, std::function<void()> beforeRead = [] {}) {
  FsResult<OpenFile> open = localFileSystem().openForReading(scanPath(path));
  if (!open.ok()) throw std::runtime_error("cannot open " + path);
  // Read before the move below empties *open.value; the new OpenFile carries the same status
  // around the wrapped reader.
  const FileStatus status = open.value->status();
  return OpenFile(std::make_unique<WatchedReader>(std::move(*open.value), std::move(beforeRead)), status);
}

SampleOutcome sampleClip(FrameHelper& helper, const OpenFile& file, const CancelToken& cancel = {}) {
  return helper.sample(file, videoSamplePositions(), kVideoBlockSide, kVideoBlockSide, cancel);
}

TEST(FrameHelper, SamplesEveryPositionInOrderAndIsReusedForTheNextFile) {
  FrameHelper helper(defaultFramesHelperPath(), {});
  const SampleOutcome first = sampleClip(helper, openClip(videoTestClips().copies.front()));
  ASSERT_EQ(first.status, SampleOutcome::Status::sampled);
  ASSERT_EQ(first.sample->frames.size(), videoSamplePositions().size());
  // Starting at -1 lets a first frame at 0 ms pass the strictly-greater check, which also rejects
  // one frame returned for two positions.
  std::int64_t last = -1;
  for (std::size_t i = 0; i < first.sample->frames.size(); ++i) {
    const std::optional<SampledFrame>& frame = first.sample->frames[i];
    ASSERT_TRUE(frame.has_value()) << "position " << i;
    // Each frame lies at its position of the 12-second clip, within a frame or two.
    EXPECT_NEAR(frame->timeMs, 12000 * videoSamplePositions()[i] / 10000, 100);
    EXPECT_GT(frame->timeMs, last);
    last = frame->timeMs;
  }
  const pid_t process = helper.processId();
  EXPECT_EQ(sampleClip(helper, openClip(videoTestClips().copies[1])).status, SampleOutcome::Status::sampled);
  // An unchanged id means the second file was served by the same process, not by a restarted one.
  EXPECT_EQ(helper.processId(), process);
}

TEST(FrameHelper, AHelperKilledAtWorkLosesOnlyItsFile) {
  FrameHelper helper(defaultFramesHelperPath(), {});
  bool killed = false;
  const OpenFile doomed = openClip(videoTestClips().copies.front(), [&] {
    // Signal only on the first read. kill() given -1, the id reported after a cancel, would reach
    // every process the user may signal.
    if (killed) return;
    killed = true;
    kill(helper.processId(), SIGKILL);
  });
  EXPECT_EQ(sampleClip(helper, doomed).status, SampleOutcome::Status::unreadable);
  // Without this, a helper that never started would pass the check above, since that also gives
  // unreadable.
  EXPECT_TRUE(killed);
  // A fresh helper takes the next file.
  EXPECT_EQ(sampleClip(helper, openClip(videoTestClips().copies.front())).status, SampleOutcome::Status::sampled);
}

TEST(FrameHelper, ACancelEndsTheSampleAtOnce) {
  FrameHelper helper(defaultFramesHelperPath(), {std::chrono::minutes(10), 30});
  CancelToken cancel;
  const OpenFile file = openClip(videoTestClips().copies.front(), [&] { cancel.cancel(); });
  EXPECT_EQ(sampleClip(helper, file, cancel).status, SampleOutcome::Status::cancelled);
  EXPECT_EQ(helper.processId(), -1);
}

TEST(FrameHelper, AMissingHelperMakesFilesUnreadable) {
  FrameHelper helper("/nonexistent/sorvinde-frames", {});
  EXPECT_EQ(sampleClip(helper, openClip(videoTestClips().copies.front())).status, SampleOutcome::Status::unreadable);
}

}  // namespace
