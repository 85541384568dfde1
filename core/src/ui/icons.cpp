/*
 * Turns an icon name or hexadecimal codepoint into a glyph and draws it as text in the embedded
 * icon font. The font and its name map are loaded once, at the first lookup, and shared from then
 * on. materialIcon wraps the glyph in an engine that QIcon asks for a drawing whenever it needs
 * one, while materialPixmap uses the same engine once for a single image. Both paths end in
 * drawGlyph.
 */
#include "core/src/ui/icons.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QRegularExpression>

// Resource initialisers live outside any namespace; the static library's
// resources are only linked in when something references them.
static void initIconResources() { Q_INIT_RESOURCE(tovrel_icons); }

namespace {

const QString kFontPath = QStringLiteral(":/tovrel/icons/MaterialIcons-Regular.ttf");
const QString kCodepointsPath = QStringLiteral(":/tovrel/icons/codepoints.scss");

struct IconFont {
  QString family;
  QHash<QString, char32_t> codepoints;
};

// The map is the font's own list: lines of the form  "name": e51c,
QHash<QString, char32_t> loadCodepoints() {
  // If the list cannot be opened the map stays empty, and then only hexadecimal codepoints
  // resolve.
  QHash<QString, char32_t> map;
  QFile file(kCodepointsPath);
  if (!file.open(QIODevice::ReadOnly)) return map;
  const QString text = QString::fromUtf8(file.readAll());
  static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\"\\s*:\\s*([0-9a-fA-F]+)"));
  for (auto it = entry.globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    // Group 2 is hexadecimal: e51c is stored as 0xE51C.
    map.insert(match.captured(1), static_cast<char32_t>(match.captured(2).toUInt(nullptr, 16)));
  }
  return map;
}

const IconFont& iconFont() {
  static const IconFont font = [] {
    // The font and the map are both read from these resources, so they must be registered first.
    initIconResources();
    IconFont loaded;
    const int id = QFontDatabase::addApplicationFont(kFontPath);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A font that fails to load has no families; the name then stays empty.
    loaded.family = families.isEmpty() ? QString() : families.first();
    loaded.codepoints = loadCodepoints();
    return loaded;
  }();
  return font;
}

void drawGlyph(QPainter& painter, const QRect& rect, char32_t glyph, const QColor& color) {
  QFont font(iconFont().family);
  // Zero is no valid pixel size, hence at least 1 for an empty rectangle.
  font.setPixelSize(qMax(1, qMin(rect.width(), rect.height())));
  // Keeps Qt from taking a missing glyph out of another font.
  font.setStyleStrategy(QFont::NoFontMerging);
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
  painter.restore();
}

class MaterialIconEngine : public QIconEngine {
 public:
  MaterialIconEngine(char32_t glyph, QColor color, int nominalSize)
      : glyph_(glyph), color_(color), nominalSize_(nominalSize) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QColor color = color_;
    // Scales the alpha the colour already has: 0.5 becomes 0.19.
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.38);
    drawGlyph(*painter, rect, glyph_, color);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // size is logical: 24 at scale 2 gives a pixmap of 48 device pixels, which the 24 wide
    // rectangle below still covers completely.
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(scale);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  // The glyph scales to any size; the nominal one is what a view asks for
  // when it has no size of its own.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(nominalSize_, nominalSize_)};
  }

  QIconEngine* clone() const override { return new MaterialIconEngine(glyph_, color_, nominalSize_); }
  QString key() const override { return QStringLiteral("tovrel-material"); }

 private:
  char32_t glyph_;
  QColor color_;
  int nominalSize_;
};

}  // namespace

std::optional<char32_t> materialCodepoint(const QString& nameOrCodepoint) {
  const auto& codepoints = iconFont().codepoints;
  // Names come first, so a name made only of hex digits, such as "face", is not read as a
  // codepoint if the map has it.
  if (auto it = codepoints.constFind(nameOrCodepoint); it != codepoints.constEnd()) return *it;
  static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{4,5}$"));
  if (hex.match(nameOrCodepoint).hasMatch()) return static_cast<char32_t>(nameOrCodepoint.toUInt(nullptr, 16));
  return std::nullopt;
}

QIcon materialIcon(const QString& nameOrCodepoint, const QColor& color, int size) {
  const auto glyph = materialCodepoint(nameOrCodepoint);
  if (!glyph) return QIcon();
  // QIcon takes ownership of the engine.
  return QIcon(new MaterialIconEngine(*glyph, color, size));
}

QPixmap materialPixmap(const QString& nameOrCodepoint, const QColor& color, int size, qreal devicePixelRatio) {
  const auto glyph = materialCodepoint(nameOrCodepoint);
  if (!glyph) return QPixmap();
  MaterialIconEngine engine(*glyph, color, size);
  return engine.scaledPixmap(QSize(size, size), QIcon::Normal, QIcon::Off, devicePixelRatio);
}
