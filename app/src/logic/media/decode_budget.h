#pragma once
// The memory that image decodes in flight may hold together. Every decode
// asks for the bytes its pixels will take before it starts and waits until
// they fit, so memory stays bounded whatever the number of threads: sixteen
// GIFs whose logical screen declares 200 megapixels each are decoded one
// after another, not eight at once.
//
// Thread rules: any thread may acquire; a lease may be released (destroyed)
// on any thread.
#include "app/src/logic/scan/models.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

class DecodeBudget {
 public:
  explicit DecodeBudget(std::int64_t capacity) : capacity_(capacity) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // Bytes held until destroyed (or moved from).
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::int64_t bytes() const { return bytes_; }

   private:
    friend class DecodeBudget;
    Lease(DecodeBudget* owner, std::int64_t bytes) : owner_(owner), bytes_(bytes) {}
    DecodeBudget* owner_ = nullptr;
    std::int64_t bytes_ = 0;
  };

  // Waits until `bytes` fit beside what others hold, then holds them. A
  // request above the whole capacity is held as the whole capacity: such a
  // decode runs alone (the per-image limits decide whether it runs at all).
  // Nothing once `cancel` is set; a waiting call notices within a few
  // milliseconds.
  std::optional<Lease> acquire(std::int64_t bytes, const CancelToken& cancel);

  std::int64_t capacity() const { return capacity_; }
  std::int64_t held() const;

  // The one budget every image decode of the process shares.
  static DecodeBudget& process();

 private:
  void release(std::int64_t bytes);

  const std::int64_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::int64_t held_ = 0;
};
