#pragma once
// Similar videos. Every candidate is sampled by a decoding helper process
// (media/frame_helper.h; one per worker thread, reused from file to file)
// into a fingerprint of frame hashes (media/video_fingerprint.h), then
// clustered single-link as it arrives: only videos whose durations agree are
// compared (a sweep over the kept durations, in order), and a video joins a
// cluster when it matches one of its members and the cluster's first member
// as well, so a chain of near matches cannot drift far from where it began.
//
// Files the helper cannot read (broken or hostile, a crash, a limit or a
// hang of the helper) and files too dark or flat to compare are listed in
// the statistics, never grouped, and never end the scan.
//
// Fingerprints are computed on an OrderedParallelMap a few files ahead of
// the engine, which consumes them strictly in candidate order, so events,
// groups and counts are those of one-at-a-time processing. Runs on the
// calling thread; the cancel token is checked before each candidate and,
// while a helper works, ten times a second.
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/grouping/single_link_clusters.h"
#include "app/src/logic/media/frame_helper.h"
#include "app/src/logic/media/video_fingerprint.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The clustering state of one scan. Not thread-safe; owned by the scan.
class VideoClusters {
 public:
  explicit VideoClusters(const VideoScanOptions& options);

  // Records the video and clusters it; the group event when it joined a
  // cluster (as SingleLinkClusters::Fusion describes), nothing otherwise.
  std::optional<GroupFoundEvent> add(const FoundFile& file, const VideoFingerprint& fingerprint,
                                     const VideoFileInfo& info);

 private:
  struct Entry {
    FoundFile file;
    VideoFingerprint fingerprint;
    VideoFileInfo info;
  };

  bool alike(const Entry& a, const Entry& b) const;

  VideoScanOptions options_;
  int maxDistance_;
  std::vector<Entry> entries_;  // by arrival, as numbered in clusters_
  std::multimap<std::int64_t, SingleLinkClusters::Item> byDuration_;  // milliseconds
  SingleLinkClusters clusters_;
};

class VideoEngine : public ScanEngine {
 public:
  // `workers`: helper processes, and threads that serve them; 0 picks
  // defaultWorkWidth(roots).
  VideoEngine(const FileSystem& fs, CancelToken cancel, int workers = 0,
              std::string helper = defaultFramesHelperPath(), FrameHelper::Limits limits = {});

  void scan(const VideoScanOptions& options, const EmitFn& emit);

 private:
  void doScan(const VideoScanOptions& options, const EmitFn& emit);

  int workers_;
  std::string helper_;
  FrameHelper::Limits limits_;
};
