#include "app/src/ui/notices.h"

#include "core/src/ui/theme.h"

#include <QEvent>

NoticeBar::NoticeBar(QWidget* host, int displayMs) : QLabel(host) {
  const TovrelColorScheme& c = currentTheme().colors();
  setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 10px 16px; }")
                    .arg(c.inverseSurface.name(), c.inverseOnSurface.name()));
  setWordWrap(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  timer_.setSingleShot(true);
  timer_.setInterval(displayMs);
  connect(&timer_, &QTimer::timeout, this, &NoticeBar::advance);
  host->installEventFilter(this);
}

void NoticeBar::post(const QString& text) {
  if (text.isEmpty()) return;
  if (!this->text().isEmpty()) {
    waiting_.enqueue(text);
    return;
  }
  setText(text);
  place();
  show();
  raise();
  timer_.start();
}

void NoticeBar::advance() {
  timer_.stop();
  clear();
  hide();
  if (!waiting_.isEmpty()) post(waiting_.dequeue());
}

void NoticeBar::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  const int maxWidth = qMax(120, qMin(560, host->width() - 48));
  setMaximumWidth(maxWidth);
  // A wrapping label sizes itself narrow; give short texts their one line.
  const int natural = fontMetrics().horizontalAdvance(text()) + 2 * 16 + 16;
  setMinimumWidth(qMin(maxWidth, natural));
  adjustSize();
  move((host->width() - width()) / 2, host->height() - height() - 20);
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && !text().isEmpty()) place();
  return QLabel::eventFilter(watched, event);
}
