/*
 * Tracks which member each side shows and how far each member's frames have come. A request puts
 * an empty entry in frames_; the result replaces it and sets done_, so an empty entry means
 * loading until done_ is set and unreadable afterwards.
 */
#include "app/src/ui/video_viewer_state.h"

#include <algorithm>

VideoViewerState::VideoViewerState(int count, int start) : count_(std::max(1, count)), left_(0) {
  const int at = std::clamp(start, 0, count_ - 1);
  // With one member both sides show 0; with five, start 0 gives right 1 and start 9 gives right 4.
  right_ = at != 0 ? at : std::min(1, count_ - 1);
}

std::optional<int> VideoViewerState::target(ViewerSide side, int step) const {
  if (step == 0) return std::nullopt;
  const int other = member(side == ViewerSide::left ? ViewerSide::right : ViewerSide::left);
  int next = member(side) + step;
  // With left at 0 and right at 1 of three, left +1 lands on 2, while right -1 reaches -1 and is
  // refused.
  if (next == other && count_ > 1) next += step;
  if (next < 0 || next >= count_) return std::nullopt;
  return next;
}

bool VideoViewerState::step(ViewerSide side, int step) {
  const std::optional<int> next = target(side, step);
  if (!next) return false;
  (side == ViewerSide::left ? left_ : right_) = *next;
  return true;
}

VideoViewerState::Frames VideoViewerState::framesOf(int member) const {
  if (!done_.value(member)) return Frames::loading;
  return frames_.value(member) ? Frames::read : Frames::unreadable;
}

const VideoStills* VideoViewerState::stillsOf(int member) const {
  const auto found = frames_.constFind(member);
  // The pointer leads into frames_, so don't keep it across a later insert.
  return found != frames_.constEnd() && found->has_value() ? &**found : nullptr;
}

void VideoViewerState::setStills(int member, std::optional<VideoStills> stills) {
  frames_.insert(member, std::move(stills));
  done_.insert(member, true);
}

void VideoViewerState::markRequested(int member) {
  // Without this check a repeated request would wipe stills that have already arrived.
  if (!frames_.contains(member)) frames_.insert(member, std::nullopt);
}

int VideoViewerState::rowCount() const {
  int rows = 0;
  for (ViewerSide side : {ViewerSide::left, ViewerSide::right}) {
    if (const VideoStills* stills = stillsOf(member(side))) rows = std::max(rows, static_cast<int>(stills->frames.size()));
  }
  return rows;
}
