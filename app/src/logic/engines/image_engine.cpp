#include "app/src/logic/engines/image_engine.h"

#include "app/src/logic/exif_util.h"
#include "app/src/logic/work_pool.h"
#include "core/src/platform/file_system.h"

#include <QHash>

#include <exception>

namespace {

const QStringList kImageExtensions = {".jpg", ".jpeg", ".png", ".webp", ".gif", ".bmp"};

// Candidates fingerprinted ahead of the engine, per worker thread: enough to
// keep every core busy, few enough that memory stays a handful of images.
constexpr std::size_t kPrefetchPerWorker = 2;

// An image file beyond this is not read: no photo is that big, and reading it
// whole on every worker at once could exhaust memory.
constexpr std::int64_t kMaxImageBytes = std::int64_t{512} << 20;

// The whole file, or nothing when it cannot be opened or read as a regular
// file of a sane size. Never blocks: a FIFO swapped in after listing is
// refused, not waited on.
std::optional<QByteArray> readWholeFile(const QString& path) {
  const FsResult<OpenFile> file = localFileSystem().openForReading(path);
  if (!file.ok()) return std::nullopt;
  return readAll(*file.value, kMaxImageBytes);
}

// What the per-file job learns about one candidate.
struct CandidateResult {
  bool read = false;
  bool overBudget = false;  // more pixels than the budget: skipped and counted
  std::optional<ImageFingerprint> accepted;  // only images that take part
  std::optional<ImageExifInfo> exif;
  std::exception_ptr error;                  // anything but a read failure
};

}  // namespace

struct ImageEngine::State {
  QHash<QString, FoundFile> found;
  QHash<QString, ImageFileInfo> infos;
  std::int64_t readCount = 0;
  std::int64_t skipped = 0;

  DuplicateGroup groupOf(const std::vector<QString>& paths, const QString& key) const {
    std::vector<FoundFile> files;
    files.reserve(paths.size());
    for (const QString& p : paths) files.push_back(found.value(p));
    return buildGroup(files, key, [this](const FoundFile& f) { return FileInformation{infos.value(f.path)}; });
  }
};

ImageEngine::ImageEngine(CancelToken cancel, int workers)
    : ImageEngine(std::move(cancel), workers,
                  [](const QByteArray& bytes) { return fingerprintImage(bytes, DecodeScale::reduced); }) {}

ImageEngine::ImageEngine(CancelToken cancel, int workers, Fingerprinter fingerprinter)
    : ScanEngine(std::move(cancel)), workers_(workers), fingerprinter_(std::move(fingerprinter)) {}

void ImageEngine::scan(const ImageScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void ImageEngine::doScan(const ImageScanOptions& options, const EmitFn& emit) {
  initExifLibrary();
  const Enumeration found = enumerateFiles(emit, options.roots);
  std::vector<FoundFile> candidates;
  for (const FoundFile& f : found.files) {
    if (f.size >= options.minSize && kImageExtensions.contains(extensionOf(f.path))) candidates.push_back(f);
  }
  if (candidates.size() > kIncrementalLimit) {
    scanExactBuckets(candidates, options, found.directoriesListed, emit);
  } else {
    scanIncremental(candidates, options, found.directoriesListed, emit);
  }
}

void ImageEngine::processCandidates(const std::vector<FoundFile>& candidates, const ImageScanOptions& options,
                                    const EmitFn& emit, State& state, const ClusterStep& cluster) {
  std::vector<CandidateResult> results(candidates.size());
  auto analyse = [&](std::size_t i) {
    CandidateResult& r = results[i];
    try {
      const auto bytes = readWholeFile(candidates[i].path);
      if (!bytes) return;
      r.read = true;
      if (exceedsPixelBudget(*bytes)) {
        r.overBudget = true;
        return;
      }
      auto fp = fingerprinter_(*bytes);
      if (!fp || fp->width < options.minDimension || fp->height < options.minDimension) return;
      r.exif = extractExif(*bytes);
      r.accepted = std::move(fp);
    } catch (...) {
      r.error = std::current_exception();
    }
  };

  const int width = workers_ > 0 ? workers_ : defaultWorkWidth(options.roots);
  WorkPool pool(width);
  OrderedPrefetch prefetch(pool, candidates.size(), analyse, kPrefetchPerWorker * static_cast<std::size_t>(width));
  const auto total = static_cast<std::int64_t>(candidates.size());

  for (std::size_t i = 0; i < candidates.size(); ++i) {
    checkCancelled();
    prefetch.wait(i);
    CandidateResult result = std::move(results[i]);
    if (result.error) std::rethrow_exception(result.error);
    const FoundFile& file = candidates[i];
    ++state.readCount;
    if (!result.read) continue;
    if (result.overBudget) ++state.skipped;
    if (result.accepted) {
      const ImageFingerprint& fp = *result.accepted;
      state.found.insert(file.path, file);
      state.infos.insert(file.path, ImageFileInfo{fp.width, fp.height, fp.format, file.size, result.exif});
      cluster(file.path, fp.hash);
    }
    emit(HashingEvent{state.readCount, total, file.path});
  }
}

void ImageEngine::scanIncremental(const std::vector<FoundFile>& candidates, const ImageScanOptions& options,
                                  std::int64_t foldersListed, const EmitFn& emit) {
  struct Cluster {
    QString key;
    std::vector<QString> paths;
    std::vector<std::uint64_t> hashes;
  };
  std::vector<Cluster> clusters;  // in order of creation
  State state;

  processCandidates(candidates, options, emit, state, [&](const QString& path, std::uint64_t hash) {
    std::vector<std::size_t> matches;
    for (std::size_t c = 0; c < clusters.size(); ++c) {
      for (std::uint64_t member : clusters[c].hashes) {
        if (hammingDistance(member, hash) <= options.maxDistance) {
          matches.push_back(c);
          break;
        }
      }
    }
    if (matches.empty()) {
      clusters.push_back({path, {path}, {hash}});
      return;
    }
    Cluster& target = clusters[matches.front()];
    QStringList removedKeys;
    for (std::size_t m = 1; m < matches.size(); ++m) {
      Cluster& absorbed = clusters[matches[m]];
      removedKeys << absorbed.key;
      target.paths.insert(target.paths.end(), absorbed.paths.begin(), absorbed.paths.end());
      target.hashes.insert(target.hashes.end(), absorbed.hashes.begin(), absorbed.hashes.end());
    }
    target.paths.push_back(path);
    target.hashes.push_back(hash);
    const DuplicateGroup group = state.groupOf(target.paths, target.key);
    // Absorbed clusters go last-first so the indexes still to erase stay valid.
    for (std::size_t m = matches.size(); m-- > 1;) clusters.erase(clusters.begin() + std::ptrdiff_t(matches[m]));
    emit(GroupFoundEvent{group, removedKeys});
  });
  complete(candidates, foldersListed, state, emit);
}

void ImageEngine::scanExactBuckets(const std::vector<FoundFile>& candidates, const ImageScanOptions& options,
                                   std::int64_t foldersListed, const EmitFn& emit) {
  QHash<std::uint64_t, std::vector<QString>> byHash;
  State state;
  processCandidates(candidates, options, emit, state, [&](const QString& path, std::uint64_t hash) {
    std::vector<QString>& same = byHash[hash];
    same.push_back(path);
    if (same.size() >= 2) emit(GroupFoundEvent{state.groupOf(same, QStringLiteral("ph:") + QString::number(hash)), {}});
  });
  complete(candidates, foldersListed, state, emit);
}

void ImageEngine::complete(const std::vector<FoundFile>& candidates, std::int64_t foldersListed, const State& state,
                           const EmitFn& emit) const {
  std::int64_t bytes = 0;
  for (const FoundFile& f : candidates) bytes += f.size;
  emit(CompletedEvent{ScanStats{foldersListed, static_cast<std::int64_t>(candidates.size()), state.readCount, bytes,
                                state.skipped}});
}
