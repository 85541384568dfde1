#pragma once
// Songs with matching tags: every audio file's tags give a match key; files
// of equal key whose durations agree form a group, reported again whole each
// time it grows. A title taken from the file name ("01.mp3") says little, so
// such a file also needs a known duration that agrees (see
// kNameTitleTolerance): name-titled files of one key but different lengths
// fall into buckets keyed "<key>~2", "<key>~3", ... Optionally a fuzzy pass
// then joins the files left out whose keys share enough words. Tags are read on an OrderedParallelMap ahead of the
// engine, which consumes them strictly in candidate order, so events, groups
// and counts are those of reading one file at a time.
#include "app/src/logic/engines/scan_engine.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>
#include <vector>

// Files of one match key, in arrival order.
struct AudioKeyBucket {
  QString key;
  std::vector<FoundFile> files;
};

using AudioInfos = QHash<QString, AudioFileInfo>;  // by exact path

class AudioEngine : public ScanEngine {
 public:
  // Larger pools are skipped by the fuzzy pass: it compares every pair.
  static constexpr std::size_t kMaxFuzzyPool = 8000;
  // One ComparingEvent per this many counted pairs, plus a final one.
  static constexpr std::int64_t kPairsPerReport = 256;
  // How far the durations of a file titled by its name may lie from the
  // others' when no tolerance is set: re-encodings of one recording differ by
  // well under a second, different tracks rarely come within two.
  static constexpr Milliseconds kNameTitleTolerance{2000};

  // `workers`: threads reading tags; 0 picks defaultWorkWidth(roots), 1 reads
  // one file at a time on the calling thread.
  AudioEngine(const FileSystem& fs, CancelToken cancel, int workers = 0)
      : ScanEngine(fs, std::move(cancel)), workers_(workers) {}

  void scan(const AudioScanOptions& options, const EmitFn& emit);

  // Whether two songs' durations (milliseconds, -1 unknown) allow them to be
  // one song. Tagged titles follow the user's tolerance (-1: none), and an
  // unknown duration passes. A title taken from a file name is weak evidence,
  // so both durations must be known and agree, by the user's tolerance or
  // else by kNameTitleTolerance.
  static bool durationsAgree(std::int64_t first, std::int64_t second, bool titleFromName, std::int64_t tolerance);

  // A file's tag info and match key.
  struct Reading {
    AudioFileInfo info;
    QString key;
  };

  // Keeps, in order, the files whose duration lies within `tolerance` of the
  // shortest known duration kept before them; files of unknown duration are
  // always kept and never move that reference. No tolerance keeps all.
  static std::vector<FoundFile> filterByDuration(const std::vector<FoundFile>& files, const AudioInfos& infos,
                                                 std::optional<Milliseconds> tolerance);

  // The fuzzy pass over the files of `buckets` not in `grouped`: emits
  // ComparingEvents through `emit` and hands each component of two or more
  // similar files to `produce`, keyed "fuzzy:<first key>:<first path>". A
  // pair with a title taken from a file name is linked only when both
  // durations are known and agree.
  // Nothing at all for a pool under 2 or over kMaxFuzzyPool files. Throws
  // ScanCancelledException at its per-pair cancel check.
  void fuzzyGroups(const AudioScanOptions& options, const AudioInfos& infos,
                   const std::vector<AudioKeyBucket>& buckets, const QSet<QString>& grouped, const EmitFn& emit,
                   const std::function<void(const DuplicateGroup&)>& produce) const;

 private:
  void doScan(const AudioScanOptions& options, const EmitFn& emit);

  int workers_;
};
