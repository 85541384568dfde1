#include "app/src/logic/engines/audio_engine.h"

#include "app/src/logic/grouping/audio_match.h"
#include "app/src/logic/media/audio_files.h"
#include "app/src/logic/media/media_readers.h"
#include "app/src/logic/scan/ordered_parallel_map.h"
#include "app/src/logic/grouping/single_link_clusters.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace {

// Tag readings computed ahead of the engine, per worker thread.
constexpr std::size_t kPrefetchPerWorker = 8;

FileInformation infoFrom(const AudioInfos& infos, const FoundFile& file) {
  const auto it = infos.constFind(file.path);
  if (it == infos.constEnd()) return std::monostate{};
  return *it;
}

// The buckets of one match key for files titled by their names: such a file
// joins the oldest bucket of its key whose shortest known duration agrees
// with its own, else opens one: the key itself when unused, then "<key>~2",
// "~3", ... Tagged files always go to the key itself. Buckets are found by
// their shortest duration, so thousands of "01.mp3" cost no pass over all.
class DurationBuckets {
 public:
  explicit DurationBuckets(Milliseconds tolerance) : tolerance_(tolerance.count()) {}

  // The bucket for a file; nullopt for a name-titled file of unknown
  // duration, which agrees with nothing.
  std::optional<QString> bucketFor(const QString& key, const AudioFileInfo& info) {
    Family& family = families_[key];
    if (!info.titleFromFileName) return place(key, family, 0, info.duration);
    if (!info.duration) return std::nullopt;
    const std::int64_t duration = info.duration->count();
    std::optional<std::size_t> oldest;
    for (auto it = family.byShortest.lower_bound({duration - tolerance_, 0});
         it != family.byShortest.end() && it->first <= duration + tolerance_; ++it) {
      if (!oldest || it->second < *oldest) oldest = it->second;
    }
    return place(key, family, oldest.value_or(family.shortest.size()), info.duration);
  }

 private:
  struct Family {
    std::vector<std::optional<std::int64_t>> shortest;          // by bucket number; 0 is the key itself
    std::set<std::pair<std::int64_t, std::size_t>> byShortest;  // (shortest, number) where known
  };

  QString place(const QString& key, Family& family, std::size_t number, std::optional<Milliseconds> duration) {
    if (number >= family.shortest.size()) family.shortest.resize(number + 1);
    std::optional<std::int64_t>& shortest = family.shortest[number];
    if (duration && (!shortest || duration->count() < *shortest)) {
      if (shortest) family.byShortest.erase({*shortest, number});
      shortest = duration->count();
      family.byShortest.insert({*shortest, number});
    }
    return number == 0 ? key : key + u'~' + QString::number(number + 1);
  }

  std::int64_t tolerance_;
  QHash<QString, Family> families_;
};

}  // namespace

bool AudioEngine::durationsAgree(std::int64_t first, std::int64_t second, bool titleFromName, std::int64_t tolerance) {
  if (titleFromName) {
    const std::int64_t limit = tolerance >= 0 ? tolerance : kNameTitleTolerance.count();
    return first >= 0 && second >= 0 && std::llabs(first - second) <= limit;
  }
  return tolerance < 0 || first < 0 || second < 0 || std::llabs(first - second) <= tolerance;
}

void AudioEngine::scan(const AudioScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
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
  std::vector<bool> titledByName;
  keys.reserve(count);
  durations.reserve(count);
  titledByName.reserve(count);
  for (const FoundFile* file : pool) {
    const AudioFileInfo info = infos.value(file->path);
    keys.append(audioMatchKey(info.artist, options.fields, info.title));
    durations.push_back(info.duration ? info.duration->count() : -1);
    titledByName.push_back(info.titleFromFileName);
  }
  const AudioKeyTokens tokens(keys);
  const std::int64_t tolerance = options.tolerance ? options.tolerance->count() : -1;
  const double threshold = static_cast<double>(options.fuzzyPercent);

  // Pool positions are the clusters' items. Item k joins once every pair
  // (j, k) has been compared, that is when the outer loop reaches k; until
  // then its links wait, one per run of links into the same cluster.
  SingleLinkClusters clusters;
  std::vector<std::vector<SingleLinkClusters::Item>> pendingLinks(count);
  const std::int64_t total = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(count - 1) / 2;
  std::int64_t done = 0;
  std::int64_t sinceReport = 0;
  for (std::size_t j = 0; j < count; ++j) {
    clusters.add(pendingLinks[j]);
    std::vector<SingleLinkClusters::Item>().swap(pendingLinks[j]);
    const SingleLinkClusters::Item clusterOfJ = clusters.keyOf(j);
    for (std::size_t k = j + 1; k < count; ++k) {
      checkCancelled();
      ++done;
      ++sinceReport;
      // A pair too far apart in time skips the progress report as well.
      if (!durationsAgree(durations[j], durations[k], titledByName[j] || titledByName[k], tolerance)) continue;
      if (tokens.similarity(j, k) * 100.0 >= threshold) {
        std::vector<SingleLinkClusters::Item>& links = pendingLinks[k];
        if (links.empty() || clusters.keyOf(links.back()) != clusterOfJ) links.push_back(j);
      }
      if (sinceReport >= kPairsPerReport) {
        emit(ComparingEvent{done, total});
        sinceReport = 0;
      }
    }
  }
  if (total > 0) emit(ComparingEvent{total, total});

  // A cluster's key is its first member by pool position, so clusters come
  // in the order of their first members.
  for (std::size_t key = 0; key < count; ++key) {
    const std::vector<SingleLinkClusters::Item>& component = clusters.membersOf(key);
    if (component.size() < 2) continue;
    std::vector<FoundFile> members;
    members.reserve(component.size());
    for (std::size_t position : component) members.push_back(*pool[position]);
    const QString groupKey = QStringLiteral("fuzzy:") + keys[key] + u':' + pool[key]->path;
    produce(buildGroup(members, groupKey, [&](const FoundFile& f) { return infoFrom(infos, f); }));
  }
}

void AudioEngine::doScan(const AudioScanOptions& options, const EmitFn& emit) {
  mediaReaders();  // fails the scan at once when they are missing
  const Enumeration found = enumerateFiles(emit, options.roots, options.limits);
  std::vector<FoundFile> candidates;
  std::int64_t candidateBytes = 0;
  for (const FoundFile& file : found.files) {
    if (!isAudioFile(file.path)) continue;
    candidates.push_back(file);
    candidateBytes += file.size;
  }
  const auto total = static_cast<std::int64_t>(candidates.size());

  const TagsStage tags = tagsStage(candidates);
  OrderedParallelMap<std::pair<std::optional<Reading>, bool>> readings(
      workWidth(workers_, options.roots), kPrefetchPerWorker, candidates.size(), cancelToken(), [&](std::size_t i) {
        Cached<std::optional<AudioFileInfo>> record = tagsOf(tags, candidates[i]);
        std::optional<Reading> reading;
        if (record.value && *record.value) {
          AudioFileInfo& info = **record.value;
          QString key = audioMatchKey(info.artist, options.fields, info.title);
          reading = Reading{std::move(info), std::move(key)};
        }
        return std::make_pair(std::move(reading), record.fromCache);
      });
  CacheTally fromCache;

  AudioInfos infos;
  OrderedBuckets<QString, FoundFile> keyBuckets;
  DurationBuckets durationBuckets(options.tolerance.value_or(kNameTitleTolerance));
  QSet<QString> grouped;
  const auto memberInfo = [&](const FoundFile& f) { return infoFrom(infos, f); };
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const FoundFile& file = candidates[i];
    checkCancelled();
    auto [reading, cachedReading] = readings.next();
    fromCache.count(file, cachedReading);
    // The key becomes the bucket's: a file titled by its name may get one of
    // its own by duration, or none (keys are never empty).
    if (reading) reading->key = durationBuckets.bucketFor(reading->key, reading->info).value_or(QString());
    if (reading && !reading->key.isEmpty()) {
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

  ScanStats stats{found.directoriesListed, total, total, candidateBytes - fromCache.bytes};
  stats.filesFromCache = fromCache.files;
  emit(CompletedEvent{stats});
}
