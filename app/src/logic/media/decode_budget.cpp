/*
 * Keeps a running count of the bytes lent to decodes and blocks a new request until it fits.
 * acquire() adds to the count and hands out a Lease; the lease's destructor or a move assignment
 * over it gives the bytes back through release(), which wakes the waiters. The budget must outlive
 * its leases, which point back to it.
 */
#include "app/src/logic/media/decode_budget.h"

#include "app/src/logic/media/image_decode.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// The token has no way to signal; a waiter looks at it this often.
constexpr std::chrono::milliseconds kCancelPoll{10};

}  // namespace

DecodeBudget::Lease::Lease(Lease&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

DecodeBudget::Lease& DecodeBudget::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    if (owner_) owner_->release(bytes_);
    owner_ = std::exchange(other.owner_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

DecodeBudget::Lease::~Lease() {
  if (owner_) owner_->release(bytes_);
}

std::optional<DecodeBudget::Lease> DecodeBudget::acquire(std::int64_t bytes, const CancelToken& cancel) {
  const std::int64_t wanted = std::clamp<std::int64_t>(bytes, 0, capacity_);
  std::unique_lock lock(mutex_);
  // The wait gives up the mutex, so the sum is tested again after each wake-up. Test and addition
  // happen under one lock; two waiters cannot both take the same room.
  while (held_ + wanted > capacity_) {
    if (cancel.isCancelled()) return std::nullopt;
    room_.wait_for(lock, kCancelPoll);
  }
  if (cancel.isCancelled()) return std::nullopt;
  held_ += wanted;
  return Lease(this, wanted);
}

std::int64_t DecodeBudget::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

void DecodeBudget::release(std::int64_t bytes) {
  {
    std::lock_guard lock(mutex_);
    held_ -= bytes;
  }
  room_.notify_all();
}

DecodeBudget& DecodeBudget::process() {
  // As many decoded bytes as one image at the pixel budget in 32-bit colour.
  static DecodeBudget budget(kImagePixelBudget * 4);
  return budget;
}
