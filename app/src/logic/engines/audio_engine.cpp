#include "app/src/logic/engines/audio_engine.h"

#include "app/src/logic/audio_match.h"
#include "app/src/logic/audio_tags.h"
#include "app/src/logic/ordered_parallel_map.h"

#include <cstdlib>

namespace {

// Tag readings computed ahead of the engine, per worker thread.
constexpr std::size_t kPrefetchPerWorker = 8;

FileInformation infoFrom(const AudioInfos& infos, const FoundFile& file) {
  const auto it = infos.constFind(file.path);
  if (it == infos.constEnd()) return std::monostate{};
  return *it;
}

// Union-find over pool positions with path halving; a union makes the root
// of the second set point at the root of the first.
class DisjointSets {
 public:
  explicit DisjointSets(std::size_t count) : parent_(count) {
    for (std::size_t i = 0; i < count; ++i) parent_[i] = i;
  }
  std::size_t find(std::size_t x) {
    while (parent_[x] != x) {
      parent_[x] = parent_[parent_[x]];
      x = parent_[x];
    }
    return x;
  }
  void join(std::size_t first, std::size_t second) {
    const std::size_t rootFirst = find(first);
    const std::size_t rootSecond = find(second);
    if (rootFirst != rootSecond) parent_[rootSecond] = rootFirst;
  }

 private:
  std::vector<std::size_t> parent_;
};

}  // namespace

void AudioEngine::scan(const AudioScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

std::optional<AudioEngine::Reading> AudioEngine::readInfo(const FoundFile& file, const AudioScanOptions& options) {
  std::optional<AudioFileInfo> info = readAudioInfo(file.path);
  if (!info) return std::nullopt;
  QString key = audioMatchKey(info->artist, options.fields, info->title);
  return Reading{std::move(*info), std::move(key)};
}

std::vector<FoundFile> AudioEngine::filterByDuration(const std::vector<FoundFile>& files, const AudioInfos& infos,
                                                     std::optional<Milliseconds> tolerance) {
  if (!tolerance) return files;
  std::vector<FoundFile> kept;
  std::optional<Milliseconds> reference;
  for (const FoundFile& file : files) {
    const auto it = infos.constFind(file.path);
    const std::optional<Milliseconds> duration = it == infos.constEnd() ? std::nullopt : it->duration;
    if (duration && reference && std::chrono::abs(*duration - *reference) > *tolerance) continue;
    kept.push_back(file);
    if (duration && (!reference || *duration < *reference)) reference = duration;
  }
  return kept;
}

void AudioEngine::fuzzyGroups(const AudioScanOptions& options, const AudioInfos& infos,
                              const std::vector<AudioKeyBucket>& buckets, const QSet<QString>& grouped,
                              const EmitFn& emit, const std::function<void(const DuplicateGroup&)>& produce) const {
  std::vector<const FoundFile*> pool;
  for (const AudioKeyBucket& bucket : buckets) {
    for (const FoundFile& file : bucket.files) {
      if (!grouped.contains(file.path)) pool.push_back(&file);
    }
  }
  const std::size_t count = pool.size();
  if (count < 2 || count > kMaxFuzzyPool) return;

  // Each key is split once; durations in plain milliseconds, -1 for unknown.
  QStringList keys;
  std::vector<std::int64_t> durations;
  keys.reserve(count);
  durations.reserve(count);
  for (const FoundFile* file : pool) {
    const AudioFileInfo info = infos.value(file->path);
    keys.append(audioMatchKey(info.artist, options.fields, info.title));
    durations.push_back(info.duration ? info.duration->count() : -1);
  }
  const AudioKeyTokens tokens(keys);
  const std::int64_t tolerance = options.tolerance ? options.tolerance->count() : -1;
  const double threshold = static_cast<double>(options.fuzzyPercent);

  DisjointSets sets(count);
  const std::int64_t total = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(count - 1) / 2;
  std::int64_t done = 0;
  std::int64_t sinceReport = 0;
  for (std::size_t j = 0; j < count; ++j) {
    for (std::size_t k = j + 1; k < count; ++k) {
      checkCancelled();
      ++done;
      ++sinceReport;
      // A pair too far apart in time skips the progress report as well.
      if (tolerance >= 0 && durations[j] >= 0 && durations[k] >= 0 &&
          std::llabs(durations[j] - durations[k]) > tolerance) {
        continue;
      }
      if (tokens.similarity(j, k) * 100.0 >= threshold) sets.join(j, k);
      if (sinceReport >= kPairsPerReport) {
        emit(ComparingEvent{done, total});
        sinceReport = 0;
      }
    }
  }
  if (total > 0) emit(ComparingEvent{total, total});

  std::vector<std::size_t> positions(count);
  for (std::size_t j = 0; j < count; ++j) positions[j] = j;
  for (const std::vector<std::size_t>& component : ::buckets(positions, [&](std::size_t j) { return sets.find(j); })) {
    std::vector<FoundFile> members;
    members.reserve(component.size());
    for (std::size_t position : component) members.push_back(*pool[position]);
    const QString key = QStringLiteral("fuzzy:") + keys[component.front()] + u':' + pool[component.front()]->path;
    produce(buildGroup(members, key, [&](const FoundFile& f) { return infoFrom(infos, f); }));
  }
}

void AudioEngine::doScan(const AudioScanOptions& options, const EmitFn& emit) {
  const Enumeration found = enumerateFiles(emit, options.roots);
  std::vector<FoundFile> candidates;
  std::int64_t candidateBytes = 0;
  for (const FoundFile& file : found.files) {
    if (!isAudioFile(file.path)) continue;
    candidates.push_back(file);
    candidateBytes += file.size;
  }
  const auto total = static_cast<std::int64_t>(candidates.size());

  OrderedParallelMap<std::optional<Reading>> readings(
      workWidth(workers_, options.roots), kPrefetchPerWorker, candidates.size(), cancelToken(),
      [&](std::size_t i) { return readInfo(candidates[i], options); });

  AudioInfos infos;
  OrderedBuckets<QString, FoundFile> keyBuckets;
  QSet<QString> grouped;
  const auto memberInfo = [&](const FoundFile& f) { return infoFrom(infos, f); };
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const FoundFile& file = candidates[i];
    checkCancelled();
    if (std::optional<Reading> reading = readings.next()) {
      infos.insert(file.path, std::move(reading->info));
      const std::vector<FoundFile>& same = keyBuckets.add(reading->key, file);
      if (same.size() >= 2) {
        const std::vector<FoundFile> kept = filterByDuration(same, infos, options.tolerance);
        // The newest file is the last one kept when it joins: the pair that
        // makes the group is reported, then each file that joins it.
        if (kept.size() >= 2 && kept.back().path == file.path) {
          const std::vector<FoundFile> joined =
              grouped.contains(kept.front().path) ? std::vector<FoundFile>{file} : kept;
          for (const FoundFile& member : joined) grouped.insert(member.path);
          emit(GroupFoundEvent{buildGroup(joined, reading->key, memberInfo), {}});
        }
      }
    }
    emit(HashingEvent{static_cast<std::int64_t>(i) + 1, total, file.path});
  }

  if (options.fuzzy && grouped.size() < total) {
    std::vector<AudioKeyBucket> byKey;
    for (std::size_t k = 0; k < keyBuckets.keys().size(); ++k) {
      byKey.push_back(AudioKeyBucket{keyBuckets.keys()[k], keyBuckets.lists()[k]});
    }
    fuzzyGroups(options, infos, byKey, grouped, emit, [&](const DuplicateGroup& group) {
      checkCancelled();
      emit(GroupFoundEvent{group, {}});
    });
  }

  emit(CompletedEvent{ScanStats{found.directoriesListed, total, total, candidateBytes}});
}
