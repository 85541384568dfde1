/*
 * Holds the ticked paths of each group and turns them into the paths and requests an action works
 * on. toggle() and replace() change the store, syncSelection() fits it to a new group list, and
 * the collect functions read it against the groups they are given. The static functions build a
 * whole Selection without touching the store, so their result takes effect only once it is passed
 * to replace(). A path set searches its list while it is small and asks a hash index above
 * kLinearLimit, which insert() and remove() must keep in step with the list.
 */
#include "app/src/ui/results_state.h"

#include <QSet>

#include <algorithm>

void OrderedPathSet::insert(const QString& path) {
  if (contains(path)) return;
  order_.append(path);
  // The ninth path crosses the limit of 8: from then on contains() asks only the index, so all
  // nine must be entered at once. From the tenth on, adding the new path is enough.
  if (order_.size() == kLinearLimit + 1) {
    reindex();
  } else if (order_.size() > kLinearLimit) {
    index_.insert(path, order_.size() - 1);
  }
}

void OrderedPathSet::remove(const QString& path) {
  if (!contains(path)) return;
  order_.removeOne(path);
  // Paths behind the removed one move up, so their stored positions are stale. Going from nine
  // paths to eight leaves the index empty instead.
  reindex();
}

void OrderedPathSet::reindex() {
  index_.clear();
  if (order_.size() <= kLinearLimit) return;
  for (qsizetype i = 0; i < order_.size(); ++i) index_.insert(order_[i], i);
}

bool ResultsAreaState::isSelected(const QString& key, const QString& path) const {
  const auto it = selection_.constFind(key);
  return it != selection_.constEnd() && it->contains(path);
}

bool ResultsAreaState::hasSelectionIn(const QString& key) const {
  const auto it = selection_.constFind(key);
  return it != selection_.constEnd() && !it->isEmpty();
}

void ResultsAreaState::syncSelection(const QList<DuplicateGroup>& groups) {
  if (selection_.isEmpty()) return;
  Selection next;
  for (const DuplicateGroup& group : groups) {
    const auto old = selection_.constFind(group.key);
    // When a key is listed twice, the first group that keeps a path decides and later ones are
    // skipped.
    if (old == selection_.constEnd() || next.contains(group.key)) continue;
    const auto isMember = [&group](const QString& path) {
      return std::any_of(group.files.cbegin(), group.files.cend(),
                         [&path](const DuplicateFile& file) { return file.path == path; });
    };
    OrderedPathSet kept;
    for (const QString& path : old->paths()) {
      if (isMember(path)) kept.insert(path);
    }
    if (!kept.isEmpty()) next.insert(group.key, std::move(kept));
  }
  selection_ = std::move(next);
}

void ResultsAreaState::toggle(const QString& key, const QString& path, bool selected) {
  // operator[] creates an empty set for an unknown key, even when unticking, so the check at the
  // end has to drop it again. `set` must not be used after that removal.
  OrderedPathSet& set = selection_[key];
  if (selected) {
    set.insert(path);
  } else {
    set.remove(path);
  }
  if (set.isEmpty()) selection_.remove(key);
}

std::int64_t ResultsAreaState::selectedCount() const {
  std::int64_t count = 0;
  for (const OrderedPathSet& set : selection_) count += set.size();
  return count;
}

Selection ResultsAreaState::selectionOf(const QList<RemovalRequest>& requests) {
  Selection out;
  out.reserve(requests.size());
  for (const RemovalRequest& request : requests) {
    OrderedPathSet set;
    for (const QString& path : request.paths) set.insert(path);
    if (!set.isEmpty()) out.insert(request.group.key, std::move(set));
  }
  return out;
}

Selection ResultsAreaState::everythingSelection(const QList<DuplicateGroup>& groups, const FolderSet& reference) {
  return invertedSelection(groups, {}, reference);
}

Selection ResultsAreaState::invertedSelection(const QList<DuplicateGroup>& groups, const Selection& current,
                                              const FolderSet& reference) {
  Selection out;
  out.reserve(groups.size());
  for (const DuplicateGroup& group : groups) {
    const auto ticked = current.constFind(group.key);
    OrderedPathSet set;
    for (const DuplicateFile& file : group.files) {
      // With an empty `current`, as everythingSelection() passes, nothing is skipped here.
      if (ticked != current.constEnd() && ticked->contains(file.path)) continue;
      if (!reference.contains(file.path)) set.insert(file.path);
    }
    if (!set.isEmpty()) out.insert(group.key, std::move(set));
  }
  return out;
}

QStringList ResultsAreaState::collectPaths(const QList<DuplicateGroup>& groups,
                                           const std::optional<QString>& onlyKey) const {
  QStringList paths;
  for (const DuplicateGroup& group : groups) {
    if (onlyKey && group.key != *onlyKey) continue;
    const auto set = selection_.constFind(group.key);
    if (set == selection_.constEnd()) continue;
    for (const QString& path : set->paths()) {
      // The store may be older than `groups`; a path that left its group must not reach an action.
      const bool member = std::any_of(group.files.cbegin(), group.files.cend(),
                                      [&](const DuplicateFile& file) { return file.path == path; });
      if (member) paths.append(path);
    }
  }
  return paths;
}

QList<RemovalRequest> ResultsAreaState::collectRequests(const QList<DuplicateGroup>& groups,
                                                        const std::optional<QString>& onlyKey) const {
  QList<RemovalRequest> requests;
  for (const DuplicateGroup& group : groups) {
    if (onlyKey && group.key != *onlyKey) continue;
    const QStringList paths = collectPaths({group}, std::nullopt);
    if (!paths.isEmpty()) requests.append(RemovalRequest{group, paths, false});
  }
  return requests;
}
