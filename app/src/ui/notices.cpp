#include "app/src/ui/notices.h"

#include "core/src/ui/theme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// A notice with a button stays this many times longer, and never less than
// the minimum: time to read it and reach the button.
constexpr int kActionDisplayFactor = 3;
constexpr int kActionMinimumMs = 10000;
// After the pointer leaves a notice with a button, time to come back to it.
constexpr int kAfterLeaveMs = 3000;

}  // namespace

NoticeBar::NoticeBar(QWidget* host, int displayMs) : QLabel(host), displayMs_(displayMs) {
  const TovrelColorScheme& c = currentTheme().colors();
  // The right padding leaves room for a button (see place()).
  style_ = QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 10px %3px 10px 16px; }")
               .arg(c.inverseSurface.name(), c.inverseOnSurface.name());
  setStyleSheet(style_.arg(16));
  setWordWrap(true);
  // The button sits at the right end, beside the text (see place()).
  action_ = new QPushButton(this);
  action_->setFlat(true);
  action_->setCursor(Qt::PointingHandCursor);
  action_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: transparent; font-weight: 600; border: none; padding: 4px 8px; }")
          .arg(c.inversePrimary.name()));
  action_->hide();
  connect(action_, &QPushButton::clicked, this, [this] {
    const std::function<void()> act = std::move(act_);
    advance();
    if (act) act();
  });
  hide();
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &NoticeBar::advance);
  host->installEventFilter(this);
}

void NoticeBar::post(const QString& text) { post(text, QString(), {}); }

void NoticeBar::post(const QString& text, const QString& actionText, std::function<void()> act) {
  if (text.isEmpty()) return;
  Notice notice{text, actionText, std::move(act)};
  if (!this->text().isEmpty()) {
    waiting_.enqueue(std::move(notice));
    return;
  }
  display(std::move(notice));
}

QStringList NoticeBar::waiting() const {
  QStringList texts;
  for (const Notice& notice : waiting_) texts << notice.text;
  return texts;
}

void NoticeBar::display(Notice notice) {
  const bool hasAction = notice.act && !notice.actionText.isEmpty();
  setText(notice.text);
  act_ = hasAction ? std::move(notice.act) : std::function<void()>();
  action_->setText(notice.actionText);
  action_->setVisible(hasAction);
  // Clicks pass through a plain notice to the list below it.
  setAttribute(Qt::WA_TransparentForMouseEvents, !hasAction);
  place();
  show();
  raise();
  timer_.start(hasAction ? std::max(displayMs_ * kActionDisplayFactor, kActionMinimumMs) : displayMs_);
  // A notice that appears under a resting pointer waits for it to leave.
  if (hasAction && underMouse()) timer_.stop();
}

void NoticeBar::enterEvent(QEnterEvent* event) {
  // Only a notice with a button takes the pointer (a plain one lets it
  // through); while it rests there the notice stays.
  if (act_) timer_.stop();
  QLabel::enterEvent(event);
}

void NoticeBar::leaveEvent(QEvent* event) {
  if (act_ && !text().isEmpty() && !timer_.isActive()) timer_.start(kAfterLeaveMs);
  QLabel::leaveEvent(event);
}

void NoticeBar::advance() {
  timer_.stop();
  clear();
  act_ = {};
  action_->hide();
  hide();
  if (!waiting_.isEmpty()) display(waiting_.dequeue());
}

void NoticeBar::withdrawOffer() {
  if (act_) advance();
}

void NoticeBar::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  const int maxWidth = qMax(120, qMin(560, host->width() - 48));
  setMaximumWidth(maxWidth);
  // A wrapping label sizes itself narrow; give short texts their one line.
  const int button = action_->isVisibleTo(this) ? action_->sizeHint().width() + 8 : 0;
  setStyleSheet(style_.arg(16 + button));
  const int natural = fontMetrics().horizontalAdvance(text()) + 2 * 16 + 16 + button;
  setMinimumWidth(qMin(maxWidth, natural));
  adjustSize();
  move((host->width() - width()) / 2, host->height() - height() - 20);
  if (button > 0) {
    action_->adjustSize();
    action_->move(width() - action_->width() - 8, (height() - action_->height()) / 2);
  }
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && !text().isEmpty()) place();
  return QLabel::eventFilter(watched, event);
}
