/*
 * Draws check boxes, radio buttons, combo boxes that are not editable and slider handles in the
 * theme's colours, and leaves the rest to the Fusion style through QProxyStyle. The combo box
 * depends on three methods that must agree: sizeFromContents reserves the width, subControlRect
 * divides it into text and arrow, and drawComplexControl paints the arrow in the rectangle
 * subControlRect gives. They share the width constants, so a change to one of these moves all
 * three. Colours are read from the current theme at each drawing and not kept.
 */
#include "core/src/ui/style.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "core/src/ui/icons.h"
#include "core/src/ui/theme.h"

namespace {

// Sets the alpha outright; an alpha the colour already had is lost.
QColor faded(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

// The indicator's square, centred in the option's rectangle.
QRectF indicatorBox(const QRect& rect) {
  const qreal side = qMin<qreal>(16, qMin(rect.width(), rect.height()));
  QRectF box(0, 0, side, side);
  box.moveCenter(QRectF(rect).center());
  return box;
}

void drawCheckBox(const QStyleOption& option, QPainter& painter) {
  const TovrelColorScheme& c = currentTheme().colors();
  const bool enabled = option.state & QStyle::State_Enabled;
  // A partly checked box is filled like a checked one; the glyph below tells them apart.
  const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
  const QColor accent = enabled ? c.primary : faded(c.onSurface, 0.38);
  const QRectF box = indicatorBox(option.rect).adjusted(1, 1, -1, -1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (on) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(box, 3, 3);
    const QString glyph = option.state & QStyle::State_NoChange ? QStringLiteral("remove") : QStringLiteral("check");
    const int side = qRound(box.width());
    // Rendered at the device's own pixel ratio, so the glyph stays sharp on scaled screens.
    painter.drawPixmap(box.topLeft(), materialPixmap(glyph, enabled ? c.onPrimary : c.surface, side,
                                                     painter.device()->devicePixelRatioF()));
  } else {
    painter.setPen(QPen(enabled ? c.onSurfaceVariant : faded(c.onSurface, 0.38), 2));
    painter.setBrush(Qt::NoBrush);
    // The 2 pixel pen reaches 1 pixel past its path, so with a 16 pixel indicator a 12 pixel path
    // gives an outer edge of 14, the same as the filled box.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
  }
  painter.restore();
}

void drawRadioButton(const QStyleOption& option, QPainter& painter) {
  const TovrelColorScheme& c = currentTheme().colors();
  const bool enabled = option.state & QStyle::State_Enabled;
  const bool on = option.state & QStyle::State_On;
  const QColor ring = !enabled ? faded(c.onSurface, 0.38) : on ? c.primary : c.onSurfaceVariant;
  // From 16 pixels this leaves a 12 pixel circle; the pen brings its outer edge to 14.
  const QRectF box = indicatorBox(option.rect).adjusted(2, 2, -2, -2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ring, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(box);
  if (on) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    // 12 less 3.5 on each side leaves a dot 5 pixels wide inside the ring.
    painter.drawEllipse(box.adjusted(3.5, 3.5, -3.5, -3.5));
  }
  painter.restore();
}

constexpr int kFieldRadius = 10;
constexpr int kFieldPadding = 10;
constexpr int kArrowWidth = 28;

void drawDropDownArrow(const QRect& area, bool enabled, QPainter& painter) {
  const TovrelColorScheme& c = currentTheme().colors();
  // In the 28 pixel wide arrow column, a field 32 high gets the full 20 pixel glyph.
  const int side = qMin(20, qMin(area.width(), area.height()));
  QRect box(0, 0, side, side);
  box.moveCenter(area.center());
  painter.drawPixmap(box.topLeft(), materialPixmap(QStringLiteral("expand_more"),
                                                   enabled ? c.onSurfaceVariant : faded(c.onSurface, 0.38), side,
                                                   painter.device()->devicePixelRatioF()));
}

// An outlined field with rounded corners, like the line edits of the sheet.
void drawComboFrame(const QStyleOptionComplex& option, QPainter& painter) {
  const TovrelColorScheme& c = currentTheme().colors();
  const bool enabled = option.state & QStyle::State_Enabled;
  const bool focused = enabled && (option.state & QStyle::State_HasFocus);
  const bool hovered = enabled && (option.state & QStyle::State_MouseOver);
  const qreal width = focused ? 2.0 : 1.0;
  // Disabled wins over focus, and focus over hover.
  const QColor border = !enabled ? faded(c.onSurface, 0.12) : focused ? c.primary : hovered ? c.onSurface : c.outline;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(border, width));
  painter.setBrush(Qt::NoBrush);
  // Half the pen width keeps the stroke inside the rectangle: a 2 pixel focus border is moved in
  // by 1, so its outer edge lies on the rectangle's own.
  const qreal inset = width / 2;
  painter.drawRoundedRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset), kFieldRadius, kFieldRadius);
  painter.restore();
}

void drawSliderHandle(const QRect& handle, bool enabled, QPainter& painter) {
  const TovrelColorScheme& c = currentTheme().colors();
  const qreal side = qMin(16, qMin(handle.width(), handle.height()));
  QRectF dot(0, 0, side, side);
  dot.moveCenter(QRectF(handle).center());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(enabled ? c.primary : faded(c.onSurface, 0.38));
  painter.drawEllipse(dot);
  painter.restore();
}

}  // namespace

// QProxyStyle takes ownership of the style passed to it.
TovrelStyle::TovrelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TovrelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
      drawCheckBox(*option, *painter);
      return;
    case PE_IndicatorRadioButton:
      drawRadioButton(*option, *painter);
      return;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TovrelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
  const bool enabled = option->state & State_Enabled;
  if (control == CC_ComboBox) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    // The same test stands in subControlRect, so an editable combo box gets both its frame and its
    // inner geometry from the base style.
    if (combo && !combo->editable) {
      drawComboFrame(*option, *painter);
      drawDropDownArrow(subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget), enabled, *painter);
      return;
    }
  }
  if (control == CC_Slider) {
    if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      QStyleOptionSlider groove(*slider);
      // The base style gets a copy without the handle bit, so it draws the groove but no handle of
      // its own; the caller's option stays unchanged.
      groove.subControls &= ~SC_SliderHandle;
      QProxyStyle::drawComplexControl(control, &groove, painter, widget);
      if (slider->subControls & SC_SliderHandle) {
        // subControlRect passes sliders on to the base style, so the dot sits where the base style
        // places its handle.
        drawSliderHandle(subControlRect(CC_Slider, option, SC_SliderHandle, widget), enabled, *painter);
      }
      return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect TovrelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const {
  if (control == CC_ComboBox) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (combo && !combo->editable) {
      const QRect r = option->rect;
      switch (sub) {
        case SC_ComboBoxArrow:
          // visualRect mirrors the rectangle for right-to-left layouts. Left to right, a field
          // from x = 0 with width 200 has right() = 199, so the arrow starts at 171.
          return visualRect(option->direction, r, QRect(r.right() - kArrowWidth, r.top(), kArrowWidth, r.height()));
        case SC_ComboBoxEditField:
          // In the same field the text starts at 10 and has 200 - 10 - 28 = 162 pixels.
          return visualRect(option->direction, r,
                            QRect(r.left() + kFieldPadding, r.top() + 2, r.width() - kFieldPadding - kArrowWidth,
                                  r.height() - 4));
        case SC_ComboBoxFrame:
          return r;
        default:
          break;
      }
    }
  }
  return QProxyStyle::subControlRect(control, option, sub, widget);
}

QSize TovrelStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const {
  if (type == CT_ComboBox) {
    // Text plus the side padding and the arrow, as tall as a line edit.
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Text 100 wide asks for 142: subControlRect takes 38 of them for padding and arrow and leaves
    // 104, which is 4 more than the text.
    return QSize(size.width() + kFieldPadding + kArrowWidth + 4, qMax(base.height(), 32));
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}
