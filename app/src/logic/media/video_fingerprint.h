#pragma once
// What the videos mode keeps of a video and how two are compared. A video is
// sampled at kVideoPositions positions spread over 5 % to 95 % of its
// duration (most intros and end credits fall outside); black bars found in
// most of the sampled frames are cut off, near-black and flat frames set
// aside, and each remaining frame gets the images mode's perceptual hash.
//
// Two videos match when at least 60 % of each one's usable positions find a
// frame within the frame distance at the same position of the other or at
// a neighbouring one, so a trim of a few percent still lines up, while a
// mirrored copy, a clip of another length cut from the same footage or a
// clip that shares only its intro does not.
//
// Pure functions and plain values; any thread.
#include "app/src/logic/media/frame_helper.h"
#include "app/src/logic/scan/models.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kVideoPositions = 12;
// The grey block the helper shrinks each sampled frame to.
inline constexpr int kVideoBlockSide = 128;
// A video with fewer usable positions is not compared.
inline constexpr int kMinUsablePositions = 6;

// Ten-thousandths of the duration: 500, ..., 9500.
const std::vector<std::uint16_t>& videoSamplePositions();

struct VideoFingerprint {
  std::array<std::uint64_t, kVideoPositions> hashes{};  // 0 where not usable
  std::uint16_t usable = 0;                              // bit i: position i has a hash

  bool isUsable(int position) const { return (usable >> position) & 1u; }
  int usableCount() const;
  friend bool operator==(const VideoFingerprint&, const VideoFingerprint&) = default;
};

// One video as the scan keeps it: its fingerprint and details, or why it
// takes no part.
struct VideoRecord {
  enum class Outcome : std::uint8_t {
    accepted = 1,
    unreadable = 2,  // not a video the helper reads, or too few positions decoded
    tooUniform = 3,  // decoded, but too few frames neither dark nor flat
  };
  Outcome outcome = Outcome::unreadable;
  VideoFingerprint fingerprint;
  VideoFileInfo info;  // for accepted and tooUniform
};

// Crop, usability and hashes of a helper's sample; `fileSize` gives the bit
// rate when the container does not.
VideoRecord videoRecordOf(const VideoSample& sample, std::int64_t fileSize);

// The black bars of the frames, in block rows and columns: each side's bar
// is the thinnest one seen over the frames that are not dark as a whole.
// None unless at least three such frames agree on a bar.
struct BlockCrop {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const BlockCrop&, const BlockCrop&) = default;
};
BlockCrop blockCropOf(const std::vector<const SampledFrame*>& frames);

// The two videos' positions agree as described above at `maxDistance` bits.
bool videosMatch(const VideoFingerprint& a, const VideoFingerprint& b, int maxDistance);

// |a - b| at most `tolerancePercent` of the longer; always with none.
bool videoDurationsAgree(Milliseconds a, Milliseconds b, std::optional<int> tolerancePercent);
