#pragma once
// The program's widget style: Fusion (which honours the palette) with check
// boxes, radio buttons, drop-down boxes and slider handles drawn in the
// theme's colours and shapes, since Fusion's own ones nearly vanish on a dark
// palette. (Drop-downs are drawn here rather than by the style sheet: a
// styled drop-down loses its arrow unless the sheet names an image file.)
// Interface thread only.
#include <QProxyStyle>

class TovrelStyle : public QProxyStyle {
  Q_OBJECT
 public:
  TovrelStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
};
