#pragma once
// The duplicate groups as an item model: top-level rows are groups, their
// children the members in the group's order. A member's tick is its check
// state; the texts a row shows are roles, made when asked, so only the rows
// drawn cost any formatting.
//
// setGroups() takes each new group list of the scan state and tells views
// only what changed: rows inserted for new groups and new members, rows
// removed for dropped ones, dataChanged for groups that were reported again.
// A list in another order (the sort at the end of a scan) is one
// layoutChanged. One tick is announced as its row and its group; a tick of
// many rows at once (select copies, select all, deselect), the playing file
// and kept reasons are announced as a change of every group for their role.
//
// Ticks live in the selection store (results_state.h); the model is the one
// that writes it, also to keep it in step with each new group list. Kept
// reasons live here and go with the old rows when a new scan starts.
// Interface thread only.
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/scan/models.h"
#include "app/src/ui/results_state.h"
#include "app/src/ui/results_text.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class AppStrings;

Q_DECLARE_METATYPE(QList<TagPiece>)

// Sums over the listed groups, kept up to date row by row.
struct ResultsTotals {
  std::int64_t duplicates = 0;   // members beyond one per group
  std::int64_t wastedBytes = 0;  // the groups' wasted bytes
  std::int64_t audioGroups = 0;  // groups with a member that has audio details

  bool operator==(const ResultsTotals&) const = default;
};

class ResultsModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role {
    KeyRole = Qt::UserRole + 1,  // the group's key, on groups and members
    PathRole,                    // member: its path
    KindRole,                    // int of RowKind: the group's kind, on groups and members
    WastedRole,                  // group: "{size} wasted"
    TickedRole,                  // group: whether any member is ticked
    FolderRole,                  // member: its folder as shown
    KeptReasonRole,              // member: why a removal kept it, or nothing
    BadgeRole,                   // member: the "original" badge text, empty for copies
    DateRole,                    // member: the modification date as shown
    DetailRole,                  // image member: "{width} × {height} · {FORMAT} · {size}"
    TagPiecesRole,               // audio member: QList<TagPiece>
    PlayingRole,                 // audio member: whether it is playing
    LockedRole,                  // member: whether it lies in a reference folder (never ticked)
  };

  explicit ResultsModel(ResultsAreaState& selection, QObject* parent = nullptr);

  // The scan state's new group list; see the header comment. Ticks of
  // members that left are dropped.
  void setGroups(const QList<DuplicateGroup>& groups);
  void setStrings(const AppStrings& strings);
  // Replaces every kept reason (path -> reason); addKeptReasons adds to them.
  void setKeptReasons(const QHash<QString, QString>& reasons);
  void addKeptReasons(const QHash<QString, QString>& reasons);
  void setPlayingPath(const std::optional<QString>& path);
  // Ticks or unticks one member; a member `locked` names is never ticked.
  void setTicked(const QString& key, const QString& path, bool ticked);
  // Members that no tick may reach (those in reference folders).
  void setLocked(std::function<bool(const QString& path)> locked) { locked_ = std::move(locked); }
  // What `locked` names has changed: ticks of members now locked go, and
  // every row is drawn again with its mark.
  void locksChanged();
  // The rule that chose every group's original (the original's tooltip
  // names it); forgets the rules chosen for one group alone, which
  // setGroupKeepRule remembers until then.
  void setKeepRule(KeepRule rule);
  KeepRule keepRule() const { return rule_; }
  void setGroupKeepRule(const QString& key, KeepRule rule);
  // Replaces every tick.
  void replaceTicks(Selection selection);

  const QList<DuplicateGroup>& groups() const { return groups_; }
  const ResultsTotals& totals() const { return totals_; }
  const AppStrings* strings() const { return strings_; }
  // The row of the group with `key`, or -1. O(1) amortised.
  int rowOfKey(const QString& key) const;
  QModelIndex groupIndex(int group) const;
  QModelIndex fileIndex(int group, int file) const;
  // (group, file) of a member's index, file -1 for a group's index.
  static std::pair<int, int> position(const QModelIndex& index);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 Q_SIGNALS:
  // After a member's tick was written (setData on its check state or setTicked).
  void tickChanged(const QString& key, const QString& path, bool ticked);
  // After any change of the ticks, one or many.
  void ticksChanged();

 private:
  std::function<bool(const QString&)> locked_;
  bool isLocked(const QString& path) const { return locked_ && locked_(path); }
  // Why the member is kept as the original, or stays unticked, and its path.
  QString tooltipOf(const DuplicateGroup& group, const DuplicateFile& file) const;
  QVariant groupData(int group, int role) const;
  QVariant fileData(int group, int file, int role) const;
  // `next` lists the same group as row `row`: bring the row up to date.
  void updateGroup(int row, const DuplicateGroup& next);
  // `next` holds the listed groups in another order, or other groups; its
  // rows are found through `nextRows`.
  class KeyRows;
  void reorder(const QList<DuplicateGroup>& next, KeyRows& nextRows);
  void everyGroupChanged(const QList<int>& roles);
  void count(const DuplicateGroup& group, int sign);
  void recount();

  ResultsAreaState& selection_;
  const AppStrings* strings_ = nullptr;
  QList<DuplicateGroup> groups_;
  ResultsTotals totals_;
  QHash<QString, QString> keptReasons_;
  std::optional<QString> playing_;
  KeepRule rule_ = KeepRule::oldest;
  QHash<QString, KeepRule> groupRules_;
  mutable QHash<QString, int> keyRows_;
  mutable int keyRowsKnown_ = 0;  // keyRows_ holds the rows below this
};
