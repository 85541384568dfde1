/*
 * Draws each folder group as a card with a radio button per folder and one button that asks for
 * the other folders to be trashed. The view removes nothing itself: a click emits the group's
 * index and the index of the folder to keep, and the receiver acts on them. After setGroups() the
 * lists of groups, choices and buttons run in parallel, so one group index serves all three and
 * refers to the list last given.
 */
#include "app/src/ui/folder_groups_view.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FolderGroupsView::FolderGroupsView(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("folderGroupsView"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
}

void FolderGroupsView::setGroups(const QList<FolderGroup>& groups, const AppStrings& strings) {
  // The choices made survive a redraw of the same groups (a language change).
  QList<int> kept;
  const bool same = groups.size() == groups_.size() &&
                    std::equal(groups.begin(), groups.end(), groups_.begin(), [](const FolderGroup& a, const FolderGroup& b) {
                      // Reads the first folder of both groups, so a group must hold at least one
                      // folder.
                      return a.folders.size() == b.folders.size() && a.folders.front().path == b.folders.front().path;
                    });
  // The choices must be read before the lists are replaced below, because keptFolder() looks them
  // up in the old button groups.
  if (same) {
    for (int g = 0; g < groups_.size(); ++g) kept << keptFolder(g);
  }
  groups_ = groups;
  choices_.clear();
  buttons_.clear();
  content_ = new QWidget(this);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(16, 12, 16, 12);
  column_->setSpacing(12);
  for (int g = 0; g < groups_.size(); ++g) {
    const FolderGroup& group = groups_[g];
    auto* card = new TovrelCard(nullptr, 12, content_);
    card->setObjectName(QStringLiteral("folderGroupCard"));
    QVBoxLayout* rows = card->contentLayout();
    const QString wasted = formatBytes(group.wastedBytes(), strings.locale());
    auto* title = new QLabel(group.kind == FolderGroupKind::identical
                                 ? strings.identicalFolders(group.folders.size(), wasted)
                                 : strings.containedFolder(wasted),
                             card);
    title->setWordWrap(true);
    setTextStyle(title, TovrelTextStyle::titleMedium);
    rows->addWidget(title);
    auto* choice = new QButtonGroup(card);
    for (int f = 0; f < group.folders.size(); ++f) {
      const FolderGroupMember& folder = group.folders[f];
      auto* line = new QHBoxLayout;
      auto* keep = new QRadioButton(strings.keepThisFolder(), card);
      keep->setObjectName(QStringLiteral("keepFolder"));
      keep->setToolTip(folder.path);
      // A contained folder goes; its container stays.
      keep->setEnabled(group.kind == FolderGroupKind::identical);
      // The button's id is the folder's position in the group, which lets checkedId() serve
      // directly as a folder index.
      choice->addButton(keep, f);
      auto* path = new TovrelElidedLabel(folder.path, card);
      path->setToolTip(folder.path);
      auto* contents = new QLabel(strings.folderContents(folder.files, formatBytes(folder.bytes, strings.locale())), card);
      setTextStyle(contents, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
      line->addWidget(keep);
      line->addWidget(path, 1);
      line->addWidget(contents);
      rows->addLayout(line);
    }
    // A remembered choice wins over the group's own suggestion; -1 means nothing was checked, so
    // the suggestion is used then too.
    const int start = same && kept[g] >= 0 ? kept[g] : static_cast<int>(group.keptIndex());
    if (QAbstractButton* initial = choice->button(start)) initial->setChecked(true);
    auto* trash = new QPushButton(
        strings.trashOtherFolders(group.kind == FolderGroupKind::identical ? group.folders.size() - 1 : 1), card);
    trash->setObjectName(QStringLiteral("trashOtherFolders"));
    trash->setCursor(Qt::PointingHandCursor);
    setButtonKind(trash, "tonal");
    // A rebuild during a busy period makes new buttons, which have to start disabled like the ones
    // they replace.
    trash->setEnabled(!busy_);
    rows->addWidget(trash, 0, Qt::AlignRight);
    // The kept folder is looked up at the click, not when the card is built, so the latest choice
    // is sent.
    connect(trash, &QPushButton::clicked, this, [this, g] { Q_EMIT trashRequested(g, keptFolder(g)); });
    choices_ << choice;
    buttons_ << trash;
    column_->addWidget(card);
  }
  column_->addStretch(1);
  // The scroll area takes ownership of the new content and deletes the previous one, with the old
  // cards and their button groups.
  setWidget(content_);
}

void FolderGroupsView::setBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* button : buttons_) button->setEnabled(!busy);
}

// Gives -1 for an index out of range, and also when no button of the group is checked.
int FolderGroupsView::keptFolder(int group) const {
  if (group < 0 || group >= choices_.size()) return -1;
  return choices_[group]->checkedId();
}

void FolderGroupsView::chooseKept(int group, int folder) {
  if (group < 0 || group >= choices_.size()) return;
  // Disabled buttons are passed over, so the choice in a contained group cannot be changed from
  // here either; an unknown folder index finds no button and does nothing.
  if (QAbstractButton* button = choices_[group]->button(folder); button && button->isEnabled()) button->setChecked(true);
}

QPushButton* FolderGroupsView::trashButton(int group) const {
  return group >= 0 && group < buttons_.size() ? buttons_[group] : nullptr;
}
