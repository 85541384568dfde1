/*
 * Checks the theme tables, the expanded style sheet, the palette's contrast, the icon font lookup
 * and the reading of portal values. The contrast checks rest on two local helpers that compute
 * luminance and the ratio between two colours. The portal tests call only the free functions, so
 * they need no session bus, while the test of applyTheme() changes application-wide state and
 * needs a running QApplication.
 */
#include "core/src/ui/theme.h"

#include <QApplication>
#include <QDBusVariant>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

#include "core/src/ui/icons.h"
#include "core/src/ui/system_color_scheme.h"

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. Black gives 0 and white gives 1.
double luminance(const QColor& color) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The lighter colour goes on top, so the argument order does not matter. Results run from 1 for
// equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TovrelThemeTest, BothThemesComeFromTheSchemeTables) {
  const TovrelTheme light = TovrelTheme::light();
  const TovrelTheme dark = TovrelTheme::dark();
  EXPECT_EQ(light.brightness(), TovrelBrightness::light);
  EXPECT_EQ(dark.brightness(), TovrelBrightness::dark);
  // First, middle and last roles of each table, to catch a shifted row.
  EXPECT_EQ(light.colors().primary, QColor(0x52, 0x5A, 0x92));
  // Entry 22 of the table, counting from zero. Its neighbours are FBF8FF and F5F2FA, so a shift by
  // one place in either direction fails here.
  EXPECT_EQ(light.colors().surfaceContainerLowest, QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(light.colors().surfaceTint, QColor(0x52, 0x5A, 0x92));
  EXPECT_EQ(dark.colors().primary, QColor(0xBB, 0xC3, 0xFF));
  EXPECT_EQ(dark.colors().surfaceContainerLowest, QColor(0x0D, 0x0E, 0x13));
  EXPECT_EQ(dark.colors().outlineVariant, QColor(0x46, 0x46, 0x4F));
}

TEST(TovrelThemeTest, StyleSheetNamesOnlyKnownRoles) {
  for (const TovrelTheme& theme : {TovrelTheme::light(), TovrelTheme::dark()}) {
    const QString sheet = theme.styleSheet();
    // The template expansion leaves a token with an unknown role as written, so a leftover "@"
    // reveals a misspelt role name.
    EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("border-radius: 12px")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("border-radius: 10px")));
  }
}

TEST(TovrelThemeTest, PaletteKeepsTextReadable) {
  for (const TovrelTheme& theme : {TovrelTheme::light(), TovrelTheme::dark()}) {
    const QPalette p = theme.palette();
    const char* name = theme.brightness() == TovrelBrightness::light ? "light" : "dark";
    EXPECT_EQ(p.color(QPalette::Window), theme.colors().surfaceContainerLowest) << name;
    // The floors follow WCAG: 7 for enhanced text contrast, 4.5 for normal text and 3 for large
    // text.
    EXPECT_GE(contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 7.0) << name;
    EXPECT_GE(contrast(p.color(QPalette::Text), p.color(QPalette::Base)), 7.0) << name;
    EXPECT_GE(contrast(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), 4.5) << name;
    EXPECT_GE(contrast(theme.colors().onPrimary, theme.colors().primary), 4.5) << name;
    // Muted texts use the outline colour on the window and card colours.
    EXPECT_GE(contrast(theme.colors().outline, p.color(QPalette::Window)), 3.0) << name;
    EXPECT_GE(contrast(theme.colors().outline, theme.colors().surfaceContainerLow), 3.0) << name;
    // Ties the two units together: a palette built by a theme must be recognised as that theme's
    // own brightness.
    EXPECT_EQ(brightnessOfPalette(p), theme.brightness()) << name;
  }
}

TEST(TovrelThemeTest, ApplyingSetsPaletteSheetAndCurrentTheme) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The cast gives null when the instance is not a QApplication; stopping here keeps the
  // dereference below valid.
  ASSERT_NE(app, nullptr);
  applyTheme(*app, TovrelTheme::dark());
  EXPECT_EQ(currentTheme().brightness(), TovrelBrightness::dark);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), TovrelTheme::dark().colors().surfaceContainerLowest);
  EXPECT_EQ(app->styleSheet(), TovrelTheme::dark().styleSheet());
  // The second call shows that a theme can be replaced, and leaves light as the current theme for
  // tests that run later in the same process.
  applyTheme(*app, TovrelTheme::light());
  EXPECT_EQ(currentTheme().brightness(), TovrelBrightness::light);
}

TEST(MaterialIconTest, NamesAndCodepointsResolve) {
  EXPECT_EQ(materialCodepoint(QStringLiteral("dark_mode")), char32_t(0xe51c));
  EXPECT_EQ(materialCodepoint(QStringLiteral("more_vert")), char32_t(0xe5d4));
  // A name made of hex digits resolves to that codepoint itself.
  EXPECT_EQ(materialCodepoint(QStringLiteral("e894")), char32_t(0xe894));
  EXPECT_EQ(materialCodepoint(QStringLiteral("no_such_icon")), std::nullopt);
  EXPECT_TRUE(materialIcon(QStringLiteral("no_such_icon"), Qt::red).isNull());
}

// The glyph comes from the embedded font: the pixmap holds pixels of the
// asked colour, and different icons differ.
TEST(MaterialIconTest, DrawsTheGlyphInTheGivenColour) {
  const QImage globe = materialPixmap(QStringLiteral("language"), QColor(200, 0, 0), 32).toImage();
  const QImage moon = materialPixmap(QStringLiteral("dark_mode"), QColor(200, 0, 0), 32).toImage();
  ASSERT_EQ(globe.size(), QSize(32, 32));
  int inked = 0;
  for (int y = 0; y < globe.height(); ++y) {
    for (int x = 0; x < globe.width(); ++x) {
      const QColor pixel = globe.pixelColor(x, y);
      // Skips the background and the partly covered edge pixels, and checks the colour only where
      // the glyph is nearly opaque.
      if (pixel.alpha() > 200) {
        ++inked;
        EXPECT_GT(pixel.red(), 150);
        EXPECT_LT(pixel.green(), 40);
      }
    }
  }
  // Without a minimum count an empty pixmap would pass, because the colour checks inside the loop
  // would never run.
  EXPECT_GT(inked, 60);
  EXPECT_NE(globe, moon);
  // The last argument scales the pixel size: 32 at a ratio of 2.0 gives 64 by 64 pixels.
  const QImage scaled = materialPixmap(QStringLiteral("language"), Qt::black, 32, 2.0).toImage();
  EXPECT_EQ(scaled.size(), QSize(64, 64));
}

// Covers bare numbers, one and two variant layers, numbers without a preference (0 and 7), text
// that is not a number, and an invalid variant.
TEST(SystemColorSchemeTest, PortalValuesMapToBrightness) {
  const struct {
    QVariant value;
    std::optional<TovrelBrightness> expected;
  } cases[] = {
      {QVariant::fromValue(1u), TovrelBrightness::dark},
      {QVariant::fromValue(2u), TovrelBrightness::light},
      {QVariant::fromValue(0u), std::nullopt},
      {QVariant::fromValue(7u), std::nullopt},
      {QVariant::fromValue(QDBusVariant(QVariant::fromValue(1u))), TovrelBrightness::dark},
      {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(2u))))),
       TovrelBrightness::light},
      {QVariant(QStringLiteral("dark")), std::nullopt},
      {QVariant(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(brightnessFromColorScheme(c.value), c.expected) << c.value.typeName();
}

TEST(SystemColorSchemeTest, ReadCallAsksThePortalForTheColourScheme) {
  const QDBusMessage call = colorSchemeReadCall();
  EXPECT_EQ(call.service(), "org.freedesktop.portal.Desktop");
  EXPECT_EQ(call.path(), "/org/freedesktop/portal/desktop");
  EXPECT_EQ(call.interface(), "org.freedesktop.portal.Settings");
  EXPECT_EQ(call.member(), "Read");
  // The order matters: the group comes first, then the key within it.
  EXPECT_EQ(call.arguments(), (QList<QVariant>{QStringLiteral("org.freedesktop.appearance"),
                                              QStringLiteral("color-scheme")}));
}

}  // namespace
