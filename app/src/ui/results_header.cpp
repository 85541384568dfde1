/*
 * Builds the bar above the results and keeps its texts, widths and enabled states in step with a
 * few stored values. The setters store a value and call the matching show method, which returns
 * early until setStrings() has supplied the texts; retranslate() then fills in everything stored
 * so far. Clicks and menu choices leave as signals and change no stored value here, so the owner
 * answers them through the setters. Icons are drawn in theme colours and redone when palette or
 * style changes.
 */
#include "app/src/ui/results_header.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/ui/flow_layout.h"
#include "app/src/ui/results_text.h"
#include "app/src/l10n/format.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QEvent>
#include <QMenu>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Setting a text can trigger a new layout and repaint even when nothing differs, which would add
// up while a running scan keeps updating the numbers.
template <typename Widget>
void setTextIfChanged(Widget* widget, const QString& text) {
  if (widget->text() != text) widget->setText(text);
}

}  // namespace

ResultsHeader::ResultsHeader(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 10);  // in line with the cards below
  column->setSpacing(4);

  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  summary_ = new TovrelElidedLabel(QString(), this);
  summary_->setMaxLines(2);  // a narrow window wraps the summary instead of hiding the wasted size
  setTextStyle(summary_, TovrelTextStyle::titleMedium);
  // The pill follows the text; the text shrinks (with an ellipsis) first.
  summary_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  first->addWidget(summary_);
  pill_ = new QLabel(this);
  first->addWidget(pill_);
  first->addStretch(1);
  column->addLayout(first);

  auto* hint = new TovrelElidedLabel(QString(), this);
  hint->setMaxLines(2);
  hint_ = hint;
  setTextStyle(hint_, TovrelTextStyle::bodySmall, TovrelTextTone::muted);
  column->addWidget(hint_);

  // The actions wrap onto a second row, right-aligned, when a language's
  // words do not fit beside each other; no button is ever cut.
  auto* actions = new FlowLayout(nullptr, 2);
  // Enter presses the focused button, as Space does.
  const auto textButton = [this, actions]() {
    // Buttons get their text later, in retranslate(), so they start out blank.
    auto* button = new QPushButton(this);
    button->setAutoDefault(true);
    setButtonKind(button, "text");
    button->setCursor(Qt::PointingHandCursor);
    actions->addWidget(button);
    return button;
  };
  // "Select copies" and the arrow of its rules stay side by side.
  auto* copiesGroup = new QWidget(this);
  auto* copiesRow = new QHBoxLayout(copiesGroup);
  copiesRow->setContentsMargins(0, 0, 0, 0);
  copiesRow->setSpacing(0);
  selectCopies_ = new QPushButton(copiesGroup);
  selectCopies_->setObjectName(QStringLiteral("selectCopies"));
  selectCopies_->setAutoDefault(true);
  setButtonKind(selectCopies_, "text");
  selectCopies_->setCursor(Qt::PointingHandCursor);
  copiesRow->addWidget(selectCopies_);
  keepRule_ = new QToolButton(copiesGroup);
  keepRule_->setObjectName(QStringLiteral("keepRule"));
  keepRule_->setAutoRaise(true);
  keepRule_->setCursor(Qt::PointingHandCursor);
  keepRule_->setFocusPolicy(Qt::StrongFocus);
  keepRule_->setPopupMode(QToolButton::InstantPopup);
  keepRule_->setArrowType(Qt::DownArrow);
  keepMenu_ = new QMenu(keepRule_);
  keepRules_ = new QActionGroup(keepMenu_);
  keepRules_->setExclusive(true);
  for (KeepRule rule : kKeepRules) {
    QAction* action = keepMenu_->addAction(QString());
    action->setCheckable(true);
    // The rule's number travels with the action; setKeepRule() and retranslate() read it back to
    // find the right entry.
    action->setData(static_cast<int>(rule));
    keepRules_->addAction(action);
    // triggered fires when the user picks an entry and not on setChecked(), so setKeepRule() can
    // move the tick without sending the choice out again.
    connect(action, &QAction::triggered, this, [this, rule] { Q_EMIT keepRuleChosen(rule); });
  }
  // The first entry has to match the starting value of rule_, because setKeepRule() returns early
  // when the rule is unchanged and would not correct the tick.
  keepRules_->actions().front()->setChecked(true);
  keepRule_->setMenu(keepMenu_);
  copiesRow->addWidget(keepRule_);
  actions->addWidget(copiesGroup);
  invert_ = textButton();
  invert_->setObjectName(QStringLiteral("invertSelection"));
  selectAll_ = textButton();
  deselect_ = textButton();
  // The speaker and its slider move together.
  volumeGroup_ = new QWidget(this);
  auto* volumeRow = new QHBoxLayout(volumeGroup_);
  volumeRow->setContentsMargins(0, 0, 8, 0);
  volumeRow->setSpacing(4);
  speaker_ = new QToolButton(volumeGroup_);
  // The speaker just shows the state; mouse events pass through it.
  speaker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  speaker_->setIconSize(QSize(20, 20));
  volumeRow->addWidget(speaker_);
  volume_ = new QSlider(Qt::Horizontal, volumeGroup_);
  volume_->setRange(0, 100);
  volume_->setFixedWidth(96);
  volumeRow->addWidget(volume_);
  actions->addWidget(volumeGroup_);
  link_ = new QPushButton(this);
  link_->setAutoDefault(true);
  setButtonKind(link_, "outlined");
  link_->setCursor(Qt::PointingHandCursor);
  linkMenu_ = new QMenu(link_);
  // retranslate() names these entries by position, so this order and the three texts there must
  // change together.
  for (const RemovalMethod kind : {RemovalMethod::hardLink, RemovalMethod::symbolicLink, RemovalMethod::sharedExtents}) {
    QAction* action = linkMenu_->addAction(QString());
    action->setData(static_cast<int>(kind));
    connect(action, &QAction::triggered, this, [this, kind] { Q_EMIT linkRequested(kind); });
  }
  link_->setMenu(linkMenu_);
  actions->addWidget(link_);
  recycle_ = new QPushButton(this);
  recycle_->setAutoDefault(true);
  setButtonKind(recycle_, "filled");
  recycle_->setCursor(Qt::PointingHandCursor);
  actions->addWidget(recycle_);
  column->addLayout(actions);

  connect(selectCopies_, &QPushButton::clicked, this, &ResultsHeader::selectCopiesClicked);
  connect(invert_, &QPushButton::clicked, this, &ResultsHeader::invertClicked);
  connect(selectAll_, &QPushButton::clicked, this, &ResultsHeader::selectAllClicked);
  connect(deselect_, &QPushButton::clicked, this, &ResultsHeader::deselectClicked);
  connect(recycle_, &QPushButton::clicked, this, &ResultsHeader::recycleClicked);
  // The slider's whole numbers 0 to 100 become 0.0 to 1.0, so 37 is sent as 0.37. The speaker icon
  // does not change here; it follows when setAudio() is called with the new volume.
  connect(volume_, &QSlider::valueChanged, this, [this](int value) {
    if (volume_->signalsBlocked()) return;
    Q_EMIT volumeMoved(value / 100.0);
  });
  setAudio(false, 1.0);
  // Called directly because setAudio() redraws icons only when the volume crosses zero, and the
  // other icons and the pill need their first colours anyway.
  renderIcons();
}

// Keeps the address, so the texts must outlive this widget or be replaced by another call.
void ResultsHeader::setStrings(const AppStrings& strings) {
  strings_ = &strings;
  retranslate();
}

// Values are stored even before the texts arrive, and retranslate() shows them later.
void ResultsHeader::setSummary(std::int64_t groups, std::int64_t duplicates, std::int64_t wastedBytes,
                               bool running) {
  groups_ = groups;
  duplicates_ = duplicates;
  wasted_ = wastedBytes;
  running_ = running;
  showSummary();
}

void ResultsHeader::setSelectedCount(std::int64_t count) {
  selected_ = count;
  showSelectedCount();
}

void ResultsHeader::setAudio(bool hasAudio, double volume) {
  volumeGroup_->setVisible(hasAudio);
  // Read before the new volume is stored; afterwards the crossing could not be seen. Going from
  // 0.5 to 0 redraws the icons, from 0.5 to 0.3 does not.
  const bool mutedBefore = volumeValue_ == 0;
  volumeValue_ = volume;
  // Stops setValue() from emitting valueChanged, which would send the owner's own volume back as
  // if the user had moved the slider.
  const QSignalBlocker block(volume_);
  volume_->setValue(qRound(volume * 100));
  if (mutedBefore != (volume == 0)) renderIcons();
}

// A change affects the link button's enabled state and its tooltip, and showSelectedCount() works
// out both.
void ResultsHeader::setLinksAvailable(bool available) {
  if (linksAvailable_ == available) return;
  linksAvailable_ = available;
  showSelectedCount();
}

void ResultsHeader::setKeepRule(KeepRule rule) {
  if (rule == rule_) return;
  rule_ = rule;
  // The group is exclusive, so ticking the matching entry clears the one before.
  for (QAction* action : keepRules_->actions()) {
    if (action->data().toInt() == static_cast<int>(rule)) action->setChecked(true);
  }
  showHint();
}

// The oldest rule has a hint text of its own; the others share a sentence with the rule's name put
// in.
void ResultsHeader::showHint() {
  if (!strings_) return;
  setTextIfChanged(hint_, rule_ == KeepRule::oldest ? strings_->originalHint()
                                                     : strings_->keepRuleHint(keepRuleText(*strings_, rule_)));
}

QString ResultsHeader::summaryText() const { return summary_->text(); }

// The order among the texts is free, except that the two show methods also reserve the recycle
// button's width, which depends on the language.
void ResultsHeader::retranslate() {
  if (!strings_) return;
  showSummary();
  showHint();
  setTextIfChanged(selectCopies_, strings_->selectCopies());
  keepRule_->setToolTip(strings_->keepRuleMenu());
  keepRule_->setAccessibleName(strings_->keepRuleMenu());
  for (QAction* action : keepRules_->actions()) {
    action->setText(keepRuleText(*strings_, static_cast<KeepRule>(action->data().toInt())));
  }
  setTextIfChanged(invert_, strings_->invertSelection());
  setTextIfChanged(selectAll_, strings_->selectAll());
  setTextIfChanged(deselect_, strings_->deselect());
  setTextIfChanged(link_, strings_->linkButton());
  const QList<QAction*> kinds = linkMenu_->actions();
  kinds[0]->setText(strings_->linkHard());
  kinds[1]->setText(strings_->linkSymbolic());
  kinds[2]->setText(strings_->linkReflink());
  showSelectedCount();
}

void ResultsHeader::showSummary() {
  if (!strings_) return;
  setTextIfChanged(summary_, strings_->resultsSummary(groups_, duplicates_, formatBytes(wasted_, strings_->locale())));
  // The reserved width depends on the number of listed files, so it is worked out again when the
  // summary changes.
  reserveRecycleWidth();
  setTextIfChanged(pill_, strings_->scanningBadge());
  pill_->setVisible(running_);  // returns at once when unchanged
}

void ResultsHeader::showSelectedCount() {
  if (!strings_) return;
  setTextIfChanged(recycle_, strings_->recycleButton(selected_));
  reserveRecycleWidth();
  if (recycle_->isEnabled() != (selected_ > 0)) recycle_->setEnabled(selected_ > 0);
  // Links need both the right mode and a selection. The tooltip explains just the mode; with an
  // empty selection in the right mode it stays blank.
  const bool canLink = linksAvailable_ && selected_ > 0;
  if (link_->isEnabled() != canLink) link_->setEnabled(canLink);
  const QString linkTip = linksAvailable_ ? QString() : strings_->linkExactOnly();
  if (link_->toolTip() != linkTip) link_->setToolTip(linkTip);
}

// Needs strings_, so callers check it first.
void ResultsHeader::reserveRecycleWidth() {
  // As wide as its text with every listed file counted: ticking never moves
  // the buttons beside it or wraps the row under the pointer.
  // Measured as the button measures its own text.
  const QFontMetrics metrics(recycle_->font());
  // TextShowMnemonic leaves the ampersand of a shortcut out of the width.
  const auto textWidth = [&metrics](const QString& text) { return metrics.size(Qt::TextShowMnemonic, text).width(); };
  // groups_ + duplicates_ is the number of listed files: 40 groups with 65 duplicates make 105.
  // The larger of that and selected_ is used, as the two arrive in separate calls and may briefly
  // disagree.
  const int widest = textWidth(strings_->recycleButton(std::max(selected_, groups_ + duplicates_)));
  // The size hint covers the present text plus icon and padding, and the difference to the widest
  // text is added. With a hint of 110, a text of 70 and a widest of 84 the result is 124. When the
  // text grows to 77 the hint becomes 117 and the result is still 124. The lower limit of 0 covers
  // a present text that is wider than the one for the full count.
  const int reserve = recycle_->sizeHint().width() + std::max(0, widest - textWidth(recycle_->text()));
  if (recycle_->minimumWidth() != reserve) recycle_->setMinimumWidth(reserve);
}

// The pixmaps and the pill's style sheet have colours baked in, so they do not follow a theme
// change by themselves.
void ResultsHeader::renderIcons() {
  const TovrelColorScheme& c = currentTheme().colors();
  speaker_->setIcon(
      materialPixmap(volumeValue_ == 0 ? QStringLiteral("volume_off") : QStringLiteral("volume_up"),
                     c.onSurfaceVariant, 20, devicePixelRatioF()));
  recycle_->setIcon(materialIcon(QStringLiteral("delete"), c.onPrimary, 18));
  link_->setIcon(materialIcon(QStringLiteral("link"), c.primary, 18));
  pill_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; padding: 1px 8px;"
                                      " font-size: 11px; font-weight: 500; }")
                           .arg(c.secondaryContainer.name(), c.onSecondaryContainer.name()));
}

// A new style or font changes the button's measurements, so the reserve is redone too, but only
// once strings_ is set, since such events can come earlier.
void ResultsHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) renderIcons();
  if ((event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) && strings_) reserveRecycleWidth();
  QWidget::changeEvent(event);
}
