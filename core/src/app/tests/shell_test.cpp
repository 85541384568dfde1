/*
 * Drives the shell widget as a user would and checks its texts, the saved settings and the
 * addresses it opens. The fixture fills a container with the identity, a settings store and the
 * two controllers; makeShell then builds a shell on it and records each address handed to
 * urlOpener. Buttons, footer and dialog are found by object name, so those names are part of what
 * the tests rely on. A derived fixture repeats the footer and dialog checks for an app without a
 * web address.
 */
#include "core/src/app/shell.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "core/src/app/app_spec.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/shell_strings.h"
#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

const AppSpec kApp{QStringLiteral("sorvinde"), QStringLiteral("Sorvinde"), QStringLiteral("0.6.1"),
                   QStringLiteral("Tovrel"),   QStringLiteral("https://tovrel.example"), QSizeF(1100, 760),
                   QSizeF(680, 480)};

// A container as the bootstrap fills it, with English as the language and a
// settings store in a scratch folder.
class ShellTest : public ::testing::Test {
 protected:
  // The default argument lets TEST_F construct the fixture without arguments, while a derived
  // fixture can pass another identity.
  explicit ShellTest(const AppSpec& app = kApp) {
    container_.supplyAppSpec(app);
    container_.supplySettings(std::make_unique<JsonSettingsService>(pathFromNative(tree_.path("settings"))));
    // The factories run at the first get, so a test can still write settings before the
    // controllers read them.
    container_.define<ThemeModeController>(
        [](StateContainer& c) { return std::make_unique<ThemeModeController>(c.settings()); });
    container_.define<TovrelLocaleController>([](StateContainer& c) {
      // The first two sources, environment and installer, are left empty, so the system's "en-US"
      // settles on English whatever machine runs the test.
      return std::make_unique<TovrelLocaleController>(
          c.settings(), LocaleSources{{}, {}, [] { return std::optional<QString>("en-US"); }});
    });
  }

  // The shell has no parent, so the returned pointer owns it. It refers to container_ and must be
  // gone before the fixture is; a local variable in the test body ensures that.
  std::unique_ptr<TovrelShell> makeShell() {
    auto shell = std::make_unique<TovrelShell>(container_, nullptr);
    // Replaces the opener, so a click adds to opened_ and starts no browser.
    shell->urlOpener = [this](const QString& address) { opened_ << address; };
    return shell;
  }

  TempTree tree_;
  // Declared after tree_ and thus destroyed before it, so the settings store goes before the
  // scratch tree that holds its folder.
  StateContainer container_;
  QStringList opened_;
};

// The tooltip names the theme in use and what a press does; from a fixed
// theme that matches the system's look, the cycle passes the system and the
// other look, so every press but the return to the system changes the window.
TEST_F(ShellTest, ThemeButtonNamesTheThemeInUseAndWhatAPressDoes) {
  // Must come before makeShell, because the theme controller takes its starting mode from the
  // saved text.
  container_.settings().setString(kThemeModeKey, "light");
  auto shell = makeShell();
  auto* button = shell->findChild<QToolButton*>(QStringLiteral("tovrelThemeButton"));
  ASSERT_NE(button, nullptr);
  auto& mode = container_.get<ThemeModeController>();
  EXPECT_EQ(button->toolTip(), QStringLiteral("Theme: light\nSwitch to system"));

  const struct {
    ThemeMode mode;
    const char* tooltip;
  } presses[] = {{ThemeMode::system, "Theme: as the system\nSwitch to dark"},
                 {ThemeMode::dark, "Theme: dark\nSwitch to light"},
                 {ThemeMode::light, "Theme: light\nSwitch to system"}};
  // Starting from light, the three presses give system, dark and light again, which closes the
  // cycle. Each press must change the mode, the tooltip and the saved text together.
  for (const auto& press : presses) {
    button->click();
    EXPECT_EQ(mode.mode(), press.mode);
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(press.tooltip));
    EXPECT_EQ(container_.settings().getString(kThemeModeKey), themeModeText(press.mode));
  }
}

TEST_F(ShellTest, LanguageMenuListsEveryLanguageOnceAndSwitchesTheTexts) {
  auto shell = makeShell();
  // Asks the menu anew on each call, so no action pointer from before a language switch is used
  // after it.
  auto entries = [&] { return shell->languageMenu()->actions(); };
  auto checkedNames = [&] {
    QStringList names;
    for (QAction* entry : entries()) {
      if (entry->isChecked()) names << entry->text();
    }
    return names;
  };
  QStringList expectedOrder;
  for (TovrelLocale locale : localesByNativeName()) expectedOrder << localeNativeName(locale);
  auto order = [&] {
    QStringList names;
    for (QAction* entry : entries()) names << entry->text();
    return names;
  };

  ASSERT_EQ(order(), expectedOrder);
  EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("English")});

  // The entry is looked up by name, because its place depends on the sorted order. The ASSERT
  // above has shown that menu and list match, so the index fits the menu.
  entries().at(expectedOrder.indexOf(QStringLiteral("Deutsch")))->trigger();

  EXPECT_EQ(container_.get<TovrelLocaleController>().locale(), TovrelLocale::de);
  // The order stays as it was, since each language is listed under its own name and not under a
  // translated one.
  EXPECT_EQ(order(), expectedOrder);
  EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Deutsch")});
  const TovrelShellStrings& german = shellStringsFor(TovrelLocale::de);
  EXPECT_EQ(shell->findChild<QToolButton*>(QStringLiteral("tovrelLanguageButton"))->toolTip(),
            german.interfaceLanguage);
  EXPECT_EQ(shell->overflowMenu()->actions().first()->text(), german.about);
  EXPECT_EQ(container_.settings().getString(kLocaleKey), QStringLiteral("de"));
}

TEST_F(ShellTest, AppBarAndFooterShowTheIdentity) {
  auto shell = makeShell();
  QStringList texts;
  for (QLabel* label : shell->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Sorvinde")));
  EXPECT_TRUE(texts.contains(QStringLiteral("v0.6.1")));
  // The footer joins the vendor, the tagline in the current language and the web address.
  EXPECT_TRUE(texts.contains(QStringLiteral("Tovrel — utilities for your PC · https://tovrel.example")));
}

TEST_F(ShellTest, FooterClickOpensTheWebAddress) {
  auto shell = makeShell();
  // The footer needs a real size and position before a point inside it can be mapped to the
  // screen.
  shell->resize(800, 600);
  shell->show();
  auto* footer = shell->findChild<QWidget*>(QStringLiteral("tovrelFooter"));
  ASSERT_NE(footer, nullptr);
  const QPointF inside(40, 10);
  QMouseEvent press(QEvent::MouseButtonPress, inside, footer->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The last button argument is the state after the event: the left button is down in the press
  // and no button is down in the release.
  QMouseEvent release(QEvent::MouseButtonRelease, inside, footer->mapToGlobal(inside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the event before it returns, so opened_ can be checked without running the
  // event loop.
  QApplication::sendEvent(footer, &press);
  QApplication::sendEvent(footer, &release);
  EXPECT_EQ(opened_, QStringList{QStringLiteral("https://tovrel.example")});
}

TEST_F(ShellTest, AboutEntryOpensTheDialogWithVersionYearAndNotice) {
  auto shell = makeShell();
  ASSERT_EQ(shell->overflowMenu()->actions().size(), 1);
  shell->overflowMenu()->actions().first()->trigger();

  // The test goes on after trigger while the dialog is visible, so the entry must open it without
  // waiting for it to close. The search also needs the dialog to be a child of the shell.
  auto* dialog = shell->findChild<QMessageBox*>(QStringLiteral("tovrelAboutDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  const QString text = dialog->text();
  // The brackets show that the version fills a markup element by itself; the "v" of the app bar is
  // absent here.
  EXPECT_TRUE(text.contains(QStringLiteral(">0.6.1<"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("v0.6.1")));
  EXPECT_TRUE(text.contains(QString::number(QDate::currentDate().year())));
  EXPECT_TRUE(text.contains(QStringLiteral("https://tovrel.example")));
  EXPECT_TRUE(text.contains(shellStringsFor(TovrelLocale::en).freeNotice));
  EXPECT_EQ(dialog->icon(), QMessageBox::NoIcon);

  // This is the object name Qt gives to the text label inside a QMessageBox.
  auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  // Emitting the signal stands in for a click on the link. The link's target is the marker
  // "about:website", which the shell must turn into the app's web address.
  Q_EMIT label->linkActivated(QStringLiteral("about:website"));
  EXPECT_EQ(opened_, QStringList{QStringLiteral("https://tovrel.example")});
  dialog->close();
}

// With no web address there is nothing to show or open.
class ShellWithoutAddressTest : public ShellTest {
 protected:
  ShellWithoutAddressTest() : ShellTest(withoutAddress()) {}
  // Static because it runs before the base class is constructed, when no member of the fixture
  // exists yet.
  static AppSpec withoutAddress() {
    AppSpec app = kApp;
    app.website.clear();
    return app;
  }
};

TEST_F(ShellWithoutAddressTest, FooterIsPlainTextAndAboutHasNoLink) {
  auto shell = makeShell();
  shell->resize(800, 600);
  shell->show();
  auto* footer = shell->findChild<QWidget*>(QStringLiteral("tovrelFooter"));
  ASSERT_NE(footer, nullptr);
  QStringList texts;
  for (QLabel* label : footer->findChildren<QLabel*>()) {
    // Hidden labels are skipped, so a label that exists but is not shown does not count. isVisible
    // needs the shell itself to be shown, hence the show() above.
    if (label->isVisible()) texts << label->text();
  }
  EXPECT_EQ(texts, QStringList{QStringLiteral("Tovrel — utilities for your PC")});
  EXPECT_NE(footer->cursor().shape(), Qt::PointingHandCursor);
  const QPointF inside(40, 10);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, footer->mapToGlobal(inside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(footer, &release);

  QMessageBox* dialog = shell->openAboutDialog();
  EXPECT_FALSE(dialog->text().contains(QStringLiteral("<a "))) << dialog->text().toStdString();
  EXPECT_TRUE(dialog->text().contains(shellStringsFor(TovrelLocale::en).freeNotice));
  dialog->close();
  // Checked at the end, so it covers both the mouse event on the footer and the dialog.
  EXPECT_TRUE(opened_.isEmpty());
}

}  // namespace
