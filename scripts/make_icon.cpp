// Draws the application icon: the brand badge of the window's app bar — a
// rounded square with the light theme's primary-to-tertiary gradient and a
// bold "T" — with a small transparent margin, as desktops expect of an
// application icon. Writes, below OUTPUT_FOLDER:
//   icon.png                              512 x 512, drawn by the taskbar animation
//   hicolor/NxN/apps/APP_ID.png           each size of the icon theme
//   hicolor/scalable/apps/APP_ID.svg      the same drawing as vector graphics
// Every size is drawn at that size, not scaled down from a larger one.
// Usage: make_icon OUTPUT_FOLDER APP_ID
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "core/src/ui/theme.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr qreal kSvgSide = 512;

// The badge within a square of `side`: margin 1/32 of the side, corner radius
// 0.28 and letter 0.62 of the badge, as in the app bar.
QRectF badgeRect(qreal side) {
  const qreal margin = side / 32;
  return QRectF(margin, margin, side - 2 * margin, side - 2 * margin);
}

// The letter as an outline centred on its own bounds, so neither output
// depends on the font's line metrics.
QPainterPath letterPath(const QRectF& badge) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qMax(1, qRound(0.62 * badge.width())));
  font.setWeight(QFont::ExtraBold);
  QPainterPath letter;
  letter.addText(0, 0, font, QStringLiteral("T"));
  letter.translate(badge.center() - letter.boundingRect().center());
  return letter;
}

QImage drawPng(int side, const TovrelColorScheme& colors) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QRectF badge = badgeRect(side);
  QLinearGradient gradient(badge.topLeft(), badge.bottomRight());
  gradient.setColorAt(0, colors.primary);
  gradient.setColorAt(1, colors.tertiary);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(badge, 0.28 * badge.width(), 0.28 * badge.width());
  painter.setBrush(colors.onPrimary);
  painter.drawPath(letterPath(badge));
  painter.end();
  return image;
}

QString number(qreal value) { return QString::number(value, 'f', 2); }

QString svgPathData(const QPainterPath& path) {
  QString data;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      if (!data.isEmpty()) data += QStringLiteral("Z");
      data += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
    } else if (e.isLineTo()) {
      data += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1);
      const QPainterPath::Element end = path.elementAt(i + 2);
      data += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                  .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
      i += 2;
    }
  }
  return data + QStringLiteral("Z");
}

QByteArray drawSvg(const TovrelColorScheme& colors) {
  const QRectF badge = badgeRect(kSvgSide);
  const qreal radius = 0.28 * badge.width();
  return QStringLiteral(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
             "  <defs>\n"
             "    <linearGradient id=\"badge\" gradientUnits=\"userSpaceOnUse\" x1=\"%4\" y1=\"%4\" x2=\"%9\" "
             "y2=\"%9\">\n"
             "      <stop offset=\"0\" stop-color=\"%2\"/>\n"
             "      <stop offset=\"1\" stop-color=\"%3\"/>\n"
             "    </linearGradient>\n"
             "  </defs>\n"
             "  <rect x=\"%4\" y=\"%4\" width=\"%5\" height=\"%5\" rx=\"%6\" fill=\"url(#badge)\"/>\n"
             "  <path fill=\"%7\" d=\"%8\"/>\n"
             "</svg>\n")
      .arg(QString::number(kSvgSide), colors.primary.name(), colors.tertiary.name(), number(badge.x()), number(badge.width()),
           number(radius), colors.onPrimary.name(), svgPathData(letterPath(badge)), number(badge.right()))
      .toUtf8();
}

bool write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writePng(const QString& path, const QImage& image) {
  QDir().mkpath(QFileInfo(path).path());
  return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER APP_ID\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const TovrelColorScheme& colors = TovrelTheme::light().colors();
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString id = QString::fromLocal8Bit(argv[2]);

  bool ok = writePng(out + QStringLiteral("/icon.png"), drawPng(512, colors));
  for (const int side : kSizes) {
    ok = ok && writePng(QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(out).arg(side).arg(id), drawPng(side, colors));
  }
  ok = ok && write(QStringLiteral("%1/hicolor/scalable/apps/%2.svg").arg(out, id), drawSvg(colors));
  if (!ok) {
    std::fprintf(stderr, "cannot write below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
