/*
 * Turns a brightness into a full look. The matching colour table is copied into a
 * TovrelColorScheme through kRoles, and palette() and styleSheet() each derive their output from
 * that scheme. kRoles joins table position, template name and scheme field, so the tables and the
 * template both depend on it. applyTheme() stores the theme in one process-wide slot before it
 * hands palette and sheet to the application, and the tagging functions at the end set properties
 * that the sheet's selectors match.
 */
#include "core/src/ui/theme.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include "core/src/ui/style.h"

namespace {

// The computed tonal scheme of the brand seed colour, in the field order of
// TovrelColorScheme.
constexpr QRgb kLightScheme[] = {
    0x525A92, 0xFFFFFF, 0xDEE0FF, 0x3A4379, 0x5B5D72, 0xFFFFFF, 0xE0E1F9, 0x434559, 0x77536D,
    0xFFFFFF, 0xFFD7F1, 0x5D3C54, 0xBA1A1A, 0xFFFFFF, 0xFFDAD6, 0x93000A, 0xFBF8FF, 0x1B1B21,
    0xE3E1EC, 0x46464F, 0xDBD9E0, 0xFBF8FF, 0xFFFFFF, 0xF5F2FA, 0xEFEDF4, 0xE9E7EF, 0xE4E1E9,
    0x767680, 0xC7C5D0, 0x303036, 0xF2EFF7, 0xBBC3FF, 0x000000, 0x000000, 0x525A92};
constexpr QRgb kDarkScheme[] = {
    0xBBC3FF, 0x232C61, 0x3A4379, 0xDEE0FF, 0xC4C5DD, 0x2D2F42, 0x434559, 0xE0E1F9, 0xE6BAD7,
    0x44263D, 0x5D3C54, 0xFFD7F1, 0xFFB4AB, 0x690005, 0x93000A, 0xFFDAD6, 0x131318, 0xE4E1E9,
    0x46464F, 0xC7C5D0, 0x131318, 0x39393F, 0x0D0E13, 0x1B1B21, 0x1F1F25, 0x29292F, 0x34343A,
    0x90909A, 0x46464F, 0xE4E1E9, 0x303036, 0x525A92, 0x000000, 0x000000, 0xBBC3FF};

// Every role with the name the style sheet template uses, in the order of
// the colour tables above.
struct Role {
  // Matched with case against the template's tokens. It may hold letters only, because the token
  // pattern accepts nothing else.
  const char* name;
  // Pointer to the scheme field: schemeFrom() writes through it and expandTemplate() reads through
  // it.
  QColor TovrelColorScheme::*slot;
};
// A new role needs a row here, a field in TovrelColorScheme and a value at the same position in
// both colour tables.
const Role kRoles[] = {
    {"primary", &TovrelColorScheme::primary},
    {"onPrimary", &TovrelColorScheme::onPrimary},
    {"primaryContainer", &TovrelColorScheme::primaryContainer},
    {"onPrimaryContainer", &TovrelColorScheme::onPrimaryContainer},
    {"secondary", &TovrelColorScheme::secondary},
    {"onSecondary", &TovrelColorScheme::onSecondary},
    {"secondaryContainer", &TovrelColorScheme::secondaryContainer},
    {"onSecondaryContainer", &TovrelColorScheme::onSecondaryContainer},
    {"tertiary", &TovrelColorScheme::tertiary},
    {"onTertiary", &TovrelColorScheme::onTertiary},
    {"tertiaryContainer", &TovrelColorScheme::tertiaryContainer},
    {"onTertiaryContainer", &TovrelColorScheme::onTertiaryContainer},
    {"error", &TovrelColorScheme::error},
    {"onError", &TovrelColorScheme::onError},
    {"errorContainer", &TovrelColorScheme::errorContainer},
    {"onErrorContainer", &TovrelColorScheme::onErrorContainer},
    {"surface", &TovrelColorScheme::surface},
    {"onSurface", &TovrelColorScheme::onSurface},
    {"surfaceVariant", &TovrelColorScheme::surfaceVariant},
    {"onSurfaceVariant", &TovrelColorScheme::onSurfaceVariant},
    {"surfaceDim", &TovrelColorScheme::surfaceDim},
    {"surfaceBright", &TovrelColorScheme::surfaceBright},
    {"surfaceContainerLowest", &TovrelColorScheme::surfaceContainerLowest},
    {"surfaceContainerLow", &TovrelColorScheme::surfaceContainerLow},
    {"surfaceContainer", &TovrelColorScheme::surfaceContainer},
    {"surfaceContainerHigh", &TovrelColorScheme::surfaceContainerHigh},
    {"surfaceContainerHighest", &TovrelColorScheme::surfaceContainerHighest},
    {"outline", &TovrelColorScheme::outline},
    {"outlineVariant", &TovrelColorScheme::outlineVariant},
    {"inverseSurface", &TovrelColorScheme::inverseSurface},
    {"inverseOnSurface", &TovrelColorScheme::inverseOnSurface},
    {"inversePrimary", &TovrelColorScheme::inversePrimary},
    {"shadow", &TovrelColorScheme::shadow},
    {"scrim", &TovrelColorScheme::scrim},
    {"surfaceTint", &TovrelColorScheme::surfaceTint},
};

constexpr int kRoleCount = sizeof(kRoles) / sizeof(kRoles[0]);
// These checks catch a missing or extra value at compile time, but not two swapped ones: the count
// stays right while the colours land in the wrong roles.
static_assert(sizeof(kLightScheme) / sizeof(QRgb) == kRoleCount);
static_assert(sizeof(kDarkScheme) / sizeof(QRgb) == kRoleCount);

// Takes the array by reference with its exact length, so an array of another size does not compile
// and the loop cannot run past the end.
TovrelColorScheme schemeFrom(const QRgb (&values)[kRoleCount]) {
  TovrelColorScheme scheme;
  // fromRgb() ignores the alpha byte and makes the colour opaque, which is why the tables can hold
  // plain six-digit values.
  for (int i = 0; i < kRoleCount; ++i) scheme.*kRoles[i].slot = QColor::fromRgb(values[i]);
  return scheme;
}

// Works on a copy, so the scheme's own colour stays opaque. The alpha replaces the old one and is
// not multiplied with it.
QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(alpha);
  return color;
}

// Shapes of the shared look. "@role" is a colour of the scheme, "@role/NN"
// the same colour at NN % opacity.
constexpr const char* kStyleTemplate = R"QSS(
QMainWindow, QDialog, QWidget#tovrelWindow { background: @surfaceContainerLowest; }
QWidget#tovrelAppBar { background: @surface; border-bottom: 1px solid @outlineVariant/50; }
QWidget#tovrelFooter { background: @surfaceContainerLowest; border-top: 1px solid @outlineVariant/50; }
QWidget#tovrelFooter:hover { background: @surfaceContainerLow; }

QFrame[tovrelRole="card"] {
  background: @surfaceContainerLow;
  border: 1px solid @outlineVariant/50;
  border-radius: 12px;
}
QFrame[tovrelRole="divider"] { background: @outlineVariant/50; border: none; }

QLabel { background: transparent; }
*[tovrelText="titleLarge"] { font-size: 22px; }
*[tovrelText="titleMedium"] { font-size: 16px; font-weight: 500; }
*[tovrelText="bodyMedium"] { font-size: 14px; }
*[tovrelText="bodySmall"] { font-size: 12px; }
*[tovrelText="labelMedium"] { font-size: 12px; font-weight: 500; }
*[tovrelText="labelSmall"] { font-size: 11px; font-weight: 500; }
*[tovrelTone="muted"] { color: @outline; }
*[tovrelRole="sectionTitle"] { font-size: 12px; font-weight: 700; color: @primary; }
*[tovrelTone="primary"] { color: @primary; }
*[tovrelTone="error"] { color: @error; }

QPushButton {
  border-radius: 10px;
  padding: 7px 18px;
  border: 1px solid transparent;
  background: @secondaryContainer;
  color: @onSecondaryContainer;
  font-weight: 500;
}
QPushButton:hover { background: @secondaryContainer/85; }
QPushButton:pressed { background: @secondaryContainer/70; }
QPushButton:focus { border: 1px solid @primary/60; }
QPushButton:disabled { background: @onSurface/12; color: @onSurface/38; }
QPushButton[tovrelButton="filled"] { background: @primary; color: @onPrimary; }
QPushButton[tovrelButton="filled"]:hover { background: @primary/90; }
QPushButton[tovrelButton="filled"]:pressed { background: @primary/80; }
QPushButton[tovrelButton="filled"]:disabled { background: @onSurface/12; color: @onSurface/38; }
QPushButton[tovrelButton="outlined"] { background: transparent; color: @primary; border: 1px solid @outline; }
QPushButton[tovrelButton="outlined"]:hover { background: @primary/8; }
QPushButton[tovrelButton="outlined"]:disabled { color: @onSurface/38; border-color: @onSurface/12; }
QPushButton[tovrelButton="text"] { background: transparent; color: @primary; padding: 7px 12px; }
QPushButton[tovrelButton="text"]:hover { background: @primary/8; }
QPushButton[tovrelButton="text"]:disabled { color: @onSurface/38; }
/* A button with a menu draws its arrow inside its right padding, clear of the border. */
QPushButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; right: 6px; }

QToolButton { border: none; border-radius: 8px; padding: 6px; background: transparent; }
QToolButton:hover { background: @onSurface/8; }
QToolButton:pressed, QToolButton:checked { background: @onSurface/12; }
QToolButton::menu-indicator { image: none; width: 0px; }

QLineEdit, QSpinBox, QDoubleSpinBox {
  border: 1px solid @outline;
  border-radius: 10px;
  padding: 5px 10px;
  background: transparent;
  color: @onSurface;
  min-height: 20px;
}
QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus { border: 2px solid @primary; padding: 4px 9px; }
QLineEdit:disabled, QSpinBox:disabled { border-color: @onSurface/12; color: @onSurface/38; }
QComboBox QAbstractItemView {
  background: @surfaceContainer;
  border: 1px solid @outlineVariant;
  selection-background-color: @secondaryContainer;
  selection-color: @onSecondaryContainer;
  outline: none;
}

QMenu {
  background: @surfaceContainer;
  border: 1px solid @outlineVariant;
  padding: 4px 0px;
}
QMenu::item { padding: 7px 28px 7px 32px; color: @onSurface; background: transparent; }
QMenu::item:selected { background: @onSurface/8; }
QMenu::item:disabled { color: @onSurface/38; }
QMenu::indicator { width: 16px; height: 16px; left: 10px; }
QMenu::separator { height: 1px; background: @outlineVariant; margin: 4px 0px; }

QToolTip {
  background: @inverseSurface;
  color: @inverseOnSurface;
  border: none;
  padding: 4px 8px;
}

QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QMessageBox QLabel#qt_msgbox_label { margin-right: 16px; }
)QSS";

// Alpha is written from 0 to 255 like the other channels. The light outlineVariant, C7C5D0, at 50
// % becomes rgba(199, 197, 208, 128).
QString cssColor(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

// Makes one pass over the template: the text between two tokens is copied unchanged and each known
// token is replaced by its colour. Inserted text is not scanned again.
QString expandTemplate(const TovrelColorScheme& scheme) {
  QHash<QString, QColor> roles;
  for (const Role& role : kRoles) roles.insert(QString::fromLatin1(role.name), scheme.*role.slot);

  // Group 1 takes as many letters as it can, so "@surfaceContainerLow" is never read as "@surface"
  // plus a rest. Group 2 is the optional opacity in percent. The pattern is static so that it is
  // built only once.
  static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)(?:/(\\d+))?"));
  const QString source = QString::fromLatin1(kStyleTemplate);
  QString out;
  qsizetype last = 0;
  for (auto it = token.globalMatch(source); it.hasNext();) {
    const auto match = it.next();
    out += QStringView(source).mid(last, match.capturedStart() - last);
    // Moved forward before the role is looked up, so the branch for unknown roles, which leaves
    // early, does not copy the token twice.
    last = match.capturedEnd();
    // An unknown role stays as written, so a typo shows up as an invalid
    // sheet instead of a silently black colour.
    const auto role = roles.constFind(match.captured(1));
    if (role == roles.constEnd()) {
      out += match.captured(0);
      continue;
    }
    QColor color = *role;
    // Dividing by 100.0 keeps the fraction: "/38" gives 0.38, where an integer division would give
    // 0. Without "/NN" the colour stays opaque.
    if (match.hasCaptured(2)) color = withAlpha(color, match.captured(2).toInt() / 100.0);
    out += cssColor(color);
  }
  // Adds the text after the last token; with no token at all, last is still 0 and the whole
  // template is copied.
  out += QStringView(source).mid(last);
  return out;
}

// The single stored theme, built as light on the first call. currentTheme() reads it and
// applyTheme() overwrites it.
TovrelTheme& currentThemeSlot() {
  static TovrelTheme theme = TovrelTheme::light();
  return theme;
}

// Qt evaluates property selectors when a widget is polished, and changing a property does not
// trigger that. Unpolishing first drops the rules already applied, so that the new property values
// take effect.
void repolish(QWidget* widget) {
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace

TovrelTheme TovrelTheme::light() { return forBrightness(TovrelBrightness::light); }
TovrelTheme TovrelTheme::dark() { return forBrightness(TovrelBrightness::dark); }

TovrelTheme TovrelTheme::forBrightness(TovrelBrightness brightness) {
  return TovrelTheme(brightness,
                     schemeFrom(brightness == TovrelBrightness::light ? kLightScheme : kDarkScheme));
}

// Maps the scheme's roles to the palette's. Window gets the same colour as the style sheet's
// window background, so parts drawn from the palette match those drawn from the sheet.
QPalette TovrelTheme::palette() const {
  const TovrelColorScheme& c = colors_;
  QPalette p;
  p.setColor(QPalette::Window, c.surfaceContainerLowest);
  p.setColor(QPalette::WindowText, c.onSurface);
  p.setColor(QPalette::Base, c.surface);
  p.setColor(QPalette::AlternateBase, c.surfaceContainerLow);
  p.setColor(QPalette::Text, c.onSurface);
  p.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
  p.setColor(QPalette::Button, c.surfaceContainerHigh);
  p.setColor(QPalette::ButtonText, c.onSurface);
  p.setColor(QPalette::BrightText, c.error);
  p.setColor(QPalette::Highlight, c.primary);
  p.setColor(QPalette::HighlightedText, c.onPrimary);
  p.setColor(QPalette::Link, c.primary);
  p.setColor(QPalette::LinkVisited, c.tertiary);
  p.setColor(QPalette::ToolTipBase, c.inverseSurface);
  p.setColor(QPalette::ToolTipText, c.inverseOnSurface);
  // Fusion draws bevels, frames and slider grooves from these.
  p.setColor(QPalette::Light, c.surfaceContainerLowest);
  p.setColor(QPalette::Midlight, c.surfaceContainerHigh);
  p.setColor(QPalette::Mid, c.outlineVariant);
  p.setColor(QPalette::Dark, c.outline);
  p.setColor(QPalette::Shadow, c.shadow);

  // Must come after the calls above: setColor() without a group writes all groups, so it would
  // overwrite these disabled colours. The values 0.38 and 0.12 match the "/38" and "/12" of the
  // sheet's disabled rules.
  const QColor disabledText = withAlpha(c.onSurface, 0.38);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, disabledText);
  }
  p.setColor(QPalette::Disabled, QPalette::Highlight, withAlpha(c.onSurface, 0.24));
  p.setColor(QPalette::Disabled, QPalette::Button, withAlpha(c.onSurface, 0.12));
  return p;
}

QString TovrelTheme::styleSheet() const { return expandTemplate(colors_); }

// Returns a reference to the slot, so a caller that keeps it sees the new colours after the next
// applyTheme(). Copy the theme to hold on to the old ones.
const TovrelTheme& currentTheme() { return currentThemeSlot(); }

void applyTheme(QApplication& app, const TovrelTheme& theme) {
  // The mark lives on the application object, so later theme changes skip the style and replace
  // only palette and sheet. The application takes ownership of the style passed to setStyle().
  if (!app.property("tovrelStyle").toBool()) {
    app.setStyle(new TovrelStyle);
    app.setProperty("tovrelStyle", true);
  }
  // Comes before the palette and sheet are set, because those calls send change events. A widget
  // that reads currentTheme() in response would otherwise still get the previous colours.
  currentThemeSlot() = theme;
  app.setPalette(theme.palette());
  app.setStyleSheet(theme.styleSheet());
}

void setTextStyle(QWidget* widget, TovrelTextStyle style, TovrelTextTone tone) {
  // Indexed by the enum's value, so the order must follow TovrelTextStyle: bodySmall is 3 and
  // picks the fourth name. A new enum value needs an entry here and a matching rule in the style
  // sheet template.
  static const char* const styles[] = {"titleLarge", "titleMedium", "bodyMedium",
                                       "bodySmall",  "labelMedium", "labelSmall"};
  // Follows the order of TovrelTextTone in the same way. The sheet has no rule for "normal", so
  // such a widget keeps the colour it would have without a tone, and setting it again removes an
  // earlier tone.
  static const char* const tones[] = {"normal", "muted", "primary", "error"};
  widget->setProperty("tovrelText", QString::fromLatin1(styles[static_cast<int>(style)]));
  widget->setProperty("tovrelTone", QString::fromLatin1(tones[static_cast<int>(tone)]));
  // Done once, after both properties are set, so the sheet is evaluated with the new style and
  // tone together.
  repolish(widget);
}

// The text must equal a tovrelButton value in the sheet. One without a rule of its own, such as
// "tonal", leaves the plain QPushButton rules in force, which also makes it the way back from
// another kind.
void setButtonKind(QWidget* button, const char* kind) {
  button->setProperty("tovrelButton", QString::fromLatin1(kind));
  repolish(button);
}
