#pragma once
// The results area's selection: for each group key, the selected paths of that
// group in the order they were selected. The selection is the only state the
// results area owns; the groups themselves belong to the scan controller.
//
// Invariants: after toggle() no key maps to an empty set; after
// syncSelection() every key names a listed group and every path one of its
// members (exact text comparison). Interface thread only.
#include "app/src/logic/scan/models.h"
#include "app/src/logic/removal/removal_guard.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Selected paths of one group, in selection order, without repeats. Most
// groups hold a few files: those are searched in order, and only large sets
// keep an index (100,000 selected groups must not mean 100,000 hash tables).
class OrderedPathSet {
 public:
  bool contains(const QString& path) const {
    return order_.size() <= kLinearLimit ? order_.contains(path) : index_.contains(path);
  }
  void insert(const QString& path);
  void remove(const QString& path);
  bool isEmpty() const { return order_.isEmpty(); }
  qsizetype size() const { return order_.size(); }
  const QStringList& paths() const { return order_; }

 private:
  static constexpr qsizetype kLinearLimit = 8;
  void reindex();

  QStringList order_;
  QHash<QString, qsizetype> index_;  // only above kLinearLimit paths
};

using Selection = QHash<QString, OrderedPathSet>;

class ResultsAreaState {
 public:
  const Selection& selection() const { return selection_; }
  bool isSelected(const QString& key, const QString& path) const;
  // True when at least one member of the group is selected.
  bool hasSelectionIn(const QString& key) const;

  // Keeps, per listed group that had a set, the still-present paths in their
  // old order; everything else is dropped.
  void syncSelection(const QList<DuplicateGroup>& groups);
  void toggle(const QString& key, const QString& path, bool selected);
  void replace(Selection selection) { selection_ = std::move(selection); }
  std::int64_t selectedCount() const;

  // The paths of removal requests, by group ("Select copies" takes
  // copiesOf()'s requests, so the window and the command line agree on
  // which files are copies).
  static Selection selectionOf(const QList<RemovalRequest>& requests);
  // Every member, originals included, but those in `reference`.
  static Selection everythingSelection(const QList<DuplicateGroup>& groups, const FolderSet& reference = {});
  // Every member that `current` does not tick and is not in `reference`.
  static Selection invertedSelection(const QList<DuplicateGroup>& groups, const Selection& current,
                                     const FolderSet& reference);

  // The paths an action works on: groups in list order (only `onlyKey` when
  // given), each group's selected paths in selection order, keeping only
  // those that are still members of that group.
  QStringList collectPaths(const QList<DuplicateGroup>& groups, const std::optional<QString>& onlyKey) const;
  // The same, as one removal request per group that has selected members.
  QList<RemovalRequest> collectRequests(const QList<DuplicateGroup>& groups,
                                        const std::optional<QString>& onlyKey) const;

 private:
  Selection selection_;
};
