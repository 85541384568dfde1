#pragma once
// Pictures of a video for the review: the frames at some of the scan's
// sampling positions, taken by the decoding helper, so a video is never
// decoded in the process that asks. The helper answers in grey blocks of a
// fixed size; each is stretched back to the video's proportions.
//
// Blocks while the helper works (up to its deadline): call it off the
// interface thread. Thread-safe as long as each thread has its own helper
// (a FrameHelperPool lends them).
#include "app/src/logic/media/frame_helper.h"
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct VideoStill {
  std::int64_t timeMs = 0;
  QImage picture;  // grey, in the video's proportions
};

struct VideoStills {
  // One per position asked for; none where nothing could be decoded.
  std::vector<std::optional<VideoStill>> frames;
  int videoWidth = 0;
  int videoHeight = 0;
};

// The frames of the video at `path` at `positions` (ten-thousandths of its
// duration, ascending), each at most `longSide` pixels on its longer side
// (up to the helper's block size). None when the file cannot be opened or the
// helper cannot read it, or on a cancel.
std::optional<VideoStills> takeVideoStills(FrameHelper& helper, const FileSystem& fs, const QString& path,
                                           const std::vector<std::uint16_t>& positions, int longSide,
                                           const CancelToken& cancel);

// The grey block of a sampled frame as a picture of `width` × `height`'s
// proportions, `longSide` pixels on its longer side.
QImage stillPicture(const SampledFrame& frame, int width, int height, int longSide);
