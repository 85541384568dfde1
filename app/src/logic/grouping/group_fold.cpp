/*
 * Keeps a list of duplicate groups current under a stream of reports, with cheap bookkeeping per
 * report and the costly ordering put off until the list is read. add() finds a slot by key hash
 * and parks newcomers in the Growth beside it; settle() later joins them and squeezes out emptied
 * slots. slots_ and growth_ run in parallel by slot number, and growing_ and index_ hold slot
 * numbers too, so a step that renumbers slots must bring all four into line. Reading, pruning and
 * sorting therefore settle first, and the last two finish through replaceAll().
 */
#include "app/src/logic/grouping/group_fold.h"

#include "core/src/platform/file_system.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The path breaks ties between equal times, so the order does not depend on the order in which
// members were reported.
bool olderFirst(const DuplicateFile& a, const DuplicateFile& b) {
  if (a.modified != b.modified) return a.modified < b.modified;
  return a.path < b.path;
}

QList<DuplicateFile> remarked(QList<DuplicateFile> files) {
  for (qsizetype i = 0; i < files.size(); ++i) files[i].isOriginal = i == 0;
  return files;
}

}  // namespace

GroupFold::GroupFold(const QList<DuplicateGroup>& groups)
    : slots_(groups), growth_(static_cast<std::size_t>(groups.size())), indexValid_(groups.isEmpty()) {}

// Each Growth starts over with uniteAll set, so a group that grows afterwards is united and sorted
// in full. Members still pending are dropped, so a caller that keeps its groups must settle first.
void GroupFold::replaceAll(QList<DuplicateGroup> groups) {
  slots_ = std::move(groups);
  growth_.assign(static_cast<std::size_t>(slots_.size()), Growth{});
  growing_.clear();
  index_.clear();
  indexValid_ = slots_.isEmpty();
  removed_ = 0;
}

void GroupFold::ensureIndex() {
  if (indexValid_) return;
  index_.clear();
  index_.reserve(static_cast<std::size_t>(slots_.size()));
  for (qsizetype i = 0; i < slots_.size(); ++i) {
    // A slot without members gets no entry, so no report can join it.
    if (!slots_[i].files.isEmpty()) index_.emplace(qHash(slots_[i].key), i);
  }
  indexValid_ = true;
}

qsizetype GroupFold::slotOf(const QString& key) const {
  // Different keys can share a hash, so the key text in each candidate slot decides.
  const auto [first, last] = index_.equal_range(qHash(key));
  for (auto it = first; it != last; ++it) {
    if (slots_[it->second].key == key) return it->second;
  }
  return -1;
}

void GroupFold::add(const GroupFoundEvent& event) {
  ensureIndex();
  // Removal comes before the lookup: a group whose own key is among the removed ones is then
  // appended anew, not joined to the old slot.
  for (const QString& key : event.removedKeys) remove(key);
  const qsizetype at = slotOf(event.group.key);
  if (at < 0) {
    // Must run before the append, while the size is still the new slot's number: with 5 slots, the
    // new group is slot 5.
    index_.emplace(qHash(event.group.key), slots_.size());
    slots_.append(event.group);
    growth_.emplace_back();
    return;
  }
  Growth& growth = growth_[static_cast<std::size_t>(at)];
  // joinDue keeps a slot from being listed twice in growing_.
  if (!growth.joinDue) growing_.push_back(at);
  growth.joinDue = true;
  // Runs once per Growth: the hashes stay after a join, so later reports do not hash the listed
  // members again.
  if (growth.identityHashes.isEmpty()) {
    // Read-only: the list may be shared with a published state.
    const QList<DuplicateFile>& listed = std::as_const(slots_)[at].files;
    growth.identityHashes.reserve(listed.size() + event.group.files.size());
    for (const DuplicateFile& file : listed) growth.identityHashes.insert(qHash(pathIdentity(file.path)));
  }
  for (const DuplicateFile& file : event.group.files) {
    const std::size_t identity = qHash(pathIdentity(file.path));
    if (growth.identityHashes.contains(identity)) {
      growth.uniteAll = true;
    } else {
      growth.identityHashes.insert(identity);
    }
    growth.pending.append(file);
  }
}

void GroupFold::join(qsizetype slot) const {
  Growth& growth = growth_[static_cast<std::size_t>(slot)];
  const DuplicateGroup& listed = std::as_const(slots_)[slot];
  QList<DuplicateFile> members;
  members.reserve(listed.files.size() + growth.pending.size());
  if (growth.uniteAll) {
    // A later record of a member replaces the earlier one where it stands.
    QHash<QString, qsizetype> slotOfPath;
    slotOfPath.reserve(listed.files.size() + growth.pending.size());
    // Listed members come first, so a pending record counts as the later one: listed a, b with
    // pending b2, c gives a, b2, c before the sort.
    for (const QList<DuplicateFile>* source : {&listed.files, static_cast<const QList<DuplicateFile>*>(&growth.pending)}) {
      for (const DuplicateFile& file : *source) {
        const QString identity = pathIdentity(file.path);
        const auto at = slotOfPath.constFind(identity);
        if (at == slotOfPath.constEnd()) {
          slotOfPath.insert(identity, members.size());
          members.append(file);
        } else {
          members[*at] = file;
        }
      }
    }
    std::sort(members.begin(), members.end(), olderFirst);
  } else {
    // Listed members are in order and every pending one is new: no two
    // members compare equal, so sorting the newcomers and merging them in
    // orders them exactly as sorting all would.
    std::sort(growth.pending.begin(), growth.pending.end(), olderFirst);
    std::merge(listed.files.cbegin(), listed.files.cend(), growth.pending.cbegin(), growth.pending.cend(),
               std::back_inserter(members), olderFirst);
  }
  // The list is now ordered and unique, so the next join can merge until a hash repeats.
  // identityHashes stays, since it already covers every member just joined.
  growth.pending.clear();
  growth.uniteAll = false;
  growth.joinDue = false;
  if (members.isEmpty()) return;
  members = remarked(std::move(members));
  slots_[slot] = DuplicateGroup{listed.key, members.first().size, members};
}

// The joins must come before compact(), because growing_ holds the old numbers: with slot 0
// removed and slot 2 due, compacting first would move the due group to slot 1.
void GroupFold::settle() const {
  for (const qsizetype slot : growing_) {
    // A group removed after it grew has nothing due any more.
    if (growth_[static_cast<std::size_t>(slot)].joinDue) join(slot);
  }
  growing_.clear();
  compact();
}

// Needs a valid index, which add() ensures. An unknown key is ignored, and the other slots keep
// their numbers.
void GroupFold::remove(const QString& key) {
  const auto [first, last] = index_.equal_range(qHash(key));
  for (auto it = first; it != last; ++it) {
    if (slots_[it->second].key != key) continue;
    slots_[it->second] = DuplicateGroup{};  // an empty slot: no key, no members
    growth_[static_cast<std::size_t>(it->second)] = Growth{};
    index_.erase(it);
    ++removed_;
    return;
  }
}

// For slots a, removed, b, moved becomes 0, -1, 1 and the index entry of b changes from 2 to 1.
// The entry of the removed group is already gone.
void GroupFold::compact() const {
  if (removed_ == 0) return;
  // Where each kept slot moves to; the index follows without re-hashing.
  std::vector<qsizetype> moved(static_cast<std::size_t>(slots_.size()), -1);
  QList<DuplicateGroup> kept;
  kept.reserve(slots_.size() - removed_);
  std::deque<Growth> keptGrowth;
  // Read-only: the list may be shared with a published state.
  const QList<DuplicateGroup>& all = slots_;
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i].files.isEmpty()) continue;
    moved[static_cast<std::size_t>(i)] = kept.size();
    kept.append(all[i]);
    // The Growth travels with its group, so its hashes still describe the members under the new
    // slot number.
    keptGrowth.push_back(std::move(growth_[static_cast<std::size_t>(i)]));
  }
  slots_ = std::move(kept);
  growth_ = std::move(keptGrowth);
  if (indexValid_) {
    for (auto& [hash, slot] : index_) slot = moved[static_cast<std::size_t>(slot)];
  }
  removed_ = 0;
}

const QList<DuplicateGroup>& GroupFold::groups() const {
  settle();
  return slots_;
}

void GroupFold::applyDeleted(const QSet<QString>& deleted) {
  // Pending members must be joined first, or the pruning would miss them and replaceAll() would
  // lose them.
  settle();
  QList<DuplicateGroup> kept;
  kept.reserve(slots_.size());
  for (const DuplicateGroup& group : slots_) {
    QList<DuplicateFile> rest;
    for (const DuplicateFile& file : group.files) {
      if (!deleted.contains(pathIdentity(file.path))) rest.append(file);
    }
    // Tested before the unchanged case, so a group that already had a single member goes too.
    if (rest.size() < 2) continue;
    if (rest.size() == group.files.size()) {
      kept.append(group);
      continue;
    }
    // The members left keep their order, so the first is still the oldest and only the marks need
    // renewing.
    rest = remarked(std::move(rest));
    kept.append(DuplicateGroup{group.key, rest.first().size, rest});
  }
  replaceAll(std::move(kept));
}

void GroupFold::sortByWaste() {
  settle();
  // Each group's waste once, not once per comparison.
  std::vector<std::pair<std::int64_t, qsizetype>> order;
  order.reserve(static_cast<std::size_t>(slots_.size()));
  for (qsizetype i = 0; i < slots_.size(); ++i) order.emplace_back(slots_[i].wastedBytes(), i);
  // Compares the waste alone, so stability decides ties: wastes 10, 30, 10 give slots 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QList<DuplicateGroup> sorted;
  sorted.reserve(slots_.size());
  for (const auto& [waste, i] : order) sorted.append(slots_[i]);
  replaceAll(std::move(sorted));
}

void GroupFold::clear() { replaceAll({}); }
