/*
 * Checks that results worked out on several threads come back through next() in job order, with a
 * bounded number of jobs ahead of the reader. A job's exception and a cancelled scan reach the
 * caller through next() as well. Each test runs with one thread and with more.
 */
#include "app/src/logic/scan/ordered_parallel_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(OrderedParallelMap, GivesEveryResultInOrderAndStaysWithinItsWindow) {
  for (const int threads : {1, 2, 5}) {
    SCOPED_TRACE(threads);
    constexpr std::size_t kCount = 300;
    constexpr std::size_t kAhead = 2;
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> farthestAhead{0};
    OrderedParallelMap<std::string> map(threads, kAhead, kCount, CancelToken(), [&](std::size_t i) {
      // std::min keeps the unsigned difference from wrapping if taken has already passed i.
      const std::size_t ahead = i - std::min(i, taken.load());
      std::size_t seen = farthestAhead.load();
      // Keeps a running maximum: a failed exchange reloads seen, so the loop ends once this value
      // is stored or another job has stored one at least as large.
      while (ahead > seen && !farthestAhead.compare_exchange_weak(seen, ahead)) {
      }
      if (i % 7 == 0) std::this_thread::yield();
      return std::to_string(i * i);
    });
    for (std::size_t i = 0; i < kCount; ++i) {
      ASSERT_EQ(map.next(), std::to_string(i * i));
      taken = i + 1;
    }
    // With 5 threads that allows 10 jobs ahead.
    EXPECT_LE(farthestAhead.load(), kAhead * static_cast<std::size_t>(threads));
  }
}

TEST(OrderedParallelMap, HandsBackAJobsExceptionAtItsTurn) {
  for (const int threads : {1, 3}) {
    OrderedParallelMap<int> map(threads, 4, 10, CancelToken(), [](std::size_t i) {
      if (i == 5) throw std::runtime_error("unreadable");
      return static_cast<int>(i);
    });
    for (int i = 0; i < 5; ++i) EXPECT_EQ(map.next(), i);
    try {
      map.next();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "unreadable");
    }
    // The failed job has used up its turn, so the results go on with job 6.
    EXPECT_EQ(map.next(), 6);
  }
}

TEST(OrderedParallelMap, SkipsJobsNotStartedOnceCancelled) {
  for (const int threads : {1, 3}) {
    CancelToken cancel;
    std::atomic<int> ran{0};
    OrderedParallelMap<int> map(threads, 1, 1000, cancel, [&](std::size_t i) {
      ++ran;
      return static_cast<int>(i);
    });
    EXPECT_EQ(map.next(), 0);
    cancel.cancel();
    EXPECT_THROW(
        {
          for (int i = 1; i < 1000; ++i) map.next();
        },
        ScanCancelledException);
    EXPECT_LE(ran.load(), 1 + 2 * threads);  // what was already queued or running
  }
}

}  // namespace
