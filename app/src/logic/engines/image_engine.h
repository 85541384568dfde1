#pragma once
// Similar images: fingerprints every image under the roots and reports groups
// whose perceptual hashes lie within maxDistance bits. Up to 15,000 candidates
// it clusters single-link as it goes (an image joins, and fuses, every cluster
// holding a close enough member; a fused group names the clusters it absorbed
// in removedKeys). Above that it only groups identical hashes, keyed "ph:" and
// the hash in decimal.
//
// Files are read and fingerprinted on a WorkPool a few files ahead of the
// engine, which consumes the results strictly in candidate order, so events,
// groups and counts are those of one-at-a-time processing. Runs on the calling
// thread (the scan worker); the cancel token is checked before each candidate.
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/image_hash.h"

#include <functional>

class ImageEngine : public ScanEngine {
 public:
  // Largest candidate count that is clustered incrementally.
  static constexpr std::size_t kIncrementalLimit = 15000;

  using Fingerprinter = std::function<std::optional<ImageFingerprint>(const QByteArray&)>;

  // `workers`: threads for reading and fingerprinting; 0 picks
  // defaultWorkWidth(roots), 1 does everything on the calling thread.
  explicit ImageEngine(CancelToken cancel, int workers = 0);
  // Same, with another fingerprint function (it must be safe on any thread).
  ImageEngine(CancelToken cancel, int workers, Fingerprinter fingerprinter);

  void scan(const ImageScanOptions& options, const EmitFn& emit);

 private:
  struct State;
  using ClusterStep = std::function<void(const QString& path, std::uint64_t hash)>;

  void doScan(const ImageScanOptions& options, const EmitFn& emit);
  void scanIncremental(const std::vector<FoundFile>& candidates, const ImageScanOptions& options,
                       std::int64_t foldersListed, const EmitFn& emit);
  void scanExactBuckets(const std::vector<FoundFile>& candidates, const ImageScanOptions& options,
                        std::int64_t foldersListed, const EmitFn& emit);
  // The per-candidate step common to both strategies; `cluster` runs for
  // every accepted image, before its HashingEvent.
  void processCandidates(const std::vector<FoundFile>& candidates, const ImageScanOptions& options,
                         const EmitFn& emit, State& state, const ClusterStep& cluster);
  void complete(const std::vector<FoundFile>& candidates, std::int64_t foldersListed, const State& state,
                const EmitFn& emit) const;

  int workers_;
  Fingerprinter fingerprinter_;
};
