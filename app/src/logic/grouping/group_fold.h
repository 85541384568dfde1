#pragma once
// The one fold of a scan's group reports into its result list, shared by the
// window's scan controller and sorvinde-scan so both show the same groups.
//
// A report drops the groups it absorbed, then joins the listed group of its
// key (members united by path identity, a later record of a member replacing
// the earlier one; oldest first, the first marked as the original; the group
// keeps its place) or is appended as it came. Engines report a grown group
// by the members that joined it, so a report costs O(its own members) and a
// removal O(1), amortised: groups sit in slots found through a key index,
// removed slots are compacted away lazily, and joined members wait unsorted
// beside their group until the list is read, when they are sorted among
// themselves and merged into it. A group that grows by one member per read
// costs O(log n) per member in the fold and one merge per read.
//
// Not thread-safe: one owner, any thread.
#include "app/src/logic/scan/models.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

class GroupFold {
 public:
  GroupFold() = default;
  explicit GroupFold(const QList<DuplicateGroup>& groups);

  void add(const GroupFoundEvent& event);
  // Drops the members whose path identity is in `deleted`, then the groups
  // left with fewer than two; the oldest member left is the original.
  void applyDeleted(const QSet<QString>& deleted);
  // Largest wasted bytes first; equal ones keep their order. Once, at the end.
  void sortByWaste();
  void clear();

  // The listed groups in order. Shares its storage with the fold until the
  // fold next changes: O(1), or O(groups) once after removals, plus the
  // merge of each group that grew since the last read.
  const QList<DuplicateGroup>& groups() const;
  bool isEmpty() const { return groups().isEmpty(); }

 private:
  // Members reported for a listed group and not yet joined into it.
  struct Growth {
    QList<DuplicateFile> pending;  // in report order
    // Hashes of the path identities of the listed and pending members;
    // filled when the group first grows. A hash met again may be another
    // path of the same hash: the join then unites by the identities
    // themselves, so a collision costs time, never a member.
    QSet<std::size_t> identityHashes;
    // The listed members are not known to be in order and unique (the group
    // never grew here), or a report named a member again: the next join
    // unites and sorts everything, as one report of all of them would.
    bool uniteAll = true;
    bool joinDue = false;  // reported since the last read; listed in growing_
  };

  void remove(const QString& key);
  // Joins every pending member into its group, then drops removed slots.
  void settle() const;
  void join(qsizetype slot) const;
  // The slot of `key`, or -1.
  qsizetype slotOf(const QString& key) const;
  void compact() const;
  // The key index is rebuilt only when a report needs it: after sorting or
  // pruning at the end of a scan usually nothing more is reported.
  void ensureIndex();
  void replaceAll(QList<DuplicateGroup> groups);

  // Removed groups stay behind as empty slots until the next compaction.
  mutable QList<DuplicateGroup> slots_;
  // By slot, beside slots_; grown in chunks, never copied whole, so a scan
  // of many groups does not hold two of it at once.
  mutable std::deque<Growth> growth_;
  mutable std::vector<qsizetype> growing_;  // slots with a join due
  // Key hash -> slot; the key itself is read from the slot. Growing the index
  // re-hashes numbers, never the key texts (regrowing a 100,000-group index
  // by its texts stalled the window for tens of milliseconds), and a
  // compaction renumbers slots in place.
  mutable std::unordered_multimap<std::size_t, qsizetype> index_;
  mutable bool indexValid_ = true;
  mutable qsizetype removed_ = 0;
};
