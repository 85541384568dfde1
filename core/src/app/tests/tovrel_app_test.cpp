/*
 * Builds TovrelApp on a real QMainWindow and a small state container, then checks what it does to
 * the window and to the whole application: title and home widget, toolkit translations, default
 * locale and palette. Tests change language or theme through the controllers in the container and
 * look for the effect in widgets or application state. After a language change the posted
 * LanguageChange events must be delivered before open widgets show the new texts.
 */
#include "core/src/app/tovrel_app.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "core/src/app/app_spec.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

class TovrelAppTest : public ::testing::Test {
 protected:
  // The controllers are given as factories that read their settings from the container, so a test
  // can still store a value before TovrelApp is built.
  TovrelAppTest() {
    AppSpec app;
    app.id = QStringLiteral("sorvinde");
    app.name = QStringLiteral("Sorvinde");
    container_.supplyAppSpec(app);
    container_.supplySettings(std::make_unique<JsonSettingsService>(pathFromNative(tree_.path("settings"))));
    container_.define<ThemeModeController>(
        [](StateContainer& c) { return std::make_unique<ThemeModeController>(c.settings()); });
    container_.define<TovrelLocaleController>([](StateContainer& c) {
      // The last source answers "en", which keeps the language of the machine out of the tests.
      return std::make_unique<TovrelLocaleController>(
          c.settings(), LocaleSources{{}, {}, [] { return std::optional<QString>("en"); }});
    });
  }
  // A language switch also changes the default QLocale, which belongs to the process, so it is put
  // back for the tests that follow.
  ~TovrelAppTest() override { QLocale::setDefault(QLocale(QLocale::English)); }

  // Delivers the LanguageChange events that translator changes post.
  static void deliverEvents() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

  // Members are destroyed in reverse order: the window first, then the container with its
  // settings, and the folder those settings are stored in last.
  TempTree tree_;
  StateContainer container_;
  QMainWindow window_;
};

TEST_F(TovrelAppTest, SupportedLocalesAreTheSixteenInFixedOrder) {
  EXPECT_EQ(tovrelSupportedLocales(),
            QStringList({"en", "ru", "id", "cs", "de", "es", "fr", "it", "nl", "pl", "pt", "sv", "tr", "zh", "ja",
                         "ko"}));
}

TEST_F(TovrelAppTest, HomeGoesIntoTheWindowUnderTheAppTitle) {
  QWidget* built = nullptr;
  // The lambda keeps the pointer for the comparison. QMainWindow owns its central widget, so the
  // test does not delete it.
  TovrelApp root(container_, window_, [&](StateContainer&) { return built = new QWidget; });
  EXPECT_EQ(window_.centralWidget(), built);
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Sorvinde"));
}

TEST_F(TovrelAppTest, LanguageSwitchRetranslatesTheToolkitTextsOfOpenWidgets) {
  QDialogButtonBox* buttons = nullptr;
  TovrelApp root(container_, window_, [&](StateContainer&) {
    return buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  });
  auto& language = container_.get<TovrelLocaleController>();
  // Some styles mark a shortcut with an ampersand inside the text; it is removed so that only the
  // word is compared.
  auto closeText = [&] { return buttons->button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')); };
  EXPECT_EQ(closeText(), QStringLiteral("Close"));

  const struct {
    TovrelLocale locale;
    const char* close;
  } steps[] = {{TovrelLocale::de, "Schließen"}, {TovrelLocale::ru, "Закрыть"}, {TovrelLocale::en, "Close"}};
  // Ending on English shows that the earlier translations are taken out again and the source texts
  // return.
  for (const auto& step : steps) {
    language.set(step.locale);
    // Translator changes only post events, so without this the button would still carry the
    // previous text.
    deliverEvents();
    EXPECT_EQ(closeText(), QString::fromUtf8(step.close)) << localeCode(step.locale).toStdString();
    EXPECT_EQ(QLocale().language(), QLocale(localeCode(step.locale)).language());
  }
}

// The toolkit ships catalogues for all our languages but Indonesian and
// Swedish, which get the program's own texts; English needs none.
TEST_F(TovrelAppTest, ToolkitTextsAreInstalledForEveryLanguageButEnglish) {
  // An empty home builder is accepted; this test needs only the translators.
  TovrelApp root(container_, window_, {});
  auto& language = container_.get<TovrelLocaleController>();
  for (TovrelLocale locale : kTovrelLocales) {
    language.set(locale);
    EXPECT_EQ(root.hasToolkitTranslation(), locale != TovrelLocale::en) << localeCode(locale).toStdString();
  }
  // Portuguese and Chinese use catalogues with a region in their name, so the bare language code
  // would not find them. English has no catalogue name at all.
  EXPECT_EQ(toolkitCatalogue(TovrelLocale::pt), QStringLiteral("qtbase_pt_BR"));
  EXPECT_EQ(toolkitCatalogue(TovrelLocale::zh), QStringLiteral("qtbase_zh_CN"));
  EXPECT_EQ(toolkitCatalogue(TovrelLocale::en), QString());
}

// The folder picker and the about boxes in the two languages without a
// toolkit catalogue: no English label, button or header is left.
TEST_F(TovrelAppTest, FolderPickerAndAboutBoxSpeakSwedishAndIndonesian) {
  TovrelApp root(container_, window_, {});
  auto& language = container_.get<TovrelLocaleController>();
  const struct {
    TovrelLocale locale;
    const char* lookIn;
    const char* choose;
    const char* cancel;
    const char* aboutQt;
  } cases[] = {{TovrelLocale::sv, "Leta i:", "Välj", "Avbryt", "Om Qt"},
               {TovrelLocale::id, "Cari di:", "Pilih", "Batal", "Tentang Qt"}};
  for (const auto& c : cases) {
    language.set(c.locale);
    deliverEvents();
    SCOPED_TRACE(localeCode(c.locale).toStdString());
    // Created after the switch, so its texts are made in the new language from the start.
    QFileDialog picker(nullptr, QString(), pathFromNative(tree_.root()));
    // A native dialog would have no Qt widgets to search for texts.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    QStringList shown;
    for (const QLabel* label : picker.findChildren<QLabel*>()) shown << label->text();
    for (const QAbstractButton* button : picker.findChildren<QAbstractButton*>()) {
      // Tool buttons may show just an icon, so words such as "Back" have to be looked for in the
      // tool tips as well.
      shown << button->text().remove(QLatin1Char('&')) << button->toolTip();
    }
    // The column headers come from the model and not from a label, so they are read separately.
    const QAbstractItemModel* files = picker.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    for (int column = 0; column < files->columnCount(); ++column) {
      shown << files->headerData(column, Qt::Horizontal).toString();
    }
    for (const char* word : {c.lookIn, c.choose, c.cancel}) EXPECT_TRUE(shown.contains(QString::fromUtf8(word))) << word;
    for (const char* english : {"Look in:", "Choose", "Cancel", "Back", "Parent Directory", "Name", "Date Modified"}) {
      EXPECT_FALSE(shown.contains(QString::fromLatin1(english))) << english;
    }
    // The about box is not opened; its texts are looked up by context and source text. translate()
    // hands back the source when nothing is found, so English left in the result means a missing
    // entry.
    EXPECT_EQ(QCoreApplication::translate("QMessageBox", "About Qt"), QString::fromUtf8(c.aboutQt));
    EXPECT_FALSE(QCoreApplication::translate("QMessageBox", "<h3>About Qt</h3><p>This program uses Qt version %1.</p>")
                     .contains(QStringLiteral("This program")));
  }
}

TEST_F(TovrelAppTest, ThemeModeDecidesThePalette) {
  // Stored before TovrelApp exists, because the controller reads the setting only when it is
  // constructed.
  container_.settings().setString(kThemeModeKey, "dark");
  TovrelApp root(container_, window_, {});
  EXPECT_EQ(root.brightness(), TovrelBrightness::dark);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), TovrelTheme::dark().colors().surfaceContainerLowest);

  // The change reaches the palette of the running application directly, with no restart and no
  // events delivered.
  container_.get<ThemeModeController>().set(ThemeMode::light);
  EXPECT_EQ(currentTheme().brightness(), TovrelBrightness::light);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), TovrelTheme::light().colors().surfaceContainerLowest);
}

}  // namespace
