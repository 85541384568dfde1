#include "app/src/logic/engines/image_engine.h"

#include "app/src/logic/cache/cache_records.h"
#include "app/src/logic/media/exif_util.h"
#include "app/src/logic/grouping/hamming_index.h"
#include "app/src/logic/media/image_file.h"
#include "app/src/logic/scan/ordered_parallel_map.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/grouping/single_link_clusters.h"

#include <QHash>

#include <unordered_map>

namespace {

const QStringList kImageExtensions = {".jpg", ".jpeg", ".png", ".webp", ".gif", ".bmp"};

// Candidates fingerprinted ahead of the engine, per worker thread: enough to
// keep every core busy, few enough that memory stays a handful of images.
constexpr std::size_t kPrefetchPerWorker = 2;

// What the per-file job learns about one candidate.
struct CandidateResult {
  bool read = false;
  bool overBudget = false;  // more pixels than the budget or over a parser limit: skipped and counted
  std::optional<ImageFingerprint> accepted;  // only images that take part
  std::optional<ImageExifInfo> exif;
  bool fromCache = false;
};

CandidateResult resultOf(const ImageCacheValue& value) {
  CandidateResult r;
  r.read = true;
  r.fromCache = true;
  r.overBudget = value.outcome == ImageCacheValue::Outcome::overBudget;
  if (value.outcome == ImageCacheValue::Outcome::accepted) {
    r.accepted = value.fingerprint;
    r.exif = value.exif;
  }
  return r;
}

ImageCacheValue cacheValueOf(const CandidateResult& r) {
  using Outcome = ImageCacheValue::Outcome;
  if (r.overBudget) return ImageCacheValue{Outcome::overBudget, {}, {}};
  if (!r.accepted) return ImageCacheValue{Outcome::rejected, {}, {}};
  return ImageCacheValue{Outcome::accepted, *r.accepted, r.exif};
}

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
                  [cancel](const QByteArray& bytes) { return fingerprintImage(bytes, DecodeScale::reduced, cancel); }) {
  ownFingerprinter_ = true;
}

ImageEngine::ImageEngine(const FileSystem& fs, CancelToken cancel, int workers, Fingerprinter fingerprinter)
    : ScanEngine(fs, std::move(cancel)), workers_(workers), fingerprinter_(std::move(fingerprinter)),
      ownFingerprinter_(false) {}

void ImageEngine::scan(const ImageScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void ImageEngine::doScan(const ImageScanOptions& options, const EmitFn& emit) {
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

  ScanCache* const store = ownFingerprinter_ ? cache() : nullptr;
  const std::uint32_t tag = cache_tag::image(options.minDimension);
  std::vector<QString> paths;
  if (store) {
    for (const FoundFile& f : candidates) paths.push_back(f.path);
  }
  const CacheSnapshot cached = store ? store->load(CacheKind::image, tag, paths) : CacheSnapshot();
  const auto compute = [&](std::size_t i) {
        CandidateResult r;
        const ImageFileRead file = readImageFile(fileSystem(), candidates[i].path, kMaxImageBytes);
        if (file.outcome == ImageFileRead::Outcome::unreadable) return r;
        r.read = true;
        if (file.outcome == ImageFileRead::Outcome::refused || exceedsPixelBudget(file.bytes)) {
          r.overBudget = true;
          return r;
        }
        auto fp = fingerprinter_(file.bytes);
        if (!fp || fp->width < options.minDimension || fp->height < options.minDimension) return r;
        r.exif = extractExif(file.bytes);
        r.accepted = std::move(fp);
        return r;
      };

  OrderedParallelMap<CandidateResult> results(
      workWidth(workers_, options.roots), kPrefetchPerWorker, candidates.size(), cancelToken(), [&](std::size_t i) {
        const FoundFile& f = candidates[i];
        if (const QByteArray* value = cached.find(f.path, f.disk)) {
          if (const std::optional<ImageCacheValue> hit = decodeImageValue(*value)) return resultOf(*hit);
        }
        CandidateResult r = compute(i);
        // A decode cut short by a cancel proves nothing about the image.
        if (store && r.read && !cancelToken().isCancelled()) {
          store->store(CacheKind::image, tag, f.path, f.disk, encodeImageValue(cacheValueOf(r)));
        }
        return r;
      });

  ImageClusters clusters(options.maxDistance);
  std::int64_t readCount = 0;
  std::int64_t skipped = 0;
  std::int64_t fromCache = 0;
  for (const FoundFile& file : candidates) {
    checkCancelled();
    const CandidateResult result = results.next();
    ++readCount;
    if (result.fromCache) {
      ++fromCache;
      candidateBytes -= file.size;
    }
    if (!result.read) continue;
    if (result.overBudget) ++skipped;
    if (result.accepted) {
      const ImageFingerprint& fp = *result.accepted;
      const ImageFileInfo info{fp.width, fp.height, fp.format, file.size, result.exif};
      if (auto event = clusters.add(file, info, fp.hash)) emit(*event);
    }
    emit(HashingEvent{readCount, total, file.path});
  }

  ScanStats stats{found.directoriesListed, total, readCount, candidateBytes, skipped};
  stats.filesFromCache = fromCache;
  stats.filesBelowMinSize = belowMinSize;
  emit(CompletedEvent{stats});
}
