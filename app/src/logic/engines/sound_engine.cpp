#include "app/src/logic/engines/sound_engine.h"

#include "app/src/logic/audio_tags.h"
#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/work_pool.h"

#include <cmath>
#include <exception>

namespace {

// Files fingerprinted ahead of the engine, per worker thread: enough to keep
// every thread busy, few enough that little is wasted on cancel.
constexpr std::size_t kPrefetchPerWorker = 2;

// One candidate's result, written by a pool job and read once by the engine.
struct Outcome {
  std::optional<AudioFileInfo> info;
  std::optional<SoundFingerprint> fingerprint;
  bool overBudget = false;
  std::exception_ptr error;
};

}  // namespace

std::optional<GroupFoundEvent> SoundClusters::add(const FoundFile& file, SoundFingerprint fingerprint,
                                                  AudioFileInfo info) {
  const QString& path = file.path;
  entries_.insert(path, Entry{file, std::move(fingerprint), std::move(info)});

  std::vector<QString> matching;
  for (const QString& key : representatives_) {
    if (matchesAnyClusterMember(path, *clusters_.constFind(key))) matching.push_back(key);
  }
  if (matching.empty()) {
    clusters_.insert(path, {path});
    representatives_.push_back(path);
    return std::nullopt;
  }

  const QString& first = matching.front();
  std::vector<QString> members = *clusters_.constFind(first);
  QStringList removedKeys;
  for (std::size_t i = 1; i < matching.size(); ++i) {
    const std::vector<QString> absorbed = clusters_.take(matching[i]);
    members.insert(members.end(), absorbed.begin(), absorbed.end());
    std::erase(representatives_, matching[i]);
    removedKeys.append(matching[i]);
  }
  members.push_back(path);
  clusters_.insert(first, members);

  std::vector<FoundFile> files;
  files.reserve(members.size());
  for (const QString& member : members) files.push_back(entries_.constFind(member)->file);
  const DuplicateGroup group = buildGroup(files, first, [this](const FoundFile& f) -> FileInformation {
    return entries_.constFind(f.path)->info;
  });
  return GroupFoundEvent{group, removedKeys};
}

bool SoundClusters::matchesAnyClusterMember(const QString& path, const std::vector<QString>& members) const {
  const Entry& candidate = *entries_.constFind(path);
  for (const QString& member : members) {
    const Entry& other = *entries_.constFind(member);
    const double similarity = soundCosineSimilarity(candidate.fingerprint.vector, other.fingerprint.vector);
    if (similarity * 100.0 < static_cast<double>(options_.threshold)) continue;
    if (soundDurationMatches(candidate.info.duration, other.info.duration, options_.durationMode, options_.duration)) {
      return true;
    }
  }
  return false;
}

std::optional<AudioFileInfo> SoundEngine::passport(const FoundFile& file) { return readAudioInfo(file.path); }

std::optional<SoundFingerprint> SoundEngine::fingerprint(const QString& path, std::optional<Milliseconds> knownDuration,
                                                         const SoundScanOptions& options, const CancelToken& cancel) {
  if (knownDuration && *knownDuration < Milliseconds(std::llround(options.minSeconds * 1000.0))) return std::nullopt;

  std::optional<MfAudioDecoder> decoder;
  try {
    decoder.emplace(MfAudioDecoder::open(path, cancel));
  } catch (const MfAudioInterrupted&) {
    throw;
  } catch (const MfAudioException&) {
    return std::nullopt;
  }

  // Any other error leaves through the decoder's destructor, which closes it.
  std::optional<SoundFingerprint> result;
  try {
    SoundFingerprintBuilder builder(decoder->format().sampleRate, decoder->format().channels);
    // Past the third excerpt nothing can change the result: stop there.
    while (!builder.isComplete()) {
      const std::vector<std::int16_t> chunk = decoder->read();
      if (chunk.empty()) break;
      builder.addInterleaved(chunk);
    }
    result = builder.finish();
  } catch (const MfAudioInterrupted&) {
    throw;
  } catch (const MfAudioException&) {
    decoder->close();
    return std::nullopt;
  }
  decoder->close();

  if (!result || result->sampleRate <= 0) return std::nullopt;
  if (static_cast<double>(result->sampleCount) / result->sampleRate < options.minSeconds) return std::nullopt;
  return result;
}

void SoundEngine::scan(const SoundScanOptions& options, const EmitFn& emit) {
  runEngine([&](const EmitFn& e) { doScan(options, e); }, emit);
}

void SoundEngine::doScan(const SoundScanOptions& options, const EmitFn& emit) {
  const Enumeration found = enumerateFiles(emit, options.roots);
  std::vector<FoundFile> candidates;
  std::int64_t candidateBytes = 0;
  for (const FoundFile& f : found.files) {
    if (!isAudioFile(f.path)) continue;
    candidates.push_back(f);
    candidateBytes += f.size;
  }
  const auto total = static_cast<std::int64_t>(candidates.size());

  // Declared before the pool: running jobs write here until the pool is gone.
  std::vector<Outcome> outcomes(candidates.size());
  const int width = workers_ > 0 ? workers_ : defaultWorkWidth(options.roots);
  WorkPool pool(width);
  OrderedPrefetch prefetch(
      pool, candidates.size(),
      [&](std::size_t i) {
        Outcome& out = outcomes[i];
        try {
          out.info = passport(candidates[i]);
          if (out.info) out.fingerprint = fingerprint(candidates[i].path, out.info->duration, options, cancelToken());
        } catch (const MfAudioInterrupted& interrupted) {
          // A cancelled decode is followed by the cancel check of the loop.
          out.overBudget = !interrupted.cancelled();
        } catch (...) {
          out.error = std::current_exception();
        }
      },
      kPrefetchPerWorker * static_cast<std::size_t>(width));

  SoundClusters clusters(options);
  std::int64_t fingerprinted = 0;
  std::int64_t skipped = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    checkCancelled();
    emit(HashingEvent{static_cast<std::int64_t>(i), total, candidates[i].path});
    prefetch.wait(i);
    Outcome outcome = std::move(outcomes[i]);
    if (outcome.error) std::rethrow_exception(outcome.error);
    if (outcome.overBudget) ++skipped;
    if (!outcome.info || !outcome.fingerprint) continue;
    ++fingerprinted;
    if (auto event = clusters.add(candidates[i], std::move(*outcome.fingerprint), std::move(*outcome.info))) {
      emit(*event);
    }
  }

  emit(CompletedEvent{ScanStats{found.directoriesListed, total, fingerprinted, candidateBytes, skipped}});
}
