#pragma once
// Groups and members the user marked "Not duplicates", and what they leave
// out of a scan's groups.
//
// Exact mode remembers content: a hidden group is its digest (the group's
// key), so the same bytes under any name, moved or copied again, stay
// hidden. The similar modes have no key that outlives a scan, so a hidden
// group is the set of its members' paths (by path identity): a later group
// is hidden when every member is one of them; a new file joining it shows
// the group again. A hidden member is its path, within the digest's group
// in exact mode and in every group of its mode otherwise; a renamed file is
// a new member. Paths were chosen over volume and inode because they survive
// a reboot, a copy to a new disk and a restore from backup, which the user
// thinks of as the same file.
//
// Plain values; thread-safe.
#include "app/src/logic/scan/models.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

enum class HiddenScope { group = 0, member = 1 };

struct HiddenEntry {
  ScanMode mode = ScanMode::exact;
  HiddenScope scope = HiddenScope::group;
  // Exact mode: the content digest. Similar modes: the signature of the
  // member set (a group) or empty (a member).
  QString key;
  // A member: its path; a group: empty.
  QString member;
  // The members as listed when hidden: what the list of hidden groups
  // shows and, in the similar modes, what a group must stay within.
  QStringList paths;
  std::int64_t size = 0;  // the largest member's, as listed
  QDateTime hiddenAt;

  // The same entry: mode, scope, key and member.
  bool sameAs(const HiddenEntry& other) const;
};

// "Not duplicates" on the whole of `group`, found in `mode`.
HiddenEntry hiddenGroupOf(ScanMode mode, const DuplicateGroup& group, const QDateTime& now);
// "Not duplicates" on the member at `path` of `group`.
HiddenEntry hiddenMemberOf(ScanMode mode, const DuplicateGroup& group, const QString& path, const QDateTime& now);

// What the entries hide of one group.
struct HiddenMarks {
  bool group = false;          // the whole group
  QSet<QString> members;       // path identities of hidden members
  bool any() const { return group || !members.isEmpty(); }
};

class HiddenGroups {
 public:
  HiddenGroups() = default;
  explicit HiddenGroups(QList<HiddenEntry> entries);

  const QList<HiddenEntry>& entries() const { return entries_; }
  bool isEmpty() const { return entries_.isEmpty(); }

  HiddenMarks marksOf(ScanMode mode, const DuplicateGroup& group) const;

  // `groups` without the hidden groups and members; groups left with fewer
  // than two members go too. Order is kept; originals are the caller's.
  QList<DuplicateGroup> shown(ScanMode mode, const QList<DuplicateGroup>& groups) const;

 private:
  QList<HiddenEntry> entries_;
  // Lookups of the entries, by mode.
  QSet<QString> exactGroups_;                   // digests
  QSet<QString> exactMembers_;                  // digest + '\n' + identity
  QSet<QString> similarMembers_;                // mode name + '\n' + identity
  QList<std::pair<ScanMode, QSet<QString>>> similarGroups_;  // member identities
};
