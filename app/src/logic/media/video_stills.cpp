/*
 * Gets grey frames of a video from the helper and turns them into pictures with the video's
 * proportions. takeVideoStills opens the file, has the helper sample it into square blocks, and
 * passes each block with the stream's size to stillPicture, which undoes the squeeze.
 */
#include "app/src/logic/media/video_stills.h"

#include <algorithm>
#include <cmath>

// Gives a null image when the grey bytes do not match the frame's size, since the row copies below
// rely on that size.
QImage stillPicture(const SampledFrame& frame, int width, int height, int longSide) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.grey.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
    return {};
  }
  QImage block(frame.width, frame.height, QImage::Format_Grayscale8);
  // Copied row by row because QImage pads its scan lines to four bytes, while the grey bytes are
  // packed.
  for (int y = 0; y < frame.height; ++y) {
    std::copy_n(frame.grey.data() + static_cast<std::size_t>(y) * frame.width, frame.width, block.scanLine(y));
  }
  // Without a usable video size the block's own proportions serve. For 1920 × 1080 and a long side
  // of 256 the result is 256 × 144; max keeps very flat pictures at least one pixel high.
  const double aspect = width > 0 && height > 0 ? double(width) / height : double(frame.width) / frame.height;
  const int w = aspect >= 1 ? longSide : std::max(1, static_cast<int>(std::lround(longSide * aspect)));
  const int h = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(longSide / aspect))) : longSide;
  return block.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<VideoStills> takeVideoStills(FrameHelper& helper, const FileSystem& fs, const QString& path,
                                           const std::vector<std::uint16_t>& positions, int longSide,
                                           const CancelToken& cancel) {
  const FsResult<OpenFile> open = fs.openForReading(path);
  if (!open.ok()) return std::nullopt;
  // The helper squeezes the whole picture into its block; the proportions
  // come back from the stream's own size below.
  const int block = std::clamp(longSide, 1, frames_protocol::kMaxBlockSide);
  const SampleOutcome outcome = helper.sample(*open.value, positions, block, block, cancel);
  if (outcome.status != SampleOutcome::Status::sampled || !outcome.sample) return std::nullopt;
  const VideoSample& sample = *outcome.sample;
  VideoStills stills;
  stills.videoWidth = sample.info.width;
  stills.videoHeight = sample.info.height;
  // Failed positions keep an empty entry, so indexes still match the helper's list of frames.
  for (const std::optional<SampledFrame>& frame : sample.frames) {
    QImage picture = frame ? stillPicture(*frame, sample.info.width, sample.info.height, block) : QImage();
    if (picture.isNull()) {
      stills.frames.emplace_back();
    } else {
      stills.frames.push_back(VideoStill{frame->timeMs, std::move(picture)});
    }
  }
  return stills;
}
