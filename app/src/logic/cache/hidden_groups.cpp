/*
 * Turns a "Not duplicates" mark into an entry, and applies the entries to a scan's groups. The
 * HiddenGroups constructor sorts the entries into lookup sets; shown then asks marksOf about each
 * group and drops the whole group or just its hidden members. The constructor and marksOf both go
 * by pathIdentity and must build their lookup strings the same way.
 */
#include "app/src/logic/cache/hidden_groups.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

QStringList memberPaths(const DuplicateGroup& group) {
  QStringList paths;
  for (const DuplicateFile& file : group.files) paths << file.path;
  return paths;
}

std::int64_t largestSize(const DuplicateGroup& group) {
  // Starts from the group's own size, which is the answer when it has no files.
  std::int64_t size = group.size;
  for (const DuplicateFile& file : group.files) size = std::max(size, file.size);
  return size;
}

// The same set of members gives the same key, whatever their order.
QString signatureOf(const QStringList& paths) {
  QStringList identities;
  for (const QString& path : paths) identities << pathIdentity(path);
  identities.sort();
  // A path holds no NUL, so the joined text tells {"ab", "c"} from {"a", "bc"}.
  return QString::fromLatin1(
      QCryptographicHash::hash(identities.join(QChar(0)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString joined(const QString& a, const QString& b) { return a + u'\n' + b; }

}  // namespace

bool HiddenEntry::sameAs(const HiddenEntry& other) const {
  return mode == other.mode && scope == other.scope && key == other.key && member == other.member;
}

HiddenEntry hiddenGroupOf(ScanMode mode, const DuplicateGroup& group, const QDateTime& now) {
  HiddenEntry entry;
  entry.mode = mode;
  entry.scope = HiddenScope::group;
  entry.paths = memberPaths(group);
  entry.key = mode == ScanMode::exact ? group.key : signatureOf(entry.paths);
  entry.size = largestSize(group);
  entry.hiddenAt = now;
  return entry;
}

HiddenEntry hiddenMemberOf(ScanMode mode, const DuplicateGroup& group, const QString& path, const QDateTime& now) {
  HiddenEntry entry;
  entry.mode = mode;
  entry.scope = HiddenScope::member;
  // Left empty in the similar modes, so marking the same path in two groups gives the same entry,
  // which hides it in every group of that mode.
  entry.key = mode == ScanMode::exact ? group.key : QString();
  entry.member = path;
  entry.paths = memberPaths(group);
  entry.size = largestSize(group);
  entry.hiddenAt = now;
  return entry;
}

HiddenGroups::HiddenGroups(QList<HiddenEntry> entries) : entries_(std::move(entries)) {
  // Reads the member list, because the parameter has been moved from.
  for (const HiddenEntry& entry : entries_) {
    const bool exact = entry.mode == ScanMode::exact;
    if (entry.scope == HiddenScope::member) {
      const QString identity = pathIdentity(entry.member);
      if (exact) {
        exactMembers_.insert(joined(entry.key, identity));
      } else {
        similarMembers_.insert(joined(scanModeName(entry.mode), identity));
      }
    } else if (exact) {
      exactGroups_.insert(entry.key);
    } else {
      QSet<QString> identities;
      for (const QString& path : entry.paths) identities.insert(pathIdentity(path));
      similarGroups_.append({entry.mode, identities});
    }
  }
}

HiddenMarks HiddenGroups::marksOf(ScanMode mode, const DuplicateGroup& group) const {
  HiddenMarks marks;
  if (entries_.isEmpty()) return marks;
  const bool exact = mode == ScanMode::exact;
  if (exact) marks.group = exactGroups_.contains(group.key);
  QList<QString> identities;
  identities.reserve(group.files.size());
  for (const DuplicateFile& file : group.files) identities << pathIdentity(file.path);
  if (!exact) {
    // One entry must hold all the members: hidden {a, b, c} covers a later {a, b} but not {a, b,
    // d}, and hidden {a, b} and {c, d} together do not cover {a, c}.
    for (const auto& [hiddenMode, members] : similarGroups_) {
      if (hiddenMode != mode) continue;
      if (std::all_of(identities.begin(), identities.end(),
                      [&](const QString& identity) { return members.contains(identity); })) {
        marks.group = true;
        break;
      }
    }
  }
  // Must be the prefix the constructor joined in, or no hidden member would be found.
  const QString prefix = exact ? group.key : scanModeName(mode);
  const QSet<QString>& hiddenMembers = exact ? exactMembers_ : similarMembers_;
  for (const QString& identity : identities) {
    if (hiddenMembers.contains(joined(prefix, identity))) marks.members.insert(identity);
  }
  return marks;
}

QList<DuplicateGroup> HiddenGroups::shown(ScanMode mode, const QList<DuplicateGroup>& groups) const {
  if (entries_.isEmpty()) return groups;
  QList<DuplicateGroup> shown;
  shown.reserve(groups.size());
  for (const DuplicateGroup& group : groups) {
    const HiddenMarks marks = marksOf(mode, group);
    if (!marks.any()) {
      shown.append(group);
      continue;
    }
    if (marks.group) continue;
    DuplicateGroup kept = group;
    kept.files.removeIf([&](const DuplicateFile& file) { return marks.members.contains(pathIdentity(file.path)); });
    // Three files with one hidden still show as a pair; two with one hidden leave a single file,
    // and the group goes.
    if (kept.files.size() >= 2) shown.append(kept);
  }
  return shown;
}
