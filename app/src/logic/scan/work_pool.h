#pragma once
// The threads behind OrderedParallelMap (ordered_parallel_map.h), which is how
// engines use them. A job writes its result into storage its submitter owns;
// wait() orders that write before the submitter reads it.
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

// Reads at once that suit a device of this kind: one on a spinning disk
// (parallel reads make it seek), several where parallel reads overlap.
int readStreamsFor(StorageKind kind);

// Threads for per-file work that reads and decodes in one step (images,
// music, sound): every core, but at most two when every root is on a disk
// known to spin. Never one on a machine with more cores.
int defaultWorkWidth(const QStringList& roots);

// The cores, at least 1.
int coreCount();
