#pragma once
// Byte-identical files: equal size, then equal SHA-256 of the first 64 KiB,
// then equal SHA-256 of the whole file. Each stage computes its digests on an
// OrderedParallelMap ahead of the engine, which still consumes them strictly
// in order, so events, groups and counts are those of one-at-a-time hashing;
// both stages share one pool of threads. Reads go through one gate per
// device, as wide as the device takes; hashing runs on every core
// (DeviceGates). A file is read once when one read is enough: the partial
// digest of a file up to 64 KiB is its full digest, and the full digest of a
// larger one carries the partial digest on over the rest of the file; either
// still counts as the full digest operation it stands for. The files of one
// list of equal partial digests are read side by side and compared block by
// block: each set of files whose bytes agree is hashed once, and a file whose
// bytes part from every other file's is read no further (it can join no
// group), yet it still counts as the digest it made unnecessary. With a scan
// cache that file is hashed to its end all the same, so that a rescan finds
// its digest stored.
#include "app/src/logic/engines/scan_engine.h"

class ExactEngine : public ScanEngine {
 public:
  // `workers`: threads for reading and hashing; 0 reads and hashes on every
  // core (two threads at least), 1 hashes one file at a time on the calling
  // thread.
  ExactEngine(const FileSystem& fs, CancelToken cancel, int workers = 0)
      : ScanEngine(fs, std::move(cancel)), workers_(workers) {}

  void scan(const ExactScanOptions& options, const EmitFn& emit);

 private:
  void doScan(const ExactScanOptions& options, const EmitFn& emit);

  int workers_;
};
