/*
 * Decides which member of a duplicate group is kept. applyKeepPolicy drops groups made up of
 * reference files and hands the rest to withOriginalBy, which finds the best member with
 * keptBefore and moves it to the front. keptBefore compares in fixed stages: reference folder, the
 * rule's own rank from ruleRank, modified time, then path. FolderSet answers the folder questions
 * for both the reference stage and the first-folder rule; it resolves its folders once, when
 * built, and later lookups compare strings without touching the disk.
 */
#include "app/src/logic/removal/keep_policy.h"

#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/scan/scan_roots.h"

#include <algorithm>
#include <tuple>

namespace {

std::int64_t pixelsOf(const DuplicateFile& file) {
  // Widened before multiplying: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
  if (const ImageFileInfo* image = file.info.getIf<ImageFileInfo>()) return std::int64_t{image->width} * image->height;
  // A video's picture without its black bars: a letterboxed copy holds less.
  if (const VideoFileInfo* video = file.info.getIf<VideoFileInfo>()) {
    const VideoCrop& c = video->crop;
    // A 1920 x 1080 video with bars of 140 at top and bottom counts as 1920 x 800, or 1,536,000
    // pixels.
    return std::int64_t{video->width - c.left - c.right} * (video->height - c.top - c.bottom);
  }
  return 0;
}

// Formats that keep every sample: a copy in one of them beats any lossy copy.
bool isLossless(const DuplicateFile& file) {
  static const QStringList kLossless = {QStringLiteral(".flac"), QStringLiteral(".wav"), QStringLiteral(".aiff"),
                                        QStringLiteral(".aif"),  QStringLiteral(".ape"), QStringLiteral(".wv"),
                                        QStringLiteral(".tta")};
  // Judged by the file name's extension alone; the content is not looked at.
  return kLossless.contains(extensionOf(file.path));
}

// The tagged bit rate, or the average one from size and duration when the
// file does not say.
std::int64_t bitrateOf(const DuplicateFile& file) {
  if (const VideoFileInfo* video = file.info.getIf<VideoFileInfo>()) return video->bitrateKbps.value_or(0);
  const AudioFileInfo* audio = file.info.getIf<AudioFileInfo>();
  if (!audio) return 0;
  if (audio->bitrateKbps) return *audio->bitrateKbps;
  // Bytes times 8 over milliseconds gives kilobits per second: 4,800,000 bytes in 240,000 ms is
  // 160. The check for a positive duration keeps the division from hitting zero.
  if (audio->duration && audio->duration->count() > 0) return file.size * 8 / audio->duration->count();
  return 0;
}

// A video's or song's playing time; 0 for a file without one.
std::int64_t durationOf(const DuplicateFile& file) {
  if (const VideoFileInfo* video = file.info.getIf<VideoFileInfo>()) return video->duration.count();
  const AudioFileInfo* audio = file.info.getIf<AudioFileInfo>();
  if (audio && audio->duration) return audio->duration->count();
  return 0;
}

// The rule's own criterion, larger meaning "keep first"; 0 for the rules
// that rank by time alone.
std::tuple<int, std::int64_t, std::int64_t> ruleRank(const DuplicateFile& file, const KeepPolicy& policy) {
  // Tuples compare from left to right, so a later value counts only when those before it are
  // equal. Under the bitrate rule a FLAC file therefore beats an MP3 at any bit rate.
  switch (policy.rule) {
    case KeepRule::largest: return {0, file.size, 0};
    case KeepRule::resolution: return {0, pixelsOf(file), file.size};
    case KeepRule::bitrate: return {isLossless(file) ? 1 : 0, bitrateOf(file), file.size};
    // A copy trimmed at either end is the shorter one.
    case KeepRule::longest: return {0, durationOf(file), pixelsOf(file)};
    // Negated because larger ranks first: a path of 10 characters gives -10 and beats one of 20.
    case KeepRule::shortestPath: return {0, -file.path.size(), 0};
    case KeepRule::firstFolder: {
      const int at = policy.folderOrder.indexOf(file.path);
      // Position 0 gives 0 and position 2 gives -2, so earlier folders win; a file outside them
      // all gets the lowest value and comes last.
      return {0, at < 0 ? std::int64_t{INT32_MIN} : -std::int64_t{at}, 0};
    }
    case KeepRule::oldest:
    case KeepRule::newest: break;
  }
  return {0, 0, 0};
}

}  // namespace

FolderSet::FolderSet(const FileSystem& fs, const QStringList& folders) : given_(folders) {
  for (int i = 0; i < folders.size(); ++i) {
    // Skipped without renumbering: i stays the position in the list as given, which indexOf
    // reports.
    if (folders[i].isEmpty()) continue;
    const QString given = withoutTrailingSlashes(folders[i]);
    folders_.append(Entry{pathIdentity(given), i});
    const std::optional<QString> real = fs.realFolderPath(given);
    // The canonical path shares the position of the given one, so a match on either names the same
    // folder.
    if (real && *real != given) folders_.append(Entry{pathIdentity(withoutTrailingSlashes(*real)), i});
  }
}

int FolderSet::indexOf(const QString& path) const {
  const QString identity = pathIdentity(path);
  int best = -1;
  for (const Entry& folder : folders_) {
    // A prefix alone is not enough: /a/b holds /a/b and /a/b/c but not /a/bc. The equal-size test
    // comes before the character look-up, which would otherwise read past the end.
    const bool inside =
        identity.startsWith(folder.identity) &&
        (identity.size() == folder.identity.size() || folder.identity.endsWith(QLatin1Char('/')) ||
         identity[folder.identity.size()] == QLatin1Char('/'));
    // With nested folders the one listed first wins, not the deepest.
    if (inside && (best < 0 || folder.position < best)) best = folder.position;
  }
  return best;
}

bool keptBefore(const DuplicateFile& a, const DuplicateFile& b, const KeepPolicy& policy) {
  const bool aReference = policy.referenceFolders.contains(a.path);
  const bool bReference = policy.referenceFolders.contains(b.path);
  if (aReference != bReference) return aReference;
  const auto rankA = ruleRank(a, policy);
  const auto rankB = ruleRank(b, policy);
  if (rankA != rankB) return rankA > rankB;
  if (a.modified != b.modified) return policy.rule == KeepRule::newest ? a.modified > b.modified : a.modified < b.modified;
  // Paths differ between members of a group, so this last stage leaves no tie and the order of the
  // list cannot change the result.
  return a.path < b.path;
}

DuplicateGroup withOriginalBy(DuplicateGroup group, const KeepPolicy& policy) {
  if (group.files.isEmpty()) return group;
  const auto best = std::min_element(group.files.cbegin(), group.files.cend(),
                                     [&](const DuplicateFile& a, const DuplicateFile& b) { return keptBefore(a, b, policy); });
  const qsizetype at = best - group.files.cbegin();
  // Members are told apart by address, which works because the const accessors do not detach the
  // list and so see the same storage.
  const bool alreadyMarked = at == 0 && std::all_of(group.files.cbegin(), group.files.cend(), [&](const DuplicateFile& f) {
                               return f.isOriginal == (&f == &group.files.constFirst());
                             });
  if (alreadyMarked) return group;  // no copy of a member list that is already right
  // With at = 2, [A, B, C] becomes [C, A, B]; a swap would disturb the order of the others.
  group.files.move(at, 0);
  for (qsizetype i = 0; i < group.files.size(); ++i) group.files[i].isOriginal = i == 0;
  group.size = group.files.constFirst().size;  // a group's size is its original's, as the engines build it
  return group;
}

QList<DuplicateGroup> applyKeepPolicy(const QList<DuplicateGroup>& groups, const KeepPolicy& policy) {
  QList<DuplicateGroup> kept;
  kept.reserve(groups.size());
  for (const DuplicateGroup& group : groups) {
    // all_of is true for a group without files, so the isEmpty test keeps such a group when no
    // reference folders are set.
    const bool allReference =
        !policy.referenceFolders.isEmpty() &&
        std::all_of(group.files.cbegin(), group.files.cend(),
                    [&](const DuplicateFile& f) { return policy.referenceFolders.contains(f.path); });
    if (!allReference) kept.append(withOriginalBy(group, policy));
  }
  return kept;
}
