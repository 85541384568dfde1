/*
 * Paints the badge in the theme's colours, fetched anew at each repaint, so a repaint is enough to
 * follow a changed theme. Corner radius and letter size scale with the edge.
 */
#include "core/src/ui/logo.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/src/ui/theme.h"

TovrelLogo::TovrelLogo(int size, QWidget* parent) : QWidget(parent), size_(size) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TovrelLogo::paintEvent(QPaintEvent*) {
  const TovrelColorScheme& colors = currentTheme().colors();
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  const QRectF square(0, 0, size_, size_);
  QLinearGradient gradient(square.topLeft(), square.bottomRight());
  gradient.setColorAt(0, colors.primary);
  gradient.setColorAt(1, colors.tertiary);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  const qreal radius = 0.28 * size_;
  painter.drawRoundedRect(square, radius, radius);

  QFont font = painter.font();
  // For an edge of 26 the font size is 16 pixels (16.12 rounded) and the corner radius 7.28.
  font.setPixelSize(qMax(1, qRound(0.62 * size_)));
  font.setWeight(QFont::ExtraBold);
  painter.setFont(font);
  painter.setPen(colors.onPrimary);
  painter.drawText(square, Qt::AlignCenter, QStringLiteral("T"));
}
