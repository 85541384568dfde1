#pragma once
// A counting gate: at most `width` holders at once; acquire() blocks while
// the gate is full. Built on a mutex and a condition variable, so a release
// always wakes a waiter (the standard library's counting semaphore can lose
// that wake-up and leave every thread asleep).
//
// Thread rules: acquire and release from any thread; every acquire is paired
// with one release (a holder need not be the thread that acquired). The gate
// must outlive its holders.
#include <condition_variable>
#include <cstddef>
#include <mutex>

class CountingGate {
 public:
  // `width` is at least 1.
  explicit CountingGate(std::ptrdiff_t width);
  CountingGate(const CountingGate&) = delete;
  CountingGate& operator=(const CountingGate&) = delete;

  // Takes a place, waiting until one is free.
  void acquire();
  // Takes a place if one is free now; false without waiting otherwise.
  bool try_acquire();
  // Gives a place back and wakes one waiter.
  void release();

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::ptrdiff_t free_;
};
