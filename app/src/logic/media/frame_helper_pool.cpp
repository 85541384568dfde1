/*
 * Keeps idle helpers as a stack under one mutex: the last one returned is lent first, and an empty
 * stack yields a new one.
 */
#include "app/src/logic/media/frame_helper_pool.h"

std::unique_ptr<FrameHelper> FrameHelperPool::take() {
  std::lock_guard lock(mutex_);
  if (idle_.empty()) return std::make_unique<FrameHelper>(executable_, limits_);
  std::unique_ptr<FrameHelper> helper = std::move(idle_.back());
  idle_.pop_back();
  return helper;
}

void FrameHelperPool::giveBack(std::unique_ptr<FrameHelper> helper) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(helper));
}
