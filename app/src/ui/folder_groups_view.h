#pragma once
// The Folders view of the results area: one card per folder group, each
// folder with its file count and total size and a choice of the folder to
// keep (the kept folder of the scan's rule chosen at first), and a button
// that moves the other folders to the trash. A folder contained in another
// is the only one that can go: its container is kept and cannot be chosen.
//
// It only draws and reports; the results area acts. Interface thread only.
#include "app/src/logic/grouping/folder_groups.h"

#include <QList>
#include <QScrollArea>

class AppStrings;
class QButtonGroup;
class QPushButton;
class QVBoxLayout;

class FolderGroupsView : public QScrollArea {
  Q_OBJECT
 public:
  explicit FolderGroupsView(QWidget* parent = nullptr);

  // Draws `groups` (again when the texts change); the choice of each group
  // starts at its kept folder. `busy` disables the buttons (a scan or a
  // removal runs).
  void setGroups(const QList<FolderGroup>& groups, const AppStrings& strings);
  void setBusy(bool busy);
  const QList<FolderGroup>& groups() const { return groups_; }

  // The folder chosen to keep in the group `group`.
  int keptFolder(int group) const;
  // Chooses `folder` to keep in `group` (what a click does).
  void chooseKept(int group, int folder);
  // The trash button of `group`, for tests.
  QPushButton* trashButton(int group) const;

 Q_SIGNALS:
  // Move every folder of `group` but `keep` to the trash.
  void trashRequested(int group, int keep);

 private:
  QList<FolderGroup> groups_;
  QList<QButtonGroup*> choices_;
  QList<QPushButton*> buttons_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  bool busy_ = false;
};
