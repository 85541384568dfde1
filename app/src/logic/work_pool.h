#pragma once
// Per-file work on several threads for an engine that must stay sequential.
// The engine submits jobs ahead of where it is and waits for them in its own
// order, so events, groups and counts are exactly those of one-at-a-time
// processing, only sooner. A job writes its result into storage the engine
// owns (one slot per job); wait() orders that write before the engine reads it.
//
// Thread rules: submit, wait and the destructor are called from one thread
// (the engine's). Jobs run on pool threads or, when nobody has started them
// yet, inside wait() on the engine's thread. A width of 1 starts no thread at
// all: every job runs inside wait(), which reproduces one-at-a-time work.
#include "core/src/platform/storage_info.h"

#include <QStringList>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkPool {
 public:
  struct Job;
  using Ticket = std::shared_ptr<Job>;

  explicit WorkPool(int width);
  // Drops jobs nobody started and waits for the running ones.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int width() const { return width_; }
  // `urgent` jobs go before queued ones: the engine is about to wait for them.
  Ticket submit(std::function<void()> work, bool urgent = false);
  // Returns once the job has run, running it here if no thread has taken it.
  void wait(const Ticket& ticket);
  // Drops the job if nobody started it, else waits for it to finish.
  void abandon(const Ticket& ticket);

 private:
  void workerLoop();
  static void run(Job& job);

  int width_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Ticket> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Calls work(i) for i in [0, count) on the pool, at most `window` items ahead
// of the consumer, which calls wait(i) for increasing i.
class OrderedPrefetch {
 public:
  OrderedPrefetch(WorkPool& pool, std::size_t count, std::function<void(std::size_t)> work, std::size_t window);
  // Drops what was not started and waits for what runs, so no job outlives
  // the storage it writes to (declare the storage before the prefetch).
  ~OrderedPrefetch();
  OrderedPrefetch(const OrderedPrefetch&) = delete;
  OrderedPrefetch& operator=(const OrderedPrefetch&) = delete;
  void wait(std::size_t index);

 private:
  WorkPool& pool_;
  std::size_t count_;
  std::function<void(std::size_t)> work_;
  std::size_t window_;
  std::vector<WorkPool::Ticket> tickets_;
};

// Reads at once that suit a device of this kind: one on a spinning disk
// (parallel reads make it seek), several where parallel reads overlap.
int readStreamsFor(StorageKind kind);

// Threads for per-file work that reads and decodes in one step (images,
// music, sound): every core, but at most two when every root is on a disk
// known to spin. Never one on a machine with more cores.
int defaultWorkWidth(const QStringList& roots);

// The cores, at least 1.
int coreCount();
