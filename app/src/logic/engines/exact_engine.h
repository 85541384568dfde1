#pragma once
// Byte-identical files: equal size, then equal SHA-256 of the first 64 KiB,
// then equal SHA-256 of the whole file. Digests are computed on a WorkPool
// ahead of the engine, which still consumes them strictly in order, so events
// and groups are those of one-at-a-time hashing.
#include "app/src/logic/engines/scan_engine.h"

class ExactEngine : public ScanEngine {
 public:
  // `workers`: threads for hashing; 0 picks defaultWorkWidth(roots), 1 hashes
  // one file at a time on the calling thread.
  explicit ExactEngine(CancelToken cancel, int workers = 0) : ScanEngine(std::move(cancel)), workers_(workers) {}

  void scan(const ExactScanOptions& options, const EmitFn& emit);

 private:
  void doScan(const ExactScanOptions& options, const EmitFn& emit);

  int workers_;
};
