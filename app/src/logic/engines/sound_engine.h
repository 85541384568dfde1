#pragma once
// Audio files that sound alike. Every candidate is tagged (for display and its
// duration), decoded and fingerprinted; files are then clustered one by one
// with single linkage: a file joins every cluster that has a member it sounds
// like, and the clusters it joins merge. Each time a cluster of two or more
// grows its whole group is reported again, naming the clusters it absorbed.
//
// Fingerprints are computed on an OrderedParallelMap a few files ahead of the
// engine, which still consumes them strictly in candidate order, so events,
// groups and counts are exactly those of one-at-a-time processing.
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/grouping/single_link_clusters.h"
#include "app/src/logic/media/sound_features.h"

#include <optional>
#include <vector>

// The clustering state of one scan: SingleLinkClusters over the files, a file
// linked to a member when they reach the similarity threshold and their
// durations agree under the options' rule. Not thread-safe; owned by the scan.
class SoundClusters {
 public:
  explicit SoundClusters(const SoundScanOptions& options) : options_(options) {}

  // Records the file and clusters it. Gives the group event when it joined a
  // cluster: the members new to the oldest cluster it joined (that cluster's
  // own member when it was alone, the other clusters' members, the file); the
  // key is the oldest cluster's, `removedKeys` the others'. Nothing when it
  // starts a cluster of its own.
  std::optional<GroupFoundEvent> add(const FoundFile& file, SoundFingerprint fingerprint, AudioFileInfo info);

 private:
  struct Entry {
    FoundFile file;
    SoundFingerprint fingerprint;
    AudioFileInfo info;
  };

  bool soundsLike(const Entry& candidate, const Entry& member) const;

  SoundScanOptions options_;
  std::vector<Entry> entries_;  // by arrival, as numbered in clusters_
  SingleLinkClusters clusters_;
};

class SoundEngine : public ScanEngine {
 public:
  // `workers`: threads for fingerprinting; 0 picks defaultWorkWidth(roots), 1
  // works one file at a time on the calling thread.
  SoundEngine(const FileSystem& fs, CancelToken cancel, int workers = 0)
      : ScanEngine(fs, std::move(cancel)), workers_(workers) {}

  void scan(const SoundScanOptions& options, const EmitFn& emit);

  // The file's fingerprint, or nothing when the tags already say it is shorter
  // than `minSeconds`, the decoder cannot open or read it, or its audio is too
  // short or silent. Decoding stops as soon as later audio cannot change the
  // result. MfAudioInterrupted (the decode's budget ran out or `cancel` was
  // set) and errors other than decoding failures travel on. Thread-safe.
  std::optional<SoundFingerprint> fingerprint(const QString& path, std::optional<Milliseconds> knownDuration,
                                              const SoundScanOptions& options,
                                              const CancelToken& cancel = CancelToken()) const;

 private:
  void doScan(const SoundScanOptions& options, const EmitFn& emit);

  int workers_;
};
