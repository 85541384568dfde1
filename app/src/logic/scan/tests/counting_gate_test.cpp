#include "app/src/logic/scan/counting_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

namespace {

// Runs `body` on another thread; a body still running after the deadline is
// a hang (a lost wake-up leaves every thread asleep), which ends the test
// program with a message instead of stalling the suite.
template <typename Body>
void withWatchdog(std::chrono::seconds deadline, const char* what, Body body) {
  std::future<void> done = std::async(std::launch::async, body);
  if (done.wait_for(deadline) != std::future_status::ready) {
    std::fprintf(stderr, "watchdog: %s did not finish within %llds: threads are stuck in the gate\n", what,
                 static_cast<long long>(deadline.count()));
    std::abort();
  }
  done.get();
}

// Many threads take and give back places as fast as they can, the pattern
// that stalled a scan: places are never over-granted and nobody sleeps
// forever.
TEST(CountingGate, ManyThreadsNeverOvertakeItsWidthAndNeverStall) {
  for (const std::ptrdiff_t width : {1, 2, 3, 8}) {
    SCOPED_TRACE(width);
    CountingGate gate(width);
    std::atomic<int> holders{0};
    std::atomic<int> mostHolders{0};
    std::atomic<long> passes{0};
    constexpr int kThreads = 16;
    constexpr int kRounds = 20000;
    withWatchdog(std::chrono::seconds(60), "hammering the gate", [&] {
      std::vector<std::thread> threads;
      for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
          for (int r = 0; r < kRounds; ++r) {
            gate.acquire();
            const int now = holders.fetch_add(1) + 1;
            int seen = mostHolders.load();
            while (now > seen && !mostHolders.compare_exchange_weak(seen, now)) {
            }
            if ((r + t) % 64 == 0) std::this_thread::yield();
            holders.fetch_sub(1);
            gate.release();
            passes.fetch_add(1);
          }
        });
      }
      for (std::thread& thread : threads) thread.join();
    });
    EXPECT_EQ(passes.load(), long{kThreads} * kRounds);
    EXPECT_LE(mostHolders.load(), width);
    EXPECT_GE(mostHolders.load(), 1);
  }
}

// A place taken on one thread may be given back on another; every waiter is
// woken by some release.
TEST(CountingGate, ReleasesFromOtherThreadsWakeEveryWaiter) {
  CountingGate gate(1);
  gate.acquire();
  constexpr int kWaiters = 8;
  std::atomic<int> through{0};
  withWatchdog(std::chrono::seconds(30), "waking waiters", [&] {
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
      waiters.emplace_back([&] {
        gate.acquire();
        through.fetch_add(1);
      });
    }
    // Each waiter that gets through keeps its place; the releases come from
    // this thread, never from the one that acquired.
    for (int i = 0; i < kWaiters; ++i) {
      gate.release();
      while (through.load() < i + 1) std::this_thread::yield();
    }
    for (std::thread& waiter : waiters) waiter.join();
  });
  EXPECT_EQ(through.load(), kWaiters);
}

}  // namespace
