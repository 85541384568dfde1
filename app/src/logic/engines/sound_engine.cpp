/*
 * Finds audio files that sound alike by decoding each candidate into a fingerprint and linking
 * those that are close enough. scan hands doScan to runEngine; doScan lists the files, keeps the
 * audio ones and lets an ordered map look up or compute tags and fingerprints ahead of the loop.
 * The loop takes the outcomes back in candidate order and feeds them to one SoundClusters, so the
 * clustering state stays with the consuming thread.
 */
#include "app/src/logic/engines/sound_engine.h"

#include "app/src/logic/engines/fusion_group.h"

#include "app/src/logic/media/audio_files.h"
#include "app/src/logic/media/media_readers.h"
#include "app/src/logic/cache/cache_records.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/scan/ordered_parallel_map.h"


#include <cmath>

namespace {

// Files fingerprinted ahead of the engine, per worker thread: enough to keep
// every thread busy, few enough that little is wasted on cancel.
constexpr std::size_t kPrefetchPerWorker = 2;

// One candidate's result.
struct Outcome {
  std::optional<AudioFileInfo> info;
  // Empty for a file that is too short, silent or unreadable, and after an interrupted decode; the
  // loop clusters a file only when info is set too.
  std::optional<SoundFingerprint> fingerprint;
  bool overBudget = false;
  bool fromCache = false;
};

}  // namespace

std::optional<GroupFoundEvent> SoundClusters::add(const FoundFile& file, SoundFingerprint fingerprint,
                                                  AudioFileInfo info) {
  // The entry goes in before the test because its position must equal the number clusters_ gives
  // the file: one push for each addTesting call keeps the two in step.
  entries_.push_back(Entry{file, std::move(fingerprint), std::move(info)});
  const Entry& candidate = entries_.back();
  const std::optional<SingleLinkClusters::Fusion> fusion = clusters_.addTesting(
      [&](SingleLinkClusters::Item member) { return soundsLike(candidate, entries_[member]); });
  if (!fusion) return std::nullopt;

  return fusionGroupEvent(*fusion, entries_);
}

bool SoundClusters::soundsLike(const Entry& candidate, const Entry& member) const {
  const double similarity = soundCosineSimilarity(candidate.fingerprint.vector, member.fingerprint.vector);
  // The threshold is a percentage: at 90, a similarity of 0.92 becomes 92 and passes, while 0.88
  // becomes 88 and fails without a look at the durations.
  if (similarity * 100.0 < static_cast<double>(options_.threshold)) return false;
  return soundDurationMatches(candidate.info.duration, member.info.duration, options_.durationMode, options_.duration);
}

std::optional<SoundFingerprint> SoundEngine::fingerprint(const QString& path, std::optional<Milliseconds> knownDuration,
                                                         const SoundScanOptions& options,
                                                         const CancelToken& cancel) const {
  // A known duration can spare the decode: with minSeconds 1.5 the limit is 1500 ms, so 1499 ms
  // returns here and 1500 ms goes on. An unknown duration goes on too, and the decoded length is
  // checked below.
  if (knownDuration && *knownDuration < Milliseconds(std::llround(options.minSeconds * 1000.0))) return std::nullopt;

  SoundDecoding decoded = mediaReaders().soundFingerprint(fileSystem(), path, cancel);
  if (decoded.stop != SoundDecoding::Stop::none) {
    const bool cancelled = decoded.stop == SoundDecoding::Stop::cancelled;
    throw MfAudioInterrupted(cancelled ? "cancelled" : "decoding budget exceeded", decoded.stopCode, cancelled);
  }
  std::optional<SoundFingerprint>& result = decoded.fingerprint;
  if (!result || result->sampleRate <= 0) return std::nullopt;
  if (static_cast<double>(result->sampleCount) / result->sampleRate < options.minSeconds) return std::nullopt;
  return result;
}

void SoundEngine::scan(const SoundScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void SoundEngine::doScan(const SoundScanOptions& options, const EmitFn& emit) {
  mediaReaders();  // fails the scan at once when they are missing
  const Enumeration found = enumerateFiles(emit, options.roots, options.limits);
  std::vector<FoundFile> candidates;
  std::int64_t candidateBytes = 0;
  for (const FoundFile& f : found.files) {
    if (!isAudioFile(f.path)) continue;
    candidates.push_back(f);
    candidateBytes += f.size;
  }
  const auto total = static_cast<std::int64_t>(candidates.size());

  const TagsStage tags = tagsStage(candidates);
  // The cache tag carries minSeconds since it decides whether a file gets a fingerprint at all;
  // threshold and duration rules apply only while clustering.
  const CacheStage<std::optional<SoundFingerprint>> prints = cacheStage<std::optional<SoundFingerprint>>(
      CacheKind::sound, cache_tag::sound(options.minSeconds), cacheQueryOf(candidates), {encodeSoundValue, decodeSoundValue});
  // The lambda captures by reference, so candidates, tags and prints are declared before this map
  // and outlive it.
  OrderedParallelMap<Outcome> outcomes(
      workWidth(workers_, options.roots), kPrefetchPerWorker, candidates.size(), cancelToken(), [&](std::size_t i) {
        Outcome out;
        const FoundFile& file = candidates[i];
        try {
          Cached<std::optional<AudioFileInfo>> record = tagsOf(tags, file);
          if (!record.value || !*record.value) {
            out.fromCache = record.fromCache;
            return out;
          }
          out.info = std::move(*record.value);
          // An interrupted decode throws: nothing is kept of it.
          Cached<std::optional<SoundFingerprint>> print = prints.get(file, [&] {
            return std::optional<std::optional<SoundFingerprint>>(
                fingerprint(file.path, out.info->duration, options, cancelToken()));
          });
          out.fromCache = record.fromCache && print.fromCache;
          if (print.value) out.fingerprint = std::move(*print.value);
        } catch (const MfAudioInterrupted& interrupted) {
          // A cancelled decode is followed by the cancel check of the loop.
          out.overBudget = !interrupted.cancelled();
        }
        return out;
      });

  SoundClusters clusters(options);
  std::int64_t fingerprinted = 0;
  std::int64_t skipped = 0;
  CacheTally fromCache;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    checkCancelled();
    emit(HashingEvent{static_cast<std::int64_t>(i), total, candidates[i].path});
    // Called exactly once per candidate, before any continue, or later outcomes would be paired
    // with the wrong file.
    Outcome outcome = outcomes.next();
    fromCache.count(candidates[i], outcome.fromCache);
    if (outcome.overBudget) ++skipped;
    if (!outcome.info || !outcome.fingerprint) continue;
    ++fingerprinted;
    if (auto event = clusters.add(candidates[i], std::move(*outcome.fingerprint), std::move(*outcome.info))) {
      emit(*event);
    }
  }

  // Bytes leave out what the cache answered: 10 MB of candidates with 4 MB from the cache gives 6
  // MB.
  ScanStats stats{found.directoriesListed, total, fingerprinted, candidateBytes - fromCache.bytes, skipped};
  stats.filesFromCache = fromCache.files;
  emit(CompletedEvent{stats});
}
