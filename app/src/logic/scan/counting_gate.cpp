/*
 * A mutex guards the number of free places, which acquirers lower and releasers raise.
 */
#include "app/src/logic/scan/counting_gate.h"

#include <algorithm>

// A width of 0 or less becomes 1, or acquire() could block forever.
CountingGate::CountingGate(std::ptrdiff_t width) : free_(std::max<std::ptrdiff_t>(1, width)) {}

void CountingGate::acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return free_ > 0; });
  --free_;
}

bool CountingGate::try_acquire() {
  std::lock_guard lock(mutex_);
  if (free_ == 0) return false;
  --free_;
  return true;
}

void CountingGate::release() {
  {
    std::lock_guard lock(mutex_);
    ++free_;
  }
  freed_.notify_one();
}
