/*
 * Exercises the shared widgets and the logo through their public methods and, for the logo,
 * through rendered pixels. Several tests show the widget first, because visibility, animation and
 * final geometry depend on it. The logo test applies a theme before painting, so its expected
 * colours come from the same current theme.
 */
#include "core/src/ui/widgets.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "core/src/ui/logo.h"
#include "core/src/ui/theme.h"

namespace {

TEST(ElidedLabelTest, CutsToTheAllowedLines) {
  const QString path = QStringLiteral("/home/someone/Pictures/Holidays/a very long folder name that goes on/and on");
  // The same path is cut at width 120 but fits on one line at 2000, so the cutting depends on the
  // width and not on the text alone. Empty text gives no lines at all.
  const struct {
    QString text;
    int maxLines;
    int width;
    int expectedLines;
    bool elided;
  } cases[] = {
      {QStringLiteral("short"), 2, 400, 1, false},
      {path, 1, 120, 1, true},
      {path, 2, 120, 2, true},
      {path, 2, 2000, 1, false},
      {QString(), 2, 120, 0, false},
  };
  for (const auto& c : cases) {
    TovrelElidedLabel label(c.text);
    label.setMaxLines(c.maxLines);
    const QStringList lines = label.visibleLines(c.width);
    ASSERT_EQ(lines.size(), c.expectedLines) << c.text.toStdString() << " @" << c.width;
    // The checks below use last(), which needs a list that is not empty.
    if (lines.isEmpty()) continue;
    const QFontMetrics metrics(label.font());
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
    EXPECT_EQ(lines.last().endsWith(QStringLiteral("…")), c.elided) << lines.last().toStdString();
    // Joining without a separator works because both uncut cases with text give a single line.
    if (!c.elided) EXPECT_EQ(lines.join(QString()), c.text);
  }
}

TEST(ElidedLabelTest, MayShrinkBelowItsTextWidth) {
  TovrelElidedLabel label(QStringLiteral("A rather long application name"));
  EXPECT_LT(label.minimumSizeHint().width(), label.sizeHint().width() / 4);
}

TEST(SharedWidgetsTest, SectionHeaderShowsTheTitleInUpperCase) {
  TovrelSectionHeader header(QStringLiteral("Folders to scan"));
  EXPECT_EQ(header.title(), QStringLiteral("FOLDERS TO SCAN"));
  header.setTitle(QStringLiteral("Zu durchsuchende Ordner"));
  EXPECT_EQ(header.title(), QStringLiteral("ZU DURCHSUCHENDE ORDNER"));
}

TEST(SharedWidgetsTest, EmptyStateShowsASubtitleOnlyWhenGiven) {
  TovrelEmptyState state(QStringLiteral("search"), QStringLiteral("Nothing scanned yet"));
  // isVisible() stays false for a child until its window is shown, so without this the last check
  // could not succeed.
  state.show();
  // Searches afresh on each call and gives false both when no label has the text and when that
  // label is hidden, so the test does not depend on when the label is created.
  auto subtitleVisible = [&] {
    for (QLabel* label : state.findChildren<QLabel*>()) {
      if (label->text() == QStringLiteral("Pick folders")) return label->isVisible();
    }
    return false;
  };
  EXPECT_FALSE(subtitleVisible());
  state.setSubtitle(QStringLiteral("Pick folders"));
  EXPECT_TRUE(subtitleVisible());
}

TEST(SharedWidgetsTest, ProgressBarAnimatesOnlyWithoutAValueAndWhileVisible) {
  TovrelProgressBar bar(std::nullopt, QStringLiteral("12 files found"));
  // There is no value yet, but the bar is not shown either, and animation needs both conditions.
  EXPECT_FALSE(bar.isAnimating());
  bar.show();
  EXPECT_TRUE(bar.isAnimating());
  bar.setValue(0.25);
  EXPECT_FALSE(bar.isAnimating());
  EXPECT_EQ(bar.value(), 0.25);
  // Values above the range are clamped: 1.7 is stored as 1.0.
  bar.setValue(1.7);
  EXPECT_EQ(bar.value(), 1.0);
  bar.setValue(std::nullopt);
  EXPECT_TRUE(bar.isAnimating());
  bar.hide();
  EXPECT_FALSE(bar.isAnimating());
}

TEST(SharedWidgetsTest, CardPadsItsChild) {
  auto* child = new QLabel(QStringLiteral("content"));
  TovrelCard card(child, 12);
  card.resize(200, 100);
  card.show();
  // The padding sits inside the card's border.
  EXPECT_EQ(child->geometry().topLeft() - card.contentsRect().topLeft(), QPoint(12, 12));
  // QRect's bottomRight() is the last pixel inside for both rectangles, so the difference is the
  // plain padding of 12.
  EXPECT_EQ(card.contentsRect().bottomRight() - child->geometry().bottomRight(), QPoint(12, 12));
  EXPECT_EQ(card.property("tovrelRole").toString(), QStringLiteral("card"));
}

TEST(LogoTest, BadgeIsAGradientSquareInThemeColours) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Set explicitly, because the current theme is shared by the whole process and another test may
  // have changed it.
  applyTheme(*app, TovrelTheme::light());
  TovrelLogo logo(26);
  EXPECT_EQ(logo.size(), QSize(26, 26));
  const QImage image = logo.grab().toImage();
  const TovrelColorScheme& colors = currentTheme().colors();
  // The corners are cut off by the radius; just inside them the gradient runs
  // from primary (top left) toward tertiary (bottom right).
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
  const QColor topLeft = image.pixelColor(4, 4);
  // The mirror image of (4, 4) in a square of 26 pixels: 25 - 4 = 21.
  const QColor bottomRight = image.pixelColor(21, 21);
  auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  // Compares distances instead of exact colours, since the gradient has already moved a little
  // away from its end colour at this pixel.
  EXPECT_LT(distance(topLeft, colors.primary), distance(topLeft, colors.tertiary));
  EXPECT_LT(distance(bottomRight, colors.tertiary), distance(bottomRight, colors.primary));
}

}  // namespace
