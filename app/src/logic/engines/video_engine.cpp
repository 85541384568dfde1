/*
 * Finds groups of videos that show the same pictures. A scan lists the files, keeps those with a
 * video extension and enough bytes, and lets workers take each one's record from the cache or
 * sample it through a pooled helper. The loop in doScan receives the results in listing order and
 * passes accepted ones to VideoClusters, which links each to the earlier videos it matches; every
 * link is emitted as an event. Clusters and counts are touched by that loop alone, never by the
 * workers.
 */
#include "app/src/logic/engines/video_engine.h"

#include "app/src/logic/engines/fusion_group.h"

#include "app/src/logic/cache/cache_records.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/media/frame_helper_pool.h"
#include "app/src/logic/scan/ordered_parallel_map.h"

#include <QHash>

#include <cmath>

namespace {

// Files sampled ahead of the engine, per worker.
constexpr std::size_t kPrefetchPerWorker = 2;

struct Outcome {
  std::optional<VideoRecord> record;  // none: cancelled
  bool fromCache = false;
};

}  // namespace

VideoClusters::VideoClusters(const VideoScanOptions& options)
    : options_(options), maxDistance_(video_mode::frameDistanceFor(options.similarity)) {}

// The duration check comes first because it is cheap and spares most comparisons of fingerprints.
bool VideoClusters::alike(const Entry& a, const Entry& b) const {
  return videoDurationsAgree(a.info.duration, b.info.duration, options_.durationTolerance) &&
         videosMatch(a.fingerprint, b.fingerprint, maxDistance_);
}

// Returns an event only when the video links to an earlier one; otherwise it is still kept for
// later videos to match. Item numbers index entries_, so entries_ and clusters_ have to grow in
// step.
std::optional<GroupFoundEvent> VideoClusters::add(const FoundFile& file, const VideoFingerprint& fingerprint,
                                                  const VideoFileInfo& info) {
  const SingleLinkClusters::Item item = clusters_.size();
  entries_.push_back(Entry{file, fingerprint, info});
  const Entry& candidate = entries_.back();
  const std::int64_t d = info.duration.count();

  // Only durations within the tolerance can match: d(1 - t) .. d / (1 - t).
  auto from = byDuration_.begin();
  auto to = byDuration_.end();
  // With a tolerance of 10, a video of 12,000 ms is compared with those of 10,800 to 13,334 ms.
  // Rounding outwards only widens the window, and alike decides at its edges. From 100 upwards the
  // division would have no meaningful result, so the whole map is searched.
  if (options_.durationTolerance && *options_.durationTolerance < 100) {
    const double keep = 1.0 - *options_.durationTolerance / 100.0;
    from = byDuration_.lower_bound(static_cast<std::int64_t>(std::floor(d * keep)));
    to = byDuration_.upper_bound(static_cast<std::int64_t>(std::ceil(d / keep)));
  }
  std::vector<SingleLinkClusters::Item> linked;
  // Matching one member is not enough: the candidate must also agree with the entry that keyOf
  // names for the member's cluster, so a chain of small differences cannot draw in a video far
  // from it. The answer is remembered per cluster, however many members match.
  QHash<SingleLinkClusters::Item, bool> firstAgrees;
  for (auto it = from; it != to; ++it) {
    const SingleLinkClusters::Item member = it->second;
    if (!alike(candidate, entries_[member])) continue;
    const SingleLinkClusters::Item first = clusters_.keyOf(member);
    auto known = firstAgrees.find(first);
    if (known == firstAgrees.end()) known = firstAgrees.insert(first, first == member || alike(candidate, entries_[first]));
    if (known.value()) linked.push_back(member);
  }
  // Entered only after the search, so the video is not compared with itself.
  byDuration_.emplace(d, item);
  const std::optional<SingleLinkClusters::Fusion> fusion = clusters_.add(linked);
  if (!fusion) return std::nullopt;

  return fusionGroupEvent(*fusion, entries_);
}

VideoEngine::VideoEngine(const FileSystem& fs, CancelToken cancel, int workers, std::string helper,
                         FrameHelper::Limits limits)
    : ScanEngine(fs, std::move(cancel)), workers_(workers), helper_(std::move(helper)), limits_(limits) {}

void VideoEngine::scan(const VideoScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void VideoEngine::doScan(const VideoScanOptions& options, const EmitFn& emit) {
  const Enumeration found = enumerateFiles(emit, options.roots, options.limits);
  std::vector<FoundFile> candidates;
  std::int64_t candidateBytes = 0;
  for (const FoundFile& f : found.files) {
    if (f.size < options.minSize || !video_mode::extensions().contains(extensionOf(f.path))) continue;
    candidates.push_back(f);
    candidateBytes += f.size;
  }
  const auto total = static_cast<std::int64_t>(candidates.size());

  const CacheStage<VideoRecord> stored = cacheStage<VideoRecord>(CacheKind::video, cache_tag::video(),
                                                                cacheQueryOf(candidates),
                                                                {encodeVideoValue, decodeVideoValue});
  // The function given to the map uses the pool, the candidates and the cache stage by reference,
  // so they are declared before it and destroyed after it.
  FrameHelperPool helpers(helper_, limits_);
  OrderedParallelMap<Outcome> outcomes(
      workWidth(workers_, options.roots), kPrefetchPerWorker, candidates.size(), cancelToken(), [&](std::size_t i) {
        Outcome out;
        const FoundFile& file = candidates[i];
        if (std::optional<VideoRecord> hit = stored.find(file)) {
          out.record = std::move(*hit);
          out.fromCache = true;
          return out;
        }
        const FsResult<OpenFile> open = fileSystem().openForReading(file.path, file.disk);
        if (!open.ok()) {
          // Gone or changed since the listing: nothing worth keeping.
          out.record = VideoRecord{};
          return out;
        }
        const SampleOutcome sampled = BorrowedFrameHelper(helpers)->sample(
            *open.value, videoSamplePositions(), kVideoBlockSide, kVideoBlockSide, cancelToken());
        // Returning without a record keeps an interrupted sample out of both the cache and the
        // counts.
        if (sampled.status == SampleOutcome::Status::cancelled) return out;
        // Without a sample the default record stands, and the loop below lists the file as
        // unreadable. After a timeout it is listed but not stored, so the next scan samples it
        // again.
        out.record = sampled.sample ? videoRecordOf(*sampled.sample, file.size) : VideoRecord{};
        // A deadline missed on a busy machine proves nothing about the file.
        if (sampled.status != SampleOutcome::Status::timedOut) stored.store(file, *out.record);
        return out;
      });

  VideoClusters clusters(options);
  ScanStats stats{found.directoriesListed, total, 0, candidateBytes, 0};
  CacheTally fromCache;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    checkCancelled();
    emit(HashingEvent{static_cast<std::int64_t>(i), total, candidates[i].path});
    // Outcomes come back in the order of the candidates, whichever worker finishes first, so index
    // i still names the right file.
    Outcome outcome = outcomes.next();
    // The wait above can be long. A cancel during it has to end the scan here, before a missing
    // record is passed over as if the file were merely skipped.
    checkCancelled();
    if (!outcome.record) continue;
    // Counted before the outcome is examined, since unreadable and too uniform results can come
    // from the cache as well.
    fromCache.count(candidates[i], outcome.fromCache);
    const VideoRecord& record = *outcome.record;
    switch (record.outcome) {
      case VideoRecord::Outcome::unreadable:
        stats.unreadable.append(candidates[i].path);
        continue;
      case VideoRecord::Outcome::tooUniform:
        stats.tooUniform.append(candidates[i].path);
        continue;
      case VideoRecord::Outcome::accepted:
        break;
    }
    ++stats.filesProcessed;
    if (auto event = clusters.add(candidates[i], record.fingerprint, record.info)) emit(*event);
  }
  stats.filesFromCache = fromCache.files;
  // The figure began as the size of all candidates; without the cached bytes it covers the files
  // that were not answered from the cache.
  stats.bytesProcessed -= fromCache.bytes;
  emit(CompletedEvent{stats});
}
