#pragma once
// One stage of an engine's per-file work on several threads, for an engine
// that must stay sequential: work(i) runs for i in [0, count) on a WorkPool,
// at most `window` items ahead of the engine, which takes the results with
// next() strictly in index order. Events, groups and counts are therefore
// exactly those of one-at-a-time processing, only sooner.
//
// The map owns what every such stage needs: the pool (its own, or one shared
// by the stages of one engine), the result slots (a ring just as long as the
// window), the hand-back of a job's exception to the engine, the skipping of
// jobs not yet started once the scan is cancelled, and on destruction the
// dropping of queued jobs and the wait for running ones.
//
// Thread rules: construct, next() and destroy on one thread (the engine's).
// `work` runs on pool threads, or inside next() when nobody has started it
// yet; with a pool one wide every job runs inside next().
#include "app/src/logic/scan/models.h"
#include "app/src/logic/scan/work_pool.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

enum class StagePriority {
  normal,
  // Queued before every job already waiting: the engine is about to need them.
  urgent,
};

// The index-ordered submission and waiting behind OrderedParallelMap.
class OrderedJobs {
 public:
  OrderedJobs(WorkPool& pool, std::size_t count, std::size_t window, StagePriority priority,
              std::function<void(std::size_t)> run);
  // Drops what was not started and waits for what runs.
  ~OrderedJobs();
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Submits what the window allows past `index`, then returns once job
  // `index` has run. Indexes must come in increasing order.
  void wait(std::size_t index);

 private:
  void submitThrough(std::size_t end);

  WorkPool& pool_;
  std::size_t count_;
  std::size_t window_;
  StagePriority priority_;
  std::function<void(std::size_t)> run_;
  std::vector<WorkPool::Ticket> tickets_;
};

template <typename Result>
class OrderedParallelMap {
 public:
  using Work = std::function<Result(std::size_t)>;

  // On a pool of its own, `threads` wide, at most aheadPerThread × threads
  // items ahead of the engine.
  OrderedParallelMap(int threads, std::size_t aheadPerThread, std::size_t count, CancelToken cancel, Work work)
      : ownPool_(std::make_unique<WorkPool>(threads)),
        ring_(ringLength(count, aheadPerThread * static_cast<std::size_t>(ownPool_->width()))),
        cancel_(std::move(cancel)),
        work_(std::move(work)),
        jobs_(*ownPool_, count, aheadPerThread * static_cast<std::size_t>(ownPool_->width()), StagePriority::normal,
              [this](std::size_t i) { run(i); }) {}

  // On a pool shared with the engine's other stages, at most `window` items
  // ahead of the engine.
  OrderedParallelMap(WorkPool& pool, std::size_t window, StagePriority priority, std::size_t count,
                     CancelToken cancel, Work work)
      : ring_(ringLength(count, window)),
        cancel_(std::move(cancel)),
        work_(std::move(work)),
        jobs_(pool, count, window, priority, [this](std::size_t i) { run(i); }) {}

  // The result of the next item in index order. Rethrows what its work threw;
  // throws ScanCancelledException when the item was skipped because the scan
  // had been cancelled before it started.
  Result next() {
    const std::size_t index = next_++;
    jobs_.wait(index);
    Slot slot = std::exchange(ring_[index % ring_.size()], Slot{});
    if (slot.error) std::rethrow_exception(slot.error);
    if (!slot.value) throw ScanCancelledException{};
    return std::move(*slot.value);
  }

 private:
  struct Slot {
    std::optional<Result> value;  // empty when skipped after a cancel
    std::exception_ptr error;
  };

  // A job never writes a slot the engine has yet to read: at most window + 1
  // items are in flight, the one waited for included.
  static std::size_t ringLength(std::size_t count, std::size_t window) {
    return std::max<std::size_t>(1, std::min(count, window + 1));
  }

  void run(std::size_t index) {
    Slot& slot = ring_[index % ring_.size()];
    if (cancel_.isCancelled()) return;
    try {
      slot.value.emplace(work_(index));
    } catch (...) {
      slot.error = std::current_exception();
    }
  }

  std::unique_ptr<WorkPool> ownPool_;  // first in, last out: its threads outlive the jobs
  std::vector<Slot> ring_;
  CancelToken cancel_;
  Work work_;
  std::size_t next_ = 0;
  OrderedJobs jobs_;  // last in, first out: no job outlives the slots it writes
};

// Threads for a stage: `requested` when above 0, else defaultWorkWidth(roots).
int workWidth(int requested, const QStringList& roots);
