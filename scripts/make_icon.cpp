// Draws the application icon (assets/icon/icon.png): the brand badge of the
// window's app bar — a rounded square with the light theme's primary-to-
// tertiary gradient and a bold "T" — at 512 x 512 with a small transparent
// margin, as desktops expect of an application icon.
// Usage: make_icon <output.png>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "core/src/ui/theme.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const TovrelColorScheme& colors = TovrelTheme::light().colors();

  constexpr int kSide = 512;
  constexpr qreal kMargin = 16;
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  // Same proportions as the badge: corner radius 0.28 and letter 0.62 of the side.
  const QRectF badge(kMargin, kMargin, kSide - 2 * kMargin, kSide - 2 * kMargin);
  QLinearGradient gradient(badge.topLeft(), badge.bottomRight());
  gradient.setColorAt(0, colors.primary);
  gradient.setColorAt(1, colors.tertiary);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(badge, 0.28 * badge.width(), 0.28 * badge.width());

  // The letter as a path, centred on its own outline so the result does not
  // depend on the font's line metrics.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qRound(0.62 * badge.width()));
  font.setWeight(QFont::ExtraBold);
  QPainterPath letter;
  letter.addText(0, 0, font, QStringLiteral("T"));
  letter.translate(badge.center() - letter.boundingRect().center());
  painter.setBrush(colors.onPrimary);
  painter.drawPath(letter);
  painter.end();

  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
