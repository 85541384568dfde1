#include "app/src/logic/engines/image_engine.h"

#include "app/src/logic/cache/cache_records.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/grouping/hamming_index.h"
#include "app/src/logic/media/image_file.h"
#include "app/src/logic/media/media_readers.h"
#include "app/src/logic/scan/ordered_parallel_map.h"
#include "app/src/logic/grouping/single_link_clusters.h"

#include <QHash>

#include <unordered_map>

namespace {

const QStringList kImageExtensions = {".jpg", ".jpeg", ".png", ".webp", ".gif", ".bmp"};

// Candidates fingerprinted ahead of the engine, per worker thread: enough to
// keep every core busy, few enough that memory stays a handful of images.
constexpr std::size_t kPrefetchPerWorker = 2;


// The accepted images of one scan, clustered single-link as they arrive.
class ImageClusters {
 public:
  explicit ImageClusters(int maxDistance) : near_(maxDistance), maxDistance_(maxDistance) {}

  // The group event when the image joined at least one cluster: the members
  // that joined the oldest cluster it reached, and the keys it absorbed.
  std::optional<GroupFoundEvent> add(const FoundFile& file, ImageFileInfo info, std::uint64_t hash) {
    const SingleLinkClusters::Item item = clusters_.size();
    std::vector<SingleLinkClusters::Item> linked;
    const auto same = firstWithHash_.find(hash);
    if (same != firstWithHash_.end() && maxDistance_ >= 0) {
      // Every image near this hash is already in the cluster of the first
      // image that had it: joining that one joins them all, and the index
      // needs no second copy of the hash.
      linked.push_back(same->second);
    } else {
      for (const HammingIndex::Item near : near_.near(hash)) linked.push_back(indexed_[near]);
      near_.add(hash);
      indexed_.push_back(item);
      firstWithHash_.emplace(hash, item);
    }
    files_.push_back(file);
    infos_.insert(file.path, std::move(info));
    const std::optional<SingleLinkClusters::Fusion> fusion = clusters_.add(linked);
    if (!fusion) return std::nullopt;
    std::vector<FoundFile> joined;
    joined.reserve(fusion->joined.size());
    for (const SingleLinkClusters::Item m : fusion->joined) joined.push_back(files_[m]);
    QStringList removedKeys;
    for (const SingleLinkClusters::Item k : fusion->absorbed) removedKeys << files_[k].path;
    return GroupFoundEvent{buildGroup(joined, files_[fusion->key].path,
                                      [this](const FoundFile& f) { return FileInformation{infos_.value(f.path)}; }),
                           removedKeys};
  }

 private:
  HammingIndex near_;
  int maxDistance_;
  std::vector<SingleLinkClusters::Item> indexed_;  // the cluster item of each index item
  std::unordered_map<std::uint64_t, SingleLinkClusters::Item> firstWithHash_;
  SingleLinkClusters clusters_;
  std::vector<FoundFile> files_;  // by arrival
  QHash<QString, ImageFileInfo> infos_;
};

}  // namespace

ImageEngine::ImageEngine(const FileSystem& fs, CancelToken cancel, int workers)
    : ImageEngine(fs, cancel, workers,
                  [cancel](const QByteArray& bytes) { return mediaReaders().imageFingerprint(bytes, cancel); }) {
  ownFingerprinter_ = true;
}

ImageEngine::ImageEngine(const FileSystem& fs, CancelToken cancel, int workers, Fingerprinter fingerprinter)
    : ScanEngine(fs, std::move(cancel)), workers_(workers), fingerprinter_(std::move(fingerprinter)),
      ownFingerprinter_(false) {}

void ImageEngine::scan(const ImageScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void ImageEngine::doScan(const ImageScanOptions& options, const EmitFn& emit) {
  const MediaReaders& readers = mediaReaders();  // fails the scan at once when they are missing
  const Enumeration found = enumerateFiles(emit, options.roots, options.limits);
  std::vector<FoundFile> candidates;
  std::int64_t candidateBytes = 0;
  std::int64_t belowMinSize = 0;
  for (const FoundFile& f : found.files) {
    if (!kImageExtensions.contains(extensionOf(f.path))) continue;
    if (f.size < options.minSize) {
      ++belowMinSize;
      continue;
    }
    candidates.push_back(f);
    candidateBytes += f.size;
  }
  const auto total = static_cast<std::int64_t>(candidates.size());

  // An injected fingerprinter's results are not the real ones: kept apart.
  const CacheStage<ImageCacheValue> cached =
      ownFingerprinter_ ? cacheStage<ImageCacheValue>(CacheKind::image, cache_tag::image(options.minDimension),
                                                      cacheQueryOf(candidates), {encodeImageValue, decodeImageValue})
                        : CacheStage<ImageCacheValue>();
  // What one candidate is; none when it cannot be read.
  const auto compute = [&](const FoundFile& f) -> std::optional<ImageCacheValue> {
    using Outcome = ImageCacheValue::Outcome;
    const ImageFileRead file = readImageFile(fileSystem(), f.path, kMaxImageBytes);
    if (file.outcome == ImageFileRead::Outcome::unreadable) return std::nullopt;
    if (file.outcome == ImageFileRead::Outcome::refused || readers.exceedsPixelBudget(file.bytes)) {
      return ImageCacheValue{Outcome::overBudget, {}, {}};
    }
    std::optional<ImageFingerprint> fp = fingerprinter_(file.bytes);
    if (!fp || fp->width < options.minDimension || fp->height < options.minDimension) {
      return ImageCacheValue{Outcome::rejected, {}, {}};
    }
    return ImageCacheValue{Outcome::accepted, std::move(*fp), readers.exif(file.bytes)};
  };

  OrderedParallelMap<Cached<ImageCacheValue>> results(
      workWidth(workers_, options.roots), kPrefetchPerWorker, candidates.size(), cancelToken(),
      [&](std::size_t i) { return cached.get(candidates[i], [&] { return compute(candidates[i]); }); });

  ImageClusters clusters(options.maxDistance);
  std::int64_t readCount = 0;
  std::int64_t skipped = 0;
  CacheTally fromCache;
  for (const FoundFile& file : candidates) {
    checkCancelled();
    const Cached<ImageCacheValue> result = results.next();
    ++readCount;
    fromCache.count(file, result.fromCache);
    if (!result.value) continue;
    if (result.value->outcome == ImageCacheValue::Outcome::overBudget) ++skipped;
    if (result.value->outcome == ImageCacheValue::Outcome::accepted) {
      const ImageFingerprint& fp = result.value->fingerprint;
      const ImageFileInfo info{fp.width, fp.height, fp.format, file.size, result.value->exif};
      if (auto event = clusters.add(file, info, fp.hash)) emit(*event);
    }
    emit(HashingEvent{readCount, total, file.path});
  }

  ScanStats stats{found.directoriesListed, total, readCount, candidateBytes - fromCache.bytes, skipped};
  stats.filesFromCache = fromCache.files;
  stats.filesBelowMinSize = belowMinSize;
  emit(CompletedEvent{stats});
}
