/*
 * Folds a stream of group events into one list of duplicate groups, found by key through a hash of
 * slot positions. A removal only blanks its slot, so the other positions stay good, and the blanks
 * are squeezed out when the list is next read, filtered or sorted. Whatever moves slots marks the
 * index stale and the next event rebuilds it, so a run of events between two reads costs at most
 * one rebuild.
 */
#include "app/src/logic/group_fold.h"

#include "core/src/platform/file_system.h"

#include <algorithm>

namespace {

// The path breaks ties in time, so the choice of original does not depend on the order in which
// members arrived.
bool olderFirst(const DuplicateFile& a, const DuplicateFile& b) {
  if (a.modified != b.modified) return a.modified < b.modified;
  return a.path < b.path;
}

QList<DuplicateFile> remarked(QList<DuplicateFile> files) {
  for (qsizetype i = 0; i < files.size(); ++i) files[i].isOriginal = i == 0;
  return files;
}

}  // namespace

GroupFold::GroupFold(const QList<DuplicateGroup>& groups) : slots_(groups), indexValid_(groups.isEmpty()) {}

void GroupFold::replaceAll(QList<DuplicateGroup> groups) {
  slots_ = std::move(groups);
  index_.clear();
  indexValid_ = slots_.isEmpty();
  removed_ = 0;
}

void GroupFold::ensureIndex() {
  if (indexValid_) return;
  index_.clear();
  index_.reserve(slots_.size());
  for (qsizetype i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].files.isEmpty()) index_.insert(slots_[i].key, i);
  }
  indexValid_ = true;
}

// Members are matched by path identity. With A and B listed and B and C reported, the result holds
// A, C and the reported B, oldest first; the first becomes the original and gives the group its
// size.
DuplicateGroup GroupFold::merged(const DuplicateGroup& listed, const DuplicateGroup& reported) {
  QList<DuplicateFile> members;
  members.reserve(listed.files.size() + reported.files.size());
  QHash<QString, qsizetype> slotOfPath;
  for (const QList<DuplicateFile>* source : {&listed.files, &reported.files}) {
    for (const DuplicateFile& file : *source) {
      const QString identity = pathIdentity(file.path);
      const auto slot = slotOfPath.constFind(identity);
      if (slot == slotOfPath.constEnd()) {
        slotOfPath.insert(identity, members.size());
        members.append(file);
      } else {
        members[*slot] = file;
      }
    }
  }
  if (members.isEmpty()) return reported;
  std::sort(members.begin(), members.end(), olderFirst);
  members = remarked(std::move(members));
  return DuplicateGroup{reported.key, members.first().size, members};
}

void GroupFold::add(const GroupFoundEvent& event) {
  ensureIndex();
  // Removals come first: if the reported group's own key is among them, it starts afresh instead
  // of merging, and the iterator below is taken once the hash has stopped changing.
  for (const QString& key : event.removedKeys) remove(key);
  const auto at = index_.constFind(event.group.key);
  if (at == index_.constEnd()) {
    index_.insert(event.group.key, slots_.size());
    slots_.append(event.group);
  } else {
    slots_[*at] = merged(slots_[*at], event.group);
  }
}

// Needs a current index, which add() ensures beforehand; an unknown key is ignored.
void GroupFold::remove(const QString& key) {
  const auto at = index_.constFind(key);
  if (at == index_.constEnd()) return;
  slots_[*at] = DuplicateGroup{};  // an empty slot: no key, no members
  index_.erase(at);
  ++removed_;
}

void GroupFold::compact() const {
  if (removed_ == 0) return;
  QList<DuplicateGroup> kept;
  kept.reserve(slots_.size() - removed_);
  for (const DuplicateGroup& group : slots_) {
    if (!group.files.isEmpty()) kept.append(group);
  }
  slots_ = std::move(kept);
  index_.clear();
  indexValid_ = slots_.isEmpty();
  removed_ = 0;
}

const QList<DuplicateGroup>& GroupFold::groups() const {
  compact();
  return slots_;
}

void GroupFold::applyDeleted(const QSet<QString>& deleted) {
  compact();
  QList<DuplicateGroup> kept;
  kept.reserve(slots_.size());
  for (const DuplicateGroup& group : slots_) {
    QList<DuplicateFile> rest;
    for (const DuplicateFile& file : group.files) {
      if (!deleted.contains(pathIdentity(file.path))) rest.append(file);
    }
    if (rest.size() < 2) continue;
    if (rest.size() == group.files.size()) {
      kept.append(group);
      continue;
    }
    // The remaining files keep their order, so when the original is deleted the next file takes
    // over the mark and sets the group's size.
    rest = remarked(std::move(rest));
    kept.append(DuplicateGroup{group.key, rest.first().size, rest});
  }
  replaceAll(std::move(kept));
}

void GroupFold::sortByWaste() {
  compact();
  // Each group's waste once, not once per comparison.
  std::vector<std::pair<std::int64_t, qsizetype>> order;
  order.reserve(static_cast<std::size_t>(slots_.size()));
  for (qsizetype i = 0; i < slots_.size(); ++i) order.emplace_back(slots_[i].wastedBytes(), i);
  // Stable, so groups wasting the same amount keep their present order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QList<DuplicateGroup> sorted;
  sorted.reserve(slots_.size());
  for (const auto& [waste, i] : order) sorted.append(slots_[i]);
  replaceAll(std::move(sorted));
}

void GroupFold::clear() { replaceAll({}); }
