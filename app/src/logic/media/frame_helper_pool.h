#pragma once
// Helper processes (frame_helper.h) lent to whichever thread needs one: each
// is used by one thread at a time and kept for the next file, so a process
// is started only when every one is busy. Thread-safe.
#include "app/src/logic/media/frame_helper.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FrameHelperPool {
 public:
  FrameHelperPool(std::string executable, FrameHelper::Limits limits)
      : executable_(std::move(executable)), limits_(limits) {}

  std::unique_ptr<FrameHelper> take();
  void giveBack(std::unique_ptr<FrameHelper> helper);

 private:
  std::string executable_;
  FrameHelper::Limits limits_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<FrameHelper>> idle_;
};

// One lent helper, given back when it goes out of scope.
class BorrowedFrameHelper {
 public:
  explicit BorrowedFrameHelper(FrameHelperPool& pool) : pool_(pool), helper_(pool.take()) {}
  ~BorrowedFrameHelper() { pool_.giveBack(std::move(helper_)); }
  BorrowedFrameHelper(const BorrowedFrameHelper&) = delete;
  BorrowedFrameHelper& operator=(const BorrowedFrameHelper&) = delete;

  FrameHelper& operator*() { return *helper_; }
  FrameHelper* operator->() { return helper_.get(); }

 private:
  FrameHelperPool& pool_;
  std::unique_ptr<FrameHelper> helper_;
};
