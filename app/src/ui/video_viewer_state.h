#pragma once
// What the frame viewer of the videos mode remembers while it is open: which
// two members of the group stand side by side, and how far the frames of
// each member have come. The left side starts at the group's original, the
// right side at the member the viewer was opened on (the next member when
// that is the original), so a person compares a copy with what is kept.
// The two sides never show the same member while the group has two.
// Plain value logic, interface thread.
#include "app/src/logic/media/video_stills.h"

#include <QHash>

#include <optional>

enum class ViewerSide { left, right };

class VideoViewerState {
 public:
  enum class Frames { loading, read, unreadable };

  // `count` must be at least 1; `start` is clamped to the members.
  VideoViewerState(int count, int start);

  int count() const { return count_; }
  int member(ViewerSide side) const { return side == ViewerSide::left ? left_ : right_; }
  // Whether `step` (-1 or +1) would move that side to another member.
  bool canStep(ViewerSide side, int step) const { return target(side, step).has_value(); }
  // Moves one side by `step` members, passing over the other side's member;
  // returns whether it moved.
  bool step(ViewerSide side, int step);

  Frames framesOf(int member) const;
  // The stills of a member once read; none while loading or when unreadable.
  const VideoStills* stillsOf(int member) const;
  // A member's frames arrived (none: the helper could not read the video).
  void setStills(int member, std::optional<VideoStills> stills);
  // Whether the member's frames were asked for already (loading or done).
  bool isRequested(int member) const { return frames_.contains(member); }
  void markRequested(int member);

  // The number of frame rows: the most frames either side has.
  int rowCount() const;

 private:
  std::optional<int> target(ViewerSide side, int step) const;

  int count_;
  int left_;
  int right_;
  QHash<int, std::optional<VideoStills>> frames_;  // present: requested; value: read
  QHash<int, bool> done_;
};
