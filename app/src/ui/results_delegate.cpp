/*
 * Draws the two-level results list straight onto the painter it is given. paint() sends an index
 * without a parent to paintHeader and one with a parent to paintRow; both take rectangles from the
 * shared geometry types, texts from the model's roles and the hovered button from the context.
 * Icons go through one cache that fills on first use. paintCard and paintFooter stand outside that
 * path: the caller hands them a rectangle, and they leave the painter's pen and brush changed.
 */
#include "app/src/ui/results_delegate.h"

#include "app/src/ui/results_model.h"
#include "app/src/ui/thumbnail.h"
#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

using namespace results_geometry;

namespace {

QColor alpha(QColor color, double a) {
  color.setAlphaF(a);
  return color;
}

// Size and weight are replaced, while the family and other settings of the view's font carry over.
// The size is in pixels because the line heights below are fixed pixel values.
QFont sized(const QFont& base, int pixels, int weight) {
  QFont f = base;
  f.setPixelSize(pixels);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

constexpr int kLockSize = 14;

// An option without a widget counts as an ordinary screen with ratio 1.
qreal ratioOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->devicePixelRatioF() : 1.0;
}

}  // namespace

ResultsDelegate::ResultsDelegate(ResultsPaintContext& context, QObject* parent)
    : QAbstractItemDelegate(parent), context_(context) {}

// The parent test is the same one paint() uses, so height and drawing agree on what is a header.
// These heights must leave room for what HeaderGeometry and RowGeometry lay out; the width is
// passed through from the option.
QSize ResultsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.parent().isValid()) return QSize(option.rect.width(), kHeaderHeight);
  const auto kind = static_cast<RowKind>(index.data(ResultsModel::KindRole).toInt());
  return QSize(option.rect.width(), kind == RowKind::plain ? kPlainRowHeight : kRichRowHeight);
}

// The key holds name, colour with alpha, size and pixel ratio, so a dimmed icon and a full one are
// separate entries, and a new theme colour or screen ratio adds new ones. Nothing here removes old
// entries. The returned reference points into the hash and a later insert may move its contents,
// so use it before asking for another icon.
const QPixmap& ResultsDelegate::icon(const QString& name, const QColor& color, int size, qreal ratio) const {
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(color.rgba()).arg(size).arg(ratio);
  auto it = icons_.find(key);
  if (it == icons_.end()) it = icons_.insert(key, materialPixmap(name, color, size, ratio));
  return *it;
}

void ResultsDelegate::paintIconButton(QPainter& painter, const QRect& rect, const QString& name, const QColor& color,
                                      bool enabled, bool hovered, qreal ratio) const {
  // A disabled button gets no hover patch, so it does not look clickable.
  if (hovered && enabled) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(alpha(currentTheme().colors().onSurface, 0.08));
    painter.drawRoundedRect(rect, 8, 8);
  }
  // The disabled colour replaces the caller's colour altogether, so a button in the error colour
  // loses that too.
  const QColor c = enabled ? color : alpha(currentTheme().colors().onSurface, 0.38);
  // QRect::center() rounds down for even sizes, hence 9 and not 10. In a box 36 wide starting at 0
  // the centre is 17, the icon covers 8 to 27, and 8 pixels stay free on both sides.
  painter.drawPixmap(QRect(rect.center() - QPoint(9, 9), QSize(20, 20)), icon(name, c, 20, ratio));
}

// The outline's path is moved in by half a pixel, so a 1 pixel pen covers whole pixels and stays
// inside the card. Unlike paint(), this neither saves the painter nor turns antialiasing on; that
// is left to the caller.
void ResultsDelegate::paintCard(QPainter* painter, const QRect& card) const {
  const TovrelColorScheme& colors = currentTheme().colors();
  painter->setPen(QPen(alpha(colors.outlineVariant, 0.5), 1));
  painter->setBrush(colors.surfaceContainerLow);
  painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The save and restore enclose both branches because each changes font, pen and brush without
// putting them back, and the same painter may go on to draw other items.
void ResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  if (index.parent().isValid()) {
    paintRow(*painter, option, index);
  } else {
    paintHeader(*painter, option, index);
  }
  painter->restore();
}

void ResultsDelegate::paintHeader(QPainter& painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const TovrelColorScheme& colors = currentTheme().colors();
  const HeaderGeometry geo = HeaderGeometry::within(option.rect);
  const QRect& header = geo.header;
  const qreal ratio = ratioOf(option);
  painter.drawPixmap(QRect(header.left(), header.center().y() - 8, 18, 18),
                     icon(QStringLiteral("content_copy"), colors.onSurfaceVariant, 18, ratio));
  const QString line = index.data(Qt::DisplayRole).toString();
  const QString wasted = index.data(ResultsModel::WastedRole).toString();
  // 28 is the 18 pixel icon plus a gap of 10. Text ends 8 pixels before the recycle button.
  int x = header.left() + 28;
  const int textRight = geo.recycle.left() - 8;
  const QFont lineFont = sized(option.font, 13, QFont::DemiBold);
  const QFont wastedFont = sized(option.font, 12, QFont::Medium);
  painter.setFont(lineFont);
  painter.setPen(colors.onSurface);
  const QFontMetrics lm(lineFont);
  // A narrow card cuts the description before the wasted size.
  const int wastedRoom = QFontMetrics(wastedFont).horizontalAdvance(wasted) + 12;
  // With 300 pixels between x and textRight and a wasted size 80 wide, wastedRoom is 92 and the
  // description is cut to at most 208. Adding 208 and the gap of 12 to x then leaves exactly 80
  // for the size. A short description is not padded, so the size follows it directly.
  const QString lineShown = lm.elidedText(line, Qt::ElideRight, std::max(0, textRight - x - wastedRoom));
  const QRect textBox(x, header.top() + 2, std::max(0, textRight - x), header.height());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, lineShown);
  x += lm.horizontalAdvance(lineShown) + 12;
  // When even the gap does not fit, the wasted size is left out rather than drawn under the
  // buttons.
  if (x < textRight) {
    painter.setFont(wastedFont);
    painter.setPen(colors.tertiary);
    painter.drawText(QRect(x, header.top() + 2, textRight - x, header.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(wastedFont).elidedText(wasted, Qt::ElideRight, textRight - x));
  }
  const bool any = index.data(ResultsModel::TickedRole).toBool();
  const ResultsHit hover = context_.hover();
  // A negative file index marks a hit on the header itself and not on one of the group's members.
  const bool hoverHere = hover.group == index.row() && hover.file < 0;
  paintIconButton(painter, geo.recycle, QStringLiteral("delete"), colors.onSurfaceVariant, any,
                  hoverHere && hover.kind == ResultsHit::groupRecycle, ratio);
  paintIconButton(painter, geo.remove, QStringLiteral("delete_forever"), colors.error, any,
                  hoverHere && hover.kind == ResultsHit::groupDelete, ratio);
}

void ResultsDelegate::paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const TovrelColorScheme& colors = currentTheme().colors();
  const auto kind = static_cast<RowKind>(index.data(ResultsModel::KindRole).toInt());
  const RowGeometry geo = RowGeometry::within(option.rect, kind);
  const qreal ratio = ratioOf(option);
  // Ticked means the model's check state; the view's own selection state plays no part in how a
  // row is painted.
  const bool selected = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  const bool locked = index.data(ResultsModel::LockedRole).toBool();
  const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
  const ResultsHit hover = context_.hover();

  // A ticked row is tinted all the time and more strongly under the mouse, 0.12 against 0.08. An
  // unticked row gets a fainter, neutral tint while hovered.
  if (hovered || selected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? alpha(colors.primary, hovered ? 0.12 : 0.08) : alpha(colors.onSurface, 0.04));
    painter.drawRoundedRect(geo.row, 8, 8);
  }
  if (option.state.testFlag(QStyle::State_HasFocus)) {
    painter.setPen(QPen(colors.primary, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide and centred on its path, so moving the path in by 1 keeps the whole
    // ring inside the row.
    painter.drawRoundedRect(QRectF(geo.row).adjusted(1, 1, -1, -1), 8, 8);
  }

  // Check box: the style's own indicator, as every other check box draws.
  QStyleOption box;
  box.rect = geo.checkBox;
  // A member of a reference folder can never be ticked: its box says so.
  box.state = (locked ? QStyle::State_None : QStyle::State_Enabled) | (selected ? QStyle::State_On : QStyle::State_Off);
  // Without a widget the application's style stands in, so the box can still be drawn.
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, option.widget);

  const QString key = index.data(ResultsModel::KeyRole).toString();
  const QString path = index.data(ResultsModel::PathRole).toString();
  // A kind whose layout has no thumbnail never asks for a tile. tileFor may return null, so the
  // pointer is tested before isLoading(). Loading is reported during painting, which means that
  // only tiles actually painted keep the spinner turning.
  if (!geo.thumbnail.isEmpty()) {
    ImageThumbnail* t = context_.tileFor(key, path);
    if (t && t->isLoading()) context_.noteSpinning();
    paintThumbnailTile(painter, geo.thumbnail, t, context_.spinAngle());
  }

  // Text block: name (+ badge), folder, then the image or tag line.
  const QFont nameFont = sized(option.font, 14, QFont::Medium);
  const QFont smallFont = sized(option.font, 12, QFont::Normal);
  const QFontMetrics nm(nameFont);
  const QFontMetrics sm(smallFont);
  const QRect text = geo.text;
  const bool threeLines = kind != RowKind::plain;
  // The three-line layout stacks 18, 16 and 16 pixels, 50 in all. The plain one starts 1 pixel
  // lower and stacks 20 and 16, ending at 37.
  const int lineH = threeLines ? 18 : 20;
  int y = text.top() + (threeLines ? 0 : 1);

  const QString badge = index.data(ResultsModel::BadgeRole).toString();
  const QFont badgeFont = sized(option.font, 11, QFont::DemiBold);
  const int badgeWidth = badge.isEmpty() ? 0 : QFontMetrics(badgeFont).horizontalAdvance(badge) + 12;
  const int lockWidth = locked ? kLockSize + 6 : 0;
  const QString name = index.data(Qt::DisplayRole).toString();
  // Badge and lock are reserved before the name is cut, so a long name cannot push them out. In a
  // block 300 wide with a badge of 60 and a lock, the name gets 300 - 68 - 20 = 212. The pill then
  // starts at 220 and the lock covers the last 14 pixels, from 286.
  const int nameSpace = std::max(0, text.width() - (badgeWidth ? badgeWidth + 8 : 0) - lockWidth);
  const QString nameShown = nm.elidedText(name, Qt::ElideMiddle, nameSpace);  // keeps the extension
  painter.setFont(nameFont);
  painter.setPen(colors.onSurface);
  painter.drawText(QRect(text.left(), y, nameSpace, lineH), Qt::AlignLeft | Qt::AlignVCenter, nameShown);
  if (badgeWidth) {
    // Placed after the name as shown, not at the end of its space, so the pill sits close to a
    // short name.
    const QRect pill(text.left() + nm.horizontalAdvance(nameShown) + 8, y + (lineH - 16) / 2, badgeWidth, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryContainer);
    painter.drawRoundedRect(pill, 8, 8);
    painter.setFont(badgeFont);
    painter.setPen(colors.onPrimaryContainer);
    painter.drawText(pill, Qt::AlignCenter, badge);
  }
  if (locked) {
    // The lock of a reference folder, after the name and its badge.
    const int x = text.left() + nm.horizontalAdvance(nameShown) + (badgeWidth ? 8 + badgeWidth : 0) + 6;
    painter.drawPixmap(QRect(x, y + (lineH - kLockSize) / 2, kLockSize, kLockSize),
                       icon(QStringLiteral("lock"), colors.primary, kLockSize, ratio));
  }
  y += lineH;
  painter.setFont(smallFont);
  const QString folder = index.data(ResultsModel::FolderRole).toString();
  // A valid value means a removal left this file in place. The reason goes before the folder and
  // the line is cut on the right, so the reason survives longest. Without one, the folder is cut
  // in the middle to keep both ends of the path.
  const QVariant kept = index.data(ResultsModel::KeptReasonRole);
  if (kept.isValid()) {
    painter.setPen(colors.error);
    painter.drawText(QRect(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(kept.toString() + QStringLiteral(" · ") + folder, Qt::ElideRight, text.width()));
  } else {
    painter.setPen(colors.outline);
    painter.drawText(QRect(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(folder, Qt::ElideMiddle, text.width()));
  }
  y += 16;
  if (kind == RowKind::image || kind == RowKind::video) {
    // Font and pen carry over from the folder line above.
    painter.drawText(QRect(text.left(), y, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(index.data(ResultsModel::DetailRole).toString(), Qt::ElideRight, text.width()));
  } else if (kind == RowKind::audio) {
    // Each tag is drawn as its own piece because those that differ change font and colour in
    // mid-line. px is the running left edge.
    const auto pieces = index.data(ResultsModel::TagPiecesRole).value<QList<TagPiece>>();
    const QFont differsFont = sized(option.font, 12, QFont::DemiBold);
    const QString separator = QStringLiteral(" · ");
    int px = text.left();
    // QRect::right() is the last pixel inside, so 1 is added to get an exclusive limit; right - px
    // is then the true remaining width.
    const int right = text.right() + 1;
    for (int i = 0; i < pieces.size() && px < right; ++i) {
      if (i > 0) {
        painter.setFont(smallFont);
        painter.setPen(colors.outline);
        painter.drawText(QRect(px, y, right - px, 16), Qt::AlignLeft | Qt::AlignVCenter, separator);
        px += sm.horizontalAdvance(separator);
        // The separator may have used up the line, and the next piece would get a width of zero or
        // less.
        if (px >= right) break;
      }
      const QFont& pieceFont = pieces[i].differs ? differsFont : smallFont;
      const QFontMetrics pm(pieceFont);
      painter.setFont(pieceFont);
      painter.setPen(pieces[i].differs ? colors.tertiary : colors.outline);
      const QString shown = pm.elidedText(pieces[i].text, Qt::ElideRight, right - px);
      painter.drawText(QRect(px, y, right - px, 16), Qt::AlignLeft | Qt::AlignVCenter, shown);
      // Advances by the text as cut, measured in the piece's own font, since the heavier one is
      // wider.
      px += pm.horizontalAdvance(shown);
    }
  }

  // The badge and the tag pieces may have left another font and colour behind.
  painter.setFont(smallFont);
  painter.setPen(colors.onSurfaceVariant);
  painter.drawText(geo.date, Qt::AlignRight | Qt::AlignVCenter, index.data(ResultsModel::DateRole).toString());

  // The row's own mouse-over state already tells that the hit is on this row, so only the kind of
  // button is compared, unlike in the header.
  const auto hoverOn = [&](ResultsHit::Kind k) { return hovered && hover.kind == k; };
  if (kind == RowKind::audio) {
    const bool playing = index.data(ResultsModel::PlayingRole).toBool();
    paintIconButton(painter, geo.play, playing ? QStringLiteral("stop") : QStringLiteral("play_arrow"),
                    playing ? colors.primary : colors.onSurfaceVariant, true, hoverOn(ResultsHit::play), ratio);
  }
  if (isViewable(kind)) {
    const QString icon = kind == RowKind::video ? QStringLiteral("compare") : QStringLiteral("visibility");
    paintIconButton(painter, geo.view, icon, colors.onSurfaceVariant, true, hoverOn(ResultsHit::view), ratio);
  }
  paintIconButton(painter, geo.reveal, QStringLiteral("folder_open"), colors.onSurfaceVariant, true,
                  hoverOn(ResultsHit::reveal), ratio);
}

// Centres spinner and text as one unit: 16 for the spinner, a gap of 10, then the text, which is
// why the text starts at left + 26. The 2 extra pixels in the text box guard against clipping from
// rounding.
void ResultsDelegate::paintFooter(QPainter* painter, const QRect& footer, const QFont& font,
                                  const QString& text) const {
  const TovrelColorScheme& colors = currentTheme().colors();
  const QFont small = sized(font, 12, QFont::Normal);
  const int textWidth = QFontMetrics(small).horizontalAdvance(text);
  const int total = 16 + 10 + textWidth;
  const int left = footer.center().x() - total / 2;
  QPen pen(colors.primary, 2);
  pen.setCapStyle(Qt::RoundCap);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The minus sign makes a
  // growing angle turn clockwise: 90 becomes a start of -1440. The span of 270 degrees leaves a
  // quarter open, so the turning can be seen.
  painter->drawArc(QRectF(left, footer.center().y() - 7, 14, 14), -context_.spinAngle() * 16, 270 * 16);
  painter->setFont(small);
  painter->setPen(colors.outline);
  painter->drawText(QRect(left + 26, footer.top(), textWidth + 2, footer.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    text);
}
