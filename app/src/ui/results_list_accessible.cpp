/*
 * Presents the results view to assistive technology as one flat list of check boxes. The factory
 * gives a ResultsList a ListAccessible, which turns flat row numbers into (group, file) pairs
 * through RowIndex and makes a RowAccessible the first time a row is asked for. A row object
 * stores its group key and path instead of a position and looks itself up in the model for each
 * question, so it follows its file when groups move and becomes invalid when the file is no longer
 * listed. The factory must be installed before a list's interface is first requested.
 */
#include "app/src/ui/results_list_accessible.h"

#include "app/src/ui/results_list.h"
#include "app/src/ui/results_model.h"

#include <QAccessibleActionInterface>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Flat row number <-> (group, file), from running member counts.
struct RowIndex {
  const DuplicateFile* firstFile = nullptr;  // identifies the list it was built for
  // Starts at -1, which no list size equals, so the first update() builds the table even for an
  // empty list.
  qsizetype groupCount = -1;
  // Entry g is the flat row of group g's first file, and one extra entry at the end holds the
  // total. Groups of 2 and 3 files give 0, 2, 5.
  std::vector<int> firstRowOfGroup;

  void update(const QList<DuplicateGroup>& groups) {
    const DuplicateFile* first = groups.isEmpty() ? nullptr : groups.first().files.constData();
    if (first == firstFile && groupCount == groups.size()) return;
    firstFile = first;
    groupCount = groups.size();
    firstRowOfGroup.assign(static_cast<std::size_t>(groups.size()) + 1, 0);
    for (qsizetype g = 0; g < groups.size(); ++g) {
      firstRowOfGroup[g + 1] = firstRowOfGroup[g] + static_cast<int>(groups[g].files.size());
    }
  }
  int rowCount() const { return firstRowOfGroup.empty() ? 0 : firstRowOfGroup.back(); }
  // Needs a row from 0 to rowCount() - 1. The search finds the first group that starts after the
  // row and steps back one: with 0, 2, 5, row 3 stops at the 5, so the group is 1 and the file 3 -
  // 2 = 1. A group without files shares its start with the next one and is stepped over.
  std::pair<int, int> at(int row) const {
    const auto it = std::upper_bound(firstRowOfGroup.begin(), firstRowOfGroup.end(), row);
    const int g = static_cast<int>(it - firstRowOfGroup.begin()) - 1;
    return {g, row - firstRowOfGroup[g]};
  }
  int rowOf(int group, int file) const { return firstRowOfGroup[group] + file; }
};

class RowAccessible;

class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(ResultsList* list) : QAccessibleWidget(list, QAccessible::List) {}
  ~ListAccessible() override { dropRows(); }

  ResultsList* list() const { return static_cast<ResultsList*>(widget()); }
  const RowIndex& index() const {
    index_.update(list()->groups());
    return index_;
  }

  int childCount() const override { return index().rowCount(); }
  QAccessibleInterface* child(int row) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  // Null while the list lacks keyboard focus, even if it has a current row.
  QAccessibleInterface* focusChild() const override {
    const auto current = list()->currentRow();
    if (!current || !list()->hasFocus()) return nullptr;
    return child(index().rowOf(current->first, current->second));
  }

 private:
  // The row objects are registered with Qt under ids and point back to this list, so they must be
  // deleted before it goes away.
  void dropRows() const {
    for (const QAccessible::Id id : rows_) QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
  }

  mutable RowIndex index_;
  mutable QHash<QString, QAccessible::Id> rows_;  // by "key|path"
};

// One file row. It has no QObject of its own, so its lifetime rests on the id that ListAccessible
// registered, and parent_ must outlive it.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  RowAccessible(const ListAccessible* parent, QString key, QString path)
      : parent_(parent), key_(std::move(key)), path_(std::move(path)) {}

  bool isValid() const override { return locate().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent_->window(); }
  QAccessibleInterface* parent() const override { return const_cast<ListAccessible*>(parent_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text kind) const override {
    const auto at = locate();
    if (!at || kind != QAccessible::Name) return {};
    return fileIndex(*at).data(Qt::AccessibleTextRole).toString();
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    const auto at = locate();
    if (!at) {
      s.invalid = true;
      return s;
    }
    s.checkable = true;
    s.focusable = true;
    // Read from the model each time, so there is no second copy of the tick to keep in step.
    s.checked = fileIndex(*at).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const auto current = list()->currentRow();
    s.focused = list()->hasFocus() && current == at;
    return s;
  }

  QRect rect() const override {
    const auto at = locate();
    if (!at) return {};
    const QRect row = list()->visualRect(fileIndex(*at));
    // visualRect() answers in viewport coordinates, while accessibility clients expect screen
    // coordinates.
    return QRect(list()->viewport()->mapToGlobal(row.topLeft()), row.size());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& name) override {
    const auto at = locate();
    // toggleCurrent() acts on the keyboard's row, so that row has to be moved here first. The
    // action therefore also changes the current row, and does nothing once the file has left the
    // list.
    if (at && name == toggleAction()) list()->setCurrentRow(at->first, at->second), list()->toggleCurrent();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Space")}; }

  std::optional<std::pair<int, int>> location() const { return locate(); }

 private:
  ResultsList* list() const { return parent_->list(); }
  QModelIndex fileIndex(std::pair<int, int> at) const {
    return list()->resultsModel()->fileIndex(at.first, at.second);
  }
  // Finds the group through the model's key index and then scans its members for the path. Nothing
  // is returned without a model, for an unlisted key or for a path that left its group.
  std::optional<std::pair<int, int>> locate() const {
    const ResultsModel* model = list()->resultsModel();
    const int g = model ? model->rowOfKey(key_) : -1;
    if (g < 0) return std::nullopt;
    const QList<DuplicateFile>& files = model->groups()[g].files;
    for (int f = 0; f < files.size(); ++f) {
      if (files[f].path == path_) return std::pair{g, f};
    }
    return std::nullopt;
  }

  const ListAccessible* parent_;
  QString key_;
  QString path_;
};

QAccessibleInterface* ListAccessible::child(int row) const {
  const RowIndex& rows = index();
  if (row < 0 || row >= rows.rowCount()) return nullptr;
  const auto [g, f] = rows.at(row);
  const DuplicateGroup& group = list()->groups()[g];
  const QString id = group.key + QLatin1Char('|') + group.files[f].path;
  // The same file gets the same object back wherever its row has moved to. If Qt no longer knows
  // the stored id, a new object is made and its id replaces the old one.
  if (const auto known = rows_.constFind(id); known != rows_.constEnd()) {
    if (QAccessibleInterface* made = QAccessible::accessibleInterface(*known)) return made;
  }
  auto* made = new RowAccessible(this, group.key, group.files[f].path);
  rows_.insert(id, QAccessible::registerAccessibleInterface(made));
  return made;
}

// Null and interfaces of another type fail the cast and give -1, as does a row whose file is no
// longer listed.
int ListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* row = dynamic_cast<const RowAccessible*>(child);
  const auto at = row ? row->location() : std::nullopt;
  return at ? index().rowOf(at->first, at->second) : -1;
}

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (className == QLatin1String("ResultsList") && object && object->isWidgetType()) {
    return new ListAccessible(static_cast<ResultsList*>(object));
  }
  // Null tells Qt that this factory does not handle the class, so it goes on looking elsewhere.
  return nullptr;
}

}  // namespace

void installResultsListAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(factory);
}

void announceCurrentRow(ResultsList* list) {
  // With no assistive technology listening, no interface is built and no rows are counted.
  if (!QAccessible::isActive()) return;
  const auto current = list->currentRow();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  if (!current || !iface) return;
  // Relies on the factory above having made this interface, so installResultsListAccessibility()
  // must have run before.
  auto* listIface = static_cast<ListAccessible*>(iface);
  QAccessibleEvent event(list, QAccessible::Focus);
  // The child number is the same flat row that child() accepts, counted from 0.
  event.setChild(listIface->index().rowOf(current->first, current->second));
  QAccessible::updateAccessibility(&event);
}
