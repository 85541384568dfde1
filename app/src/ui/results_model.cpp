/*
 * Serves duplicate groups and their files as a two-level item model and turns each new group list
 * into the row signals that describe the change. setGroups() is the main path: it appends, updates
 * or removes rows in place where it can, hands a changed order to reorder(), and resets when a
 * list starts or ends empty. Ticks live in selection_, not in the group list, so setters change
 * that state first and signal afterwards. Totals are adjusted group by group through count(). The
 * key index behind rowOfKey() fills on demand and is cleared whenever listed rows shift.
 */
#include "app/src/ui/results_model.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "app/src/ui/results_layout.h"
#include "app/src/ui/results_state.h"
#include "app/src/ui/results_text.h"
#include "core/src/platform/native_path.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Members carry their group's row + 1 as internal id; groups carry 0.
constexpr quintptr kGroupId = 0;

// Copies of a QString share their text, so the pointer test usually settles it without comparing
// characters.
bool sameKey(const QString& a, const QString& b) { return a.constData() == b.constData() || a == b; }

// Compares the members' storage, not their contents. Equal members held in separate storage count
// as changed, which costs an update but never misses one.
bool sameGroup(const DuplicateGroup& a, const DuplicateGroup& b) {
  return a.files.constData() == b.files.constData() && a.files.size() == b.files.size() && a.size == b.size;
}

}  // namespace

// Rows of a group list by key. A re-sorted list holds the very same key
// strings, so they are first looked up by their shared text, without hashing
// the text; only a key not found that way builds the index by text.
class ResultsModel::KeyRows {
 public:
  explicit KeyRows(const QList<DuplicateGroup>& groups) : groups_(groups) {}

  // The row of `key`, or -1.
  qsizetype find(const QString& key) {
    if (byData_.isEmpty()) {
      byData_.reserve(groups_.size());
      // The pointers stay valid only while the list keeps these strings, so a KeyRows must not
      // outlive the list it refers to or see it modified.
      for (qsizetype i = 0; i < groups_.size(); ++i) byData_.insert(groups_[i].key.constData(), i);
    }
    if (const auto at = byData_.constFind(key.constData()); at != byData_.constEnd()) return *at;
    if (byText_.isEmpty()) {
      byText_.reserve(groups_.size());
      for (qsizetype i = 0; i < groups_.size(); ++i) byText_.insert(groups_[i].key, i);
    }
    // Reached when the key's text is held in other storage; this is the lookup that decides
    // whether a key is really absent.
    return byText_.value(key, -1);
  }

 private:
  const QList<DuplicateGroup>& groups_;
  QHash<const QChar*, qsizetype> byData_;
  QHash<QString, qsizetype> byText_;
};

ResultsModel::ResultsModel(ResultsAreaState& selection, QObject* parent)
    : QAbstractItemModel(parent), selection_(selection) {}

// Gives (-1, -1) for an invalid index, (group, -1) for a group and (group, file) for a file. A
// file in row 2 with internal id 5 is file 2 of group 4.
std::pair<int, int> ResultsModel::position(const QModelIndex& index) {
  if (!index.isValid()) return {-1, -1};
  if (index.internalId() == kGroupId) return {index.row(), -1};
  return {static_cast<int>(index.internalId() - 1), index.row()};
}

QModelIndex ResultsModel::groupIndex(int group) const {
  return group >= 0 && group < groups_.size() ? createIndex(group, 0, kGroupId) : QModelIndex();
}

QModelIndex ResultsModel::fileIndex(int group, int file) const {
  if (group < 0 || group >= groups_.size() || file < 0 || file >= groups_[group].files.size()) return {};
  // The + 1 keeps the files of group 0 apart from group rows, whose id is 0.
  return createIndex(file, 0, static_cast<quintptr>(group) + 1);
}

QModelIndex ResultsModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0) return {};
  if (!parent.isValid()) return groupIndex(row);
  // Files have no children, so the tree ends at the second level.
  if (parent.internalId() != kGroupId) return {};
  return fileIndex(parent.row(), row);
}

QModelIndex ResultsModel::parent(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kGroupId) return {};
  return groupIndex(static_cast<int>(index.internalId() - 1));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(groups_.size());
  // The bound matters for an index kept from a longer list, which then reports no rows instead of
  // reading past the end.
  if (parent.internalId() != kGroupId || parent.row() >= groups_.size()) return 0;
  return static_cast<int>(groups_[parent.row()].files.size());
}

int ResultsModel::columnCount(const QModelIndex&) const { return 1; }

// No row is selectable in Qt's sense; files are checkable instead, and the ticks serve as the
// selection.
Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.internalId() == kGroupId) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

// Both positions are checked against the current list, so an index that no longer fits gives an
// empty value.
QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  const auto [group, file] = position(index);
  if (group < 0 || group >= groups_.size()) return {};
  if (file < 0) return groupData(group, role);
  if (file >= groups_[group].files.size()) return {};
  return fileData(group, file, role);
}

QVariant ResultsModel::groupData(int g, int role) const {
  const DuplicateGroup& group = groups_[g];
  switch (role) {
    case KeyRole:
      return group.key;
    case KindRole:
      return static_cast<int>(GroupShape::of(group).kind);
    case TickedRole:
      return selection_.hasSelectionIn(group.key);
    default:
      break;
  }
  // The roles above work without strings; those below are text in the user's language and stay
  // empty until setStrings() has been called.
  if (!strings_) return {};
  const QLocale& locale = strings_->locale();
  switch (role) {
    case Qt::DisplayRole: {
      const bool similar = !group.files.isEmpty() && isSimilarKind(group.files.front());
      // Members of a similar group may differ in size: show the range, or
      // one size when both ends read the same.
      const auto [smallest, largest] = group.sizeRange();
      const QString low = formatBytes(smallest, locale);
      const QString high = formatBytes(largest, locale);
      const QString size = low == high ? low : low + QStringLiteral(" – ") + high;
      return strings_->groupFilesLine(group.files.size(), similar, size);
    }
    case WastedRole:
      return strings_->wastedSuffix(formatBytes(group.wastedBytes(), locale));
    default:
      return {};
  }
}

QVariant ResultsModel::fileData(int g, int f, int role) const {
  const DuplicateGroup& group = groups_[g];
  const DuplicateFile& file = group.files[f];
  switch (role) {
    case Qt::DisplayRole:
      return displayPath(fileNameOf(file.path));
    case Qt::CheckStateRole:
      return selection_.isSelected(group.key, file.path) ? Qt::Checked : Qt::Unchecked;
    case KeyRole:
      return group.key;
    case PathRole:
      return file.path;
    case KindRole:
      return static_cast<int>(GroupShape::of(group).kind);
    case FolderRole:
      return displayPath(folderOf(file.path));
    case KeptReasonRole: {
      const auto kept = keptReasons_.constFind(file.path);
      // A file without a reason gives an invalid value, not an empty string.
      return kept == keptReasons_.constEnd() ? QVariant() : QVariant(*kept);
    }
    case PlayingRole:
      return playing_ && *playing_ == file.path;
    case Qt::ToolTipRole:
      return tooltipOf(group, file);
    case LockedRole:
      return isLocked(file.path);
    case TagPiecesRole:
      if (const auto* audio = file.info.getIf<AudioFileInfo>()) {
        // The first member's tags are the ones compared against. The pointer is null when that
        // member is not an audio file.
        const auto* original = group.files.front().info.getIf<AudioFileInfo>();
        return QVariant::fromValue(audioTagPieces(*audio, original, f == 0 || file.isOriginal));
      }
      return {};
    default:
      break;
  }
  // As for groups, the remaining roles need strings and locale.
  if (!strings_) return {};
  const QLocale& locale = strings_->locale();
  switch (role) {
    case BadgeRole:
      return file.isOriginal ? strings_->originalBadge() : QString();
    case DateRole:
      return formatModified(file.modified.toLocalTime(), locale);
    case DetailRole:
      if (const auto* image = file.info.getIf<ImageFileInfo>()) return imageLine(*image, locale);
      if (const auto* video = file.info.getIf<VideoFileInfo>()) return videoLine(*video, locale);
      return {};
    case Qt::AccessibleTextRole: {
      // What a screen reader says of the row: name, folder, size, "original".
      const QString& p = file.path;
      // For "/photos/a.jpg" the parts are "a.jpg" and "/photos". A file directly under the root
      // has its slash at 0, where the text before it would be empty, so "/" is spoken instead.
      const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
      QStringList parts{displayPath(p.mid(slash + 1)), displayPath(slash > 0 ? p.left(slash) : QStringLiteral("/")),
                        formatBytes(file.size, locale)};
      if (file.isOriginal) parts << strings_->originalBadge();
      if (isLocked(file.path)) parts << strings_->keptInReferenceFolder();
      return parts.join(QStringLiteral(", "));
    }
    default:
      return {};
  }
}

// The reason, if there is one, goes on a line above the path. An unlocked copy, or any file before
// strings are set, shows the path alone. A group's own keep rule takes precedence over the general
// one.
QString ResultsModel::tooltipOf(const DuplicateGroup& group, const DuplicateFile& file) const {
  const QString path = displayPath(file.path);
  if (!strings_) return path;
  const bool locked = isLocked(file.path);
  QString why;
  if (file.isOriginal) {
    // A member of a reference folder comes first whatever the rule.
    why = locked ? strings_->originalInReferenceFolder()
                 : strings_->originalChosenBy(keepRuleText(*strings_, groupRules_.value(group.key, rule_)));
  } else if (locked) {
    why = strings_->keptInReferenceFolder();
  }
  return why.isEmpty() ? path : why + QLatin1Char('\n') + path;
}

// Accepts only the check state of an existing file row. The change signals come from setTicked().
bool ResultsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const auto [group, file] = position(index);
  const QList<DuplicateGroup>& groups = groups_;
  if (role != Qt::CheckStateRole || group < 0 || group >= groups.size() || file < 0 ||
      file >= groups[group].files.size()) {
    return false;
  }
  // An undetermined value counts as unticked.
  setTicked(groups[group].key, groups[group].files[file].path, value.toInt() == Qt::Checked);
  return true;
}

int ResultsModel::rowOfKey(const QString& key) const {
  // The index grows with appended groups; anything else starts it again.
  if (keyRowsKnown_ > groups_.size()) {
    keyRows_.clear();
    keyRowsKnown_ = 0;
  }
  // Only rows added since the last call are indexed: with 3 known and 5 listed, rows 3 and 4 are
  // inserted. This relies on the code that removes or reorders rows clearing the index, since a
  // changed order at the same length would not show here.
  for (; keyRowsKnown_ < groups_.size(); ++keyRowsKnown_) keyRows_.insert(groups_[keyRowsKnown_].key, keyRowsKnown_);
  const int row = keyRows_.value(key, -1);
  // The key is compared once more, so an outdated entry gives -1 and not another group's row.
  return row >= 0 && row < groups_.size() && groups_[row].key == key ? row : -1;
}

void ResultsModel::setGroups(const QList<DuplicateGroup>& next) {
  // The same storage and length mean the same list, so repeated calls cost nothing.
  if (next.constData() == groups_.constData() && next.size() == groups_.size()) return;
  // Done before any row signal, because the signals can make listeners read the ticks.
  selection_.syncSelection(next);
  // A new scan (or nothing left): the reasons belonged to the old rows.
  if (next.isEmpty()) keptReasons_.clear();
  // Filling an empty list or emptying a full one has no rows worth preserving, so a reset replaces
  // row-by-row signals.
  if (groups_.isEmpty() || next.isEmpty()) {
    if (groups_.isEmpty() && next.isEmpty()) return;
    beginResetModel();
    groups_ = next;
    keyRows_.clear();
    keyRowsKnown_ = 0;
    recount();
    endResetModel();
    return;
  }
  // Most often the listed groups are all unchanged and new ones follow: take
  // the new list as it is, without copying the old one.
  const QList<DuplicateGroup>& shown = groups_;
  // Counts the leading groups that are unchanged; the work below starts after them.
  qsizetype same = 0;
  while (same < shown.size() && same < next.size() && sameKey(shown[same].key, next[same].key) &&
         sameGroup(shown[same], next[same])) {
    ++same;
  }
  if (same == shown.size()) {
    if (next.size() > same) {
      beginInsertRows({}, static_cast<int>(same), static_cast<int>(next.size()) - 1);
      for (qsizetype i = same; i < next.size(); ++i) count(next[i], 1);
      groups_ = next;
      endInsertRows();
    }
    // When no group was added this only takes over the storage of the new list, so that the next
    // call with it ends at the first check.
    groups_ = next;
    return;
  }
  // A scan keeps the listed groups in their order: it only drops groups,
  // reports listed ones again and appends new ones. Walk both lists side by
  // side; the keys of `next` are indexed only when a listed group is
  // missing from its place.
  KeyRows nextRows(next);
  const auto inNext = [&](const QString& key) { return nextRows.find(key) >= 0; };
  int row = static_cast<int>(same);
  qsizetype j = same;
  // Rows before `row` already match the entries of `next` before `j`. With A B C D listed and A C
  // D E coming, A is skipped as unchanged, B is removed at row 1, C and D are matched in place,
  // and E is left for the append below.
  while (row < groups_.size()) {
    const DuplicateGroup& listed = std::as_const(groups_)[row];
    if (j < next.size() && sameKey(listed.key, next[j].key)) {
      updateGroup(row, next[j]);
      ++row, ++j;
      continue;
    }
    // Also taken when a new group comes before a listed one: A B becoming A X B finds B later in
    // the list. The steps taken so far have been signalled, so reorder() can start from the
    // present rows.
    if (inNext(listed.key)) {  // moved: not a scan's step
      reorder(next, nextRows);
      return;
    }
    // Neighbouring groups that all disappeared go in one removal signal.
    int end = row + 1;
    while (end < groups_.size() && !(j < next.size() && sameKey(std::as_const(groups_)[end].key, next[j].key)) &&
           !inNext(std::as_const(groups_)[end].key)) {
      ++end;
    }
    beginRemoveRows({}, row, end - 1);
    // The totals must be reduced while the groups are still there to be counted.
    for (int i = row; i < end; ++i) count(std::as_const(groups_)[i], -1);
    groups_.remove(row, end - row);
    // The rows after the gap have moved up. The index is cleared before the end signal, so a
    // listener that calls rowOfKey() gets the new rows.
    keyRows_.clear();
    keyRowsKnown_ = 0;
    endRemoveRows();
  }
  if (j < next.size()) {
    beginInsertRows({}, row, row + static_cast<int>(next.size() - j) - 1);
    for (qsizetype i = j; i < next.size(); ++i) count(next[i], 1);
    groups_.append(next.mid(j));
    endInsertRows();
  }
  groups_ = next;  // the same groups: share the scan state's storage
}

// Brings one listed group up to date without moving it. The model's members are edited step by
// step, because each row signal has to match the number of rows at that moment.
void ResultsModel::updateGroup(int row, const DuplicateGroup& next) {
  if (sameGroup(std::as_const(groups_)[row], next)) return;
  const QModelIndex parent = groupIndex(row);
  // The old members leave the totals before they are edited; the new ones are counted at the end.
  count(std::as_const(groups_)[row], -1);
  // Members that left go as removed rows and members that joined come as
  // inserted rows at their place (members are kept oldest first).
  QSet<QString> nextPaths;
  for (const DuplicateFile& file : next.files) nextPaths.insert(file.path);
  DuplicateGroup& listed = groups_[row];
  QList<DuplicateFile>& files = listed.files;
  for (int f = 0; f < files.size();) {
    if (nextPaths.contains(files[f].path)) {
      ++f;
      continue;
    }
    // After a run is removed, f already points at the next surviving member, so it is not
    // advanced.
    int end = f + 1;
    while (end < files.size() && !nextPaths.contains(files[end].path)) ++end;
    beginRemoveRows(parent, f, end - 1);
    files.remove(f, end - f);
    endRemoveRows();
  }
  // The members that survived. Whatever `next` holds beyond them is inserted in runs.
  QSet<QString> kept;
  for (const DuplicateFile& file : std::as_const(files)) kept.insert(file.path);
  for (int f = 0; f < next.files.size(); ++f) {
    if (kept.contains(next.files[f].path)) continue;
    int end = f + 1;
    while (end < next.files.size() && !kept.contains(next.files[end].path)) ++end;
    // With a c left and a b c d coming, b goes in at 1 and d at 3. The upper limit keeps the
    // position within the present rows.
    const int at = std::min(f, static_cast<int>(files.size()));
    beginInsertRows(parent, at, at + end - f - 1);
    for (int k = f; k < end; ++k) files.insert(at + k - f, next.files[k]);
    endInsertRows();
    // The loop's own increment then continues at `end`, just past the inserted run.
    f = end - 1;
  }
  listed = next;  // the same members now; also takes the original's mark and the size
  count(next, 1);
  // Without a role list the signal means that anything may have changed, as badge, size and dates
  // can differ for members that stayed.
  Q_EMIT dataChanged(parent, parent);
  // An empty group has no last row to name.
  if (!next.files.isEmpty()) Q_EMIT dataChanged(fileIndex(row, 0), fileIndex(row, static_cast<int>(next.files.size()) - 1));
}

// Handles a list whose groups changed places. If it holds the same groups with the same member
// counts, it is announced as a layout change and persistent indexes are carried over; otherwise
// the model resets and they are lost.
void ResultsModel::reorder(const QList<DuplicateGroup>& next, KeyRows& nextRows) {
  bool sameShapes = next.size() == groups_.size();
  bool sameGroups = sameShapes;  // the very same groups in another order
  for (qsizetype i = 0; sameShapes && i < groups_.size(); ++i) {
    const DuplicateGroup& listed = std::as_const(groups_)[i];
    const qsizetype at = nextRows.find(listed.key);
    // A missing group or a different member count ends the check, since a layout change may not
    // add or remove rows.
    sameShapes = at >= 0 && next[at].files.size() == listed.files.size();
    sameGroups = sameGroups && sameShapes && sameGroup(next[at], listed);
  }
  keyRows_.clear();
  keyRowsKnown_ = 0;
  if (!sameShapes) {
    beginResetModel();
    groups_ = next;
    recount();
    endResetModel();
    return;
  }
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Collected only after the signal above, because listeners may create persistent indexes in
  // response to it.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  // Translates each old index by content: the group by key, the file by path. `before` and `after`
  // must stay the same length and order, so an item that is not found is entered as an invalid
  // index. If group 3 moves to the front, the internal id of its files goes from 4 to 1.
  for (const QModelIndex& index : before) {
    const auto [group, file] = position(index);
    const int moved =
        group >= 0 && group < groups_.size() ? static_cast<int>(nextRows.find(std::as_const(groups_)[group].key)) : -1;
    if (moved < 0) {
      after << QModelIndex();
    } else if (file < 0) {
      after << createIndex(moved, 0, kGroupId);
    } else {
      const QString& path = std::as_const(groups_)[group].files[file].path;
      const QList<DuplicateFile>& members = next[moved].files;
      int found = -1;
      for (int f = 0; f < members.size() && found < 0; ++f) {
        if (members[f].path == path) found = f;
      }
      // Built directly, because fileIndex() would check the bounds against the old list, which is
      // still in place here.
      after << (found < 0 ? QModelIndex() : createIndex(found, 0, static_cast<quintptr>(moved) + 1));
    }
  }
  groups_ = next;
  // A mere change of order leaves the totals as they were.
  if (!sameGroups) recount();
  changePersistentIndexList(before, after);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Adds a group to the totals with sign 1 and takes it out with -1. Both calls must see the same
// members or the totals drift. Three files count as 2 duplicates; the lower limit keeps an empty
// group at 0 instead of -1. One audio member is enough to make an audio group.
void ResultsModel::count(const DuplicateGroup& group, int sign) {
  totals_.duplicates += sign * std::max<std::int64_t>(0, group.files.size() - 1);
  totals_.wastedBytes += sign * group.wastedBytes();
  const bool audio = std::any_of(group.files.cbegin(), group.files.cend(), [](const DuplicateFile& file) {
    return file.info.getIf<AudioFileInfo>() != nullptr;
  });
  totals_.audioGroups += sign * (audio ? 1 : 0);
}

void ResultsModel::recount() {
  totals_ = {};
  for (const DuplicateGroup& group : std::as_const(groups_)) count(group, 1);
}

// Sends one signal however long the list is. It names group rows even for roles that only files
// answer, so a listener has to refresh a group's members along with it.
void ResultsModel::everyGroupChanged(const QList<int>& roles) {
  if (groups_.isEmpty()) return;
  Q_EMIT dataChanged(groupIndex(0), groupIndex(static_cast<int>(groups_.size()) - 1), roles);
}

void ResultsModel::setStrings(const AppStrings& strings) {
  // Only the address is kept, so the strings must outlive their use by the model.
  strings_ = &strings;
  everyGroupChanged({Qt::DisplayRole, WastedRole, BadgeRole, DateRole, DetailRole, Qt::AccessibleTextRole});
}

void ResultsModel::setKeptReasons(const QHash<QString, QString>& reasons) {
  keptReasons_ = reasons;
  everyGroupChanged({KeptReasonRole});
}

void ResultsModel::addKeptReasons(const QHash<QString, QString>& reasons) {
  // Merges with the reasons already held; a path present in both takes the new reason.
  keptReasons_.insert(reasons);
  everyGroupChanged({KeptReasonRole});
}

void ResultsModel::setPlayingPath(const std::optional<QString>& path) {
  if (path == playing_) return;
  playing_ = path;
  everyGroupChanged({PlayingRole});
}

void ResultsModel::setTicked(const QString& key, const QString& path, bool ticked) {
  // A locked file cannot be ticked, but unticking is still let through. Without a lock test set,
  // every file can be ticked.
  if (ticked && locked_ && locked_(path)) return;
  selection_.toggle(key, path, ticked);
  // The tick is stored even if the group is not listed; then only the two general signals at the
  // end are sent.
  if (const int g = rowOfKey(key); g >= 0) {
    const QList<DuplicateFile>& files = std::as_const(groups_)[g].files;
    for (int f = 0; f < files.size(); ++f) {
      if (files[f].path != path) continue;
      const QModelIndex row = fileIndex(g, f);
      Q_EMIT dataChanged(row, row, {Qt::CheckStateRole});
    }
    // The header depends on whether any member is ticked, so the group row is announced as well as
    // the file.
    const QModelIndex group = groupIndex(g);
    Q_EMIT dataChanged(group, group, {TickedRole});
  }
  Q_EMIT tickChanged(key, path, ticked);
  Q_EMIT ticksChanged();
}

// To be called when the lock test may give different answers. It rebuilds the selection without
// the files that are now locked: ticks on a and b become a alone if b is locked, and a group left
// with no ticks is dropped altogether.
void ResultsModel::locksChanged() {
  Selection kept;
  bool dropped = false;
  for (auto it = selection_.selection().constBegin(); it != selection_.selection().constEnd(); ++it) {
    OrderedPathSet paths;
    for (const QString& path : it.value().paths()) {
      if (isLocked(path)) {
        dropped = true;
      } else {
        paths.insert(path);
      }
    }
    if (!paths.isEmpty()) kept.insert(it.key(), paths);
  }
  // Replaced after the loop, which is still reading the old selection until then.
  if (dropped) selection_.replace(std::move(kept));
  // Sent even when no tick was dropped, since lock marks, tooltips and spoken text can change on
  // their own.
  everyGroupChanged({Qt::CheckStateRole, TickedRole, LockedRole, Qt::ToolTipRole, Qt::AccessibleTextRole});
  if (dropped) Q_EMIT ticksChanged();
}

void ResultsModel::setKeepRule(KeepRule rule) {
  // Setting the same rule again still matters while some group has its own, because this call
  // discards those.
  if (rule == rule_ && groupRules_.isEmpty()) return;
  rule_ = rule;
  groupRules_.clear();
  everyGroupChanged({Qt::ToolTipRole});
}

void ResultsModel::setGroupKeepRule(const QString& key, KeepRule rule) {
  groupRules_.insert(key, rule);
  // The rule is remembered for an unlisted key too, but there is no row to announce.
  if (const int g = rowOfKey(key); g >= 0) Q_EMIT dataChanged(groupIndex(g), groupIndex(g), {Qt::ToolTipRole});
}

// Swaps all ticks at once with one signal for the list. tickChanged is not sent for single files
// here, so listeners that need bulk changes must follow ticksChanged.
void ResultsModel::replaceTicks(Selection selection) {
  selection_.replace(std::move(selection));
  everyGroupChanged({Qt::CheckStateRole, TickedRole});
  Q_EMIT ticksChanged();
}
