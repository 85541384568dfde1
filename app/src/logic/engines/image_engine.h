#pragma once
// Similar images: fingerprints every image under the roots and reports groups
// whose perceptual hashes lie within maxDistance bits. It clusters single-link
// as it goes: an image joins, and fuses, every cluster holding a close enough
// member, and a fused group names the clusters it absorbed in removedKeys.
// Close hashes are found through a HammingIndex, so the clustering stays exact
// however many images there are.
//
// Files are read and fingerprinted on an OrderedParallelMap a few files ahead
// of the engine, which consumes the results strictly in candidate order, so
// events, groups and counts are those of one-at-a-time processing. Runs on
// the calling thread (the scan worker); the cancel token is checked before
// each candidate.
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/media/image_hash.h"

#include <functional>

class ImageEngine : public ScanEngine {
 public:
  using Fingerprinter = std::function<std::optional<ImageFingerprint>(const QByteArray&)>;

  // An image file beyond this is not read: no photo is that big, and reading
  // it whole on every worker at once could exhaust memory.
  static constexpr std::int64_t kMaxImageBytes = std::int64_t{512} << 20;

  // `workers`: threads for reading and fingerprinting; 0 picks
  // defaultWorkWidth(roots), 1 does everything on the calling thread.
  ImageEngine(const FileSystem& fs, CancelToken cancel, int workers = 0);
  // Same, with another fingerprint function (it must be safe on any thread).
  ImageEngine(const FileSystem& fs, CancelToken cancel, int workers, Fingerprinter fingerprinter);

  void scan(const ImageScanOptions& options, const EmitFn& emit);

 private:
  void doScan(const ImageScanOptions& options, const EmitFn& emit);

  int workers_;
  Fingerprinter fingerprinter_;
  // Another fingerprint function's results are not the cache's to keep.
  bool ownFingerprinter_ = true;
};
