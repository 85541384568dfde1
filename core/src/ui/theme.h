#pragma once
// Light and dark themes of the window. One routine builds either from the
// brightness: the colour scheme (tonal palette derived from the brand seed
// colour), a QPalette for the Fusion style and one style sheet that gives
// cards, inputs, buttons and menus their shapes. Widgets that paint by hand
// read currentTheme(); everything else follows the palette and style sheet.
// Interface thread only.
#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

enum class TovrelBrightness { light, dark };

// Every colour role of the scheme.
struct TovrelColorScheme {
  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
  QColor error, onError, errorContainer, onErrorContainer;
  QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
  QColor surfaceDim, surfaceBright;
  QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
      surfaceContainerHighest;
  QColor outline, outlineVariant;
  QColor inverseSurface, inverseOnSurface, inversePrimary;
  QColor shadow, scrim, surfaceTint;
};

// Text styles of the type scale and text tones; a widget takes them with
// setTextStyle().
enum class TovrelTextStyle { titleLarge, titleMedium, bodyMedium, bodySmall, labelMedium, labelSmall };
enum class TovrelTextTone { normal, muted, primary, error };

class TovrelTheme {
 public:
  static TovrelTheme light();
  static TovrelTheme dark();
  static TovrelTheme forBrightness(TovrelBrightness brightness);

  TovrelBrightness brightness() const { return brightness_; }
  const TovrelColorScheme& colors() const { return colors_; }
  QPalette palette() const;
  QString styleSheet() const;

 private:
  TovrelTheme(TovrelBrightness brightness, const TovrelColorScheme& colors)
      : brightness_(brightness), colors_(colors) {}

  TovrelBrightness brightness_;
  TovrelColorScheme colors_;
};

// The theme last applied (light until the first apply).
const TovrelTheme& currentTheme();
// Makes `theme` the application's look: TovrelStyle (set once), palette and
// style sheet. Widgets receive the usual palette-change events.
void applyTheme(QApplication& app, const TovrelTheme& theme);

// Tags a widget with a text style and tone ("muted" is the outline colour);
// the style sheet gives its size, weight and colour.
void setTextStyle(QWidget* widget, TovrelTextStyle style, TovrelTextTone tone = TovrelTextTone::normal);
// Tags a button with a shape of the style sheet: "filled", "tonal",
// "outlined" or "text" (plain buttons are tonal-looking by default).
void setButtonKind(QWidget* button, const char* kind);
