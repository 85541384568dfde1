/*
 * Checks from two threads that DecodeBudget's blocking acquire() ends in either of two ways:
 * another lease ending, or the caller's token being cancelled. Each test builds its own budget of
 * 100, so the process-wide budget stays out of it.
 */
#include "app/src/logic/media/decode_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(DecodeBudgetTest, AWaiterGetsRoomWhenALeaseEnds) {
  DecodeBudget budget(100);
  std::optional<DecodeBudget::Lease> first = budget.acquire(60, CancelToken());
  ASSERT_TRUE(first);
  std::atomic<bool> granted = false;
  std::thread second([&] {
    const auto lease = budget.acquire(50, CancelToken());
    granted = lease.has_value();
  });
  // The second cannot be granted while the first holds 60 of 100.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(granted);
  first.reset();
  second.join();
  EXPECT_TRUE(granted);
  // The second lease is local to the thread's lambda, so after join() both leases have ended and
  // nothing may remain held.
  EXPECT_EQ(budget.held(), 0);
}

TEST(DecodeBudgetTest, ACancelEndsTheWaitAndARequestAboveTheCapacityRunsAlone) {
  DecodeBudget budget(100);
  std::optional<DecodeBudget::Lease> whole = budget.acquire(5000, CancelToken());
  ASSERT_TRUE(whole);
  // The lease counts 100, not 5000: the request is cut to the capacity.
  EXPECT_EQ(whole->bytes(), 100);
  CancelToken cancel;
  std::atomic<bool> returned = false;
  std::optional<DecodeBudget::Lease> waited;
  std::thread waiter([&] {
    waited = budget.acquire(1, cancel);
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(returned);
  cancel.cancel();
  waiter.join();  // returns although the budget is still full
  EXPECT_FALSE(waited);
  EXPECT_EQ(budget.held(), 100);
  EXPECT_FALSE(budget.acquire(1, cancel)) << "nothing is granted once cancelled";
}

}  // namespace
