/*
 * Shows the hidden entries as a scrolling column of cards and lets the user bring one back. The
 * constructor builds the fixed frame once; rebuild empties and refills the column, at first and
 * then whenever the controller signals a change. A click on a card's button goes to the
 * controller, whose change signal redraws the column, so the dialog keeps no list of its own.
 */
#include "app/src/ui/hidden_groups_dialog.h"

#include "app/src/di/hidden_groups_controller.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr qsizetype kPathsShown = 3;

// Exact leaves the switch and shares the final return, which also gives a value outside the listed
// modes a text.
QString modeText(const AppStrings& s, ScanMode mode) {
  switch (mode) {
    case ScanMode::images: return s.modeImages();
    case ScanMode::music: return s.modeMusic();
    case ScanMode::sound: return s.modeSound();
    case ScanMode::videos: return s.modeVideos();
    case ScanMode::exact: break;
  }
  return s.modeExact();
}

}  // namespace

HiddenGroupsDialog::HiddenGroupsDialog(HiddenGroupsController& hidden, const AppStrings& strings, QWidget* parent)
    : QDialog(parent), hidden_(hidden), strings_(strings) {
  setObjectName(QStringLiteral("hiddenGroupsDialog"));
  setWindowTitle(strings.hiddenGroupsAction());
  resize(640, 440);
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  rows_ = new QWidget(scroll);
  column_ = new QVBoxLayout(rows_);
  column_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(rows_);
  layout->addWidget(scroll, 1);
  auto* close = new QPushButton(strings.close(), this);
  close->setObjectName(QStringLiteral("closeHiddenGroups"));
  setButtonKind(close, "filled");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  // The dialog is the receiver, so the link is cut when the dialog goes, even if the controller
  // lives longer.
  connect(&hidden_, &HiddenGroupsController::changed, this, &HiddenGroupsDialog::rebuild);
  rebuild();
}

void HiddenGroupsDialog::rebuild() {
  // Later, not now: a row's own button may be what asked for the redraw.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Deletion waits for the event loop, so the old card is hidden at once to keep it from
      // showing beside the new ones.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt hands the item over, and deleting it leaves its widget alone. The closing stretch has
    // no widget and ends here.
    delete item;
  }
  const QList<HiddenEntry>& entries = hidden_.value().entries();
  if (entries.isEmpty()) {
    auto* none = new TovrelEmptyState(QStringLiteral("visibility"), strings_.hiddenGroupsEmpty(), QString(), rows_);
    column_->addWidget(none, 1);
    return;
  }
  for (const HiddenEntry& entry : entries) {
    auto* card = new TovrelCard(nullptr, 12, rows_);
    card->setObjectName(QStringLiteral("hiddenEntry"));
    auto* line = new QHBoxLayout;
    auto* text = new QVBoxLayout;
    // A member entry is named after its one file, a group entry after its first path; a group
    // without paths gets an empty name.
    const QString shownPath = entry.scope == HiddenScope::member ? entry.member
                              : entry.paths.isEmpty()             ? QString()
                                                                  : entry.paths.front();
    auto* name = new TovrelElidedLabel(QFileInfo(shownPath).fileName(), card);
    setTextStyle(name, TovrelTextStyle::titleMedium);
    const QString size = formatBytes(entry.size, strings_.locale());
    const QString what = entry.scope == HiddenScope::member ? strings_.hiddenFileLine(size)
                                                            : strings_.hiddenGroupLine(entry.paths.size(), size);
    auto* details = new TovrelElidedLabel(what + QStringLiteral(" · ") + modeText(strings_, entry.mode), card);
    setTextStyle(details, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
    // A few paths, one a line; every path in the tooltip.
    QStringList shown = entry.scope == HiddenScope::member ? QStringList{entry.member} : entry.paths.mid(0, kPathsShown);
    // With five paths the label has three lines and then the ellipsis; with exactly three there is
    // none.
    if (entry.scope == HiddenScope::group && entry.paths.size() > kPathsShown) shown << QStringLiteral("…");
    auto* where = new QLabel(shown.join(u'\n'), card);
    where->setTextFormat(Qt::PlainText);
    where->setToolTip(entry.paths.join(u'\n'));
    setTextStyle(where, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
    text->addWidget(name);
    text->addWidget(details);
    text->addWidget(where);
    line->addLayout(text, 1);
    auto* again = new QPushButton(strings_.showAgain(), card);
    again->setObjectName(QStringLiteral("showAgain"));
    again->setCursor(Qt::PointingHandCursor);
    setButtonKind(again, "tonal");
    line->addWidget(again, 0, Qt::AlignVCenter);
    card->contentLayout()->addLayout(line);
    column_->addWidget(card);
    // The entry is captured by value: the loop's reference points into the controller's list,
    // which bringBack may change. The signal goes out only when bringBack reports success.
    connect(again, &QPushButton::clicked, this, [this, entry] {
      // The list is drawn again through the controller's change.
      if (hidden_.bringBack(entry)) Q_EMIT shownAgain();
    });
  }
  column_->addStretch(1);
}
