/*
 * Runs submitted jobs on a fixed set of threads fed from one queue, or on the thread that waits
 * for them. A job goes from queued to running under its own mutex, and whoever makes that move
 * runs it, so a worker and wait() never both do. The pool's mutex guards the queue and the stop
 * flag and is released before a job's mutex is taken.
 */
#include "app/src/logic/scan/work_pool.h"

#include "core/src/platform/storage_info.h"

#include <algorithm>

struct WorkPool::Job {
  std::function<void()> work;
  enum class State { queued, running, done } state = State::queued;
  std::mutex mutex;
  std::condition_variable finished;
};

WorkPool::WorkPool(int width) : width_(std::max(1, width)) {
  // With one worker the engine's own thread is the worker: jobs run in wait().
  if (width_ <= 1) return;
  threads_.reserve(static_cast<std::size_t>(width_));
  for (int i = 0; i < width_; ++i) threads_.emplace_back([this] { workerLoop(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker about to sleep cannot miss the wake-up that follows.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkPool::Ticket WorkPool::submit(std::function<void()> work, bool urgent) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  // Without threads the job stays out of the queue; its queued state alone makes wait() run it.
  if (threads_.empty()) return job;
  {
    std::lock_guard lock(mutex_);
    if (urgent) {
      queue_.push_front(job);
    } else {
      queue_.push_back(job);
    }
  }
  wake_.notify_one();
  return job;
}

void WorkPool::wait(const Ticket& ticket) {
  {
    std::unique_lock lock(ticket->mutex);
    if (ticket->state == Job::State::queued) {
      // Nobody took it yet: run it here rather than wait for a free thread.
      ticket->state = Job::State::running;
      // run() locks this same mutex to mark the job done, so it must be free by then.
      lock.unlock();
      run(*ticket);
      return;
    }
    ticket->finished.wait(lock, [&] { return ticket->state == Job::State::done; });
  }
}

// A job dropped here may still sit in the queue; the worker that pops it sees done and skips it.
void WorkPool::abandon(const Ticket& ticket) {
  std::unique_lock lock(ticket->mutex);
  if (ticket->state == Job::State::queued) {
    ticket->state = Job::State::done;
    return;
  }
  ticket->finished.wait(lock, [&] { return ticket->state == Job::State::done; });
}

void WorkPool::run(Job& job) {
  job.work();
  // Frees what the work captured before done is announced, so nothing of it outlives the wait.
  job.work = nullptr;
  std::lock_guard lock(job.mutex);
  job.state = Job::State::done;
  job.finished.notify_all();
}

void WorkPool::workerLoop() {
  for (;;) {
    Ticket job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    {
      std::lock_guard lock(job->mutex);
      if (job->state != Job::State::queued) continue;  // the engine ran it itself
      job->state = Job::State::running;
    }
    run(*job);
  }
}

// hardware_concurrency() may return 0 when the count is unknown.
int coreCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

int readStreamsFor(StorageKind kind) {
  switch (kind) {
    case StorageKind::rotational:
      return 1;
    case StorageKind::solidState:
      return 8;
    case StorageKind::unknown:
      break;
  }
  // Enough to keep a virtual or bridged disk's queue busy, few enough not to
  // thrash one that turns out to spin.
  return 4;
}

int defaultWorkWidth(const QStringList& roots) {
  // all_of is true for an empty list, so without the first test no roots would count as all
  // spinning.
  const bool allSpinning = !roots.isEmpty() && std::all_of(roots.begin(), roots.end(), [](const QString& root) {
    return storageKindOf(root) == StorageKind::rotational;
  });
  return allSpinning ? std::min(2, coreCount()) : coreCount();
}
