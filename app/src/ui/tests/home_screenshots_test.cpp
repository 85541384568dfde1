// Pictures of the whole window for people to look at, written only when
// SORVINDE_HOME_SCREENSHOT_DIR names a folder (scripts/screenshots_panel.sh
// sets it); otherwise the test is skipped. Light and dark, English and
// German: the empty window, a running exact scan with groups streaming in, a
// finished and a failed scan, and the option sections of every mode.
#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/logic/pipeline/tests/hand_fed_scanner.h"
#include "app/src/ui/control_panel.h"
#include "app/src/ui/home.h"
#include "app/src/ui/results_area.h"
#include "core/src/app/bootstrap.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/state_container.h"
#include "core/src/app/theme_mode_controller.h"
#include "testing/temp_tree.h"

#include <QDir>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The real window over a scanner the pictures feed by hand.
std::unique_ptr<TovrelInterface> startWithHandFedScanner(HandFedScanner*& scanner) {
  // Goes last in the list handed to start, because defineSorvindeHomeEntries defines a Scanner too
  // and this later definition has to be the one in force.
  const auto fakeScanner = [&scanner](StateContainer& c) {
    c.define<Scanner>([&scanner](StateContainer&) {
      auto made = std::make_unique<HandFedScanner>();
      // The container owns the scanner; the caller only gets a plain pointer, which is good for as
      // long as the container keeps the object. The caller's pointer variable is captured by
      // reference and written when the container makes the scanner, so it has to outlive that
      // moment.
      scanner = made.get();
      return made;
    });
  };
  return TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries, fakeScanner});
}

// The real window over a hand-fed scanner, its settings in a fresh folder.
struct HomeWindow {
  // The data folder is put into the environment before the start, so that the settings are read
  // from and written to the fresh folder. If the start fails, or the central widget is of another
  // type, `home` stays null, and that is what the tests assert on.
  HomeWindow(int width, int height) {
    qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
    running = startWithHandFedScanner(scanner);
    if (!running) return;
    running->window().resize(width, height);
    home = qobject_cast<SorvindeHome*>(running->window().centralWidget());
  }

  // Members are destroyed in reverse order, so the window and its container go before the folder
  // they keep their settings in and before the scanner pointer. Keep `data` above `running`.
  TempTree data;
  HandFedScanner* scanner = nullptr;
  std::unique_ptr<TovrelInterface> running;
  SorvindeHome* home = nullptr;  // null when the window did not start
};

// Runs an event loop for the given time instead of sleeping, so that timers, queued signals and
// layout work are delivered before a picture is taken. A blocking sleep would hold all of that
// back.
void settle(int ms = 400) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Builds a group of files of one size, where the first path is the original and the dates run on
// by a day from 1 March 2021: three paths get 1, 2 and 3 March. More than 31 paths would run past
// the end of the month and give invalid dates.
DuplicateGroup group(const QString& key, const QStringList& paths, std::int64_t size) {
  QList<DuplicateFile> files;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    files << DuplicateFile{paths[i], size, QDateTime(QDate(2021, 3, 1 + static_cast<int>(i)), QTime(9, 30)), i == 0,
                           std::monostate{}};
  }
  return DuplicateGroup{key, size, files};
}

TEST(HomeScreenshots, Capture) {
  const QString folder = qEnvironmentVariable("SORVINDE_HOME_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "set SORVINDE_HOME_SCREENSHOT_DIR to write pictures";
  QDir().mkpath(folder);
  HomeWindow started(1100, 760);
  ASSERT_NE(started.home, nullptr);
  // Copied once, so the container has to have made the scanner while the window was being built; a
  // scanner made later would leave this copy null.
  HandFedScanner* scanner = started.scanner;
  StateContainer& c = started.running->container();
  QMainWindow& window = started.running->window();
  SorvindeHome* home = started.home;
  auto& scan = c.get<ScanController>();
  auto& folders = c.get<FoldersController>();
  auto& mode = c.get<ScanModeController>();

  // A picture that can't be written fails the test but lets the remaining ones be taken.
  auto save = [&](QWidget& widget, const QString& name) {
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
  };
  auto clear = [&] {
    scan.reset();
    // Walks over a copy of the list, because each remove changes the controller's own list during
    // the loop.
    for (const QString& f : QStringList(folders.value())) folders.remove(f);
    mode.set(ScanMode::exact);
  };

  // Two themes times two languages, with seven pictures in each round: empty, scanning, completed,
  // failed and three modes, so 28 files. The suffix holds both theme and language, which keeps the
  // rounds from overwriting each other.
  for (ThemeMode theme : {ThemeMode::light, ThemeMode::dark}) {
    c.get<ThemeModeController>().set(theme);
    for (TovrelLocale locale : {TovrelLocale::en, TovrelLocale::de}) {
      c.get<TovrelLocaleController>().set(locale);
      const QString suffix = themeModeText(theme) + QLatin1Char('-') + localeCode(locale);
      clear();
      settle();
      save(window, QStringLiteral("home-empty-") + suffix);

      folders.add(QStringLiteral("/home/ana/Pictures"));
      folders.add(QStringLiteral("/media/backup/2019/Fotos vom Urlaub in Südfrankreich und Spanien"));
      home->panel()->startScan();
      // No files are read: the paths need not exist, and the counts are simply what the panel is
      // to show. The events come after startScan because they belong to a running scan.
      scanner->send(EnumeratingEvent{14, 2381, QStringLiteral("/media/backup/2019/Fotos vom Urlaub")});
      scanner->send(HashingEvent{734, std::nullopt, QStringLiteral("/home/ana/Pictures/2020/Sommer/IMG_20200812_183012.jpg")});
      scanner->send(GroupFoundEvent{group(QStringLiteral("k1"),
                                          {QStringLiteral("/home/ana/Pictures/2020/IMG_0042.JPG"),
                                           QStringLiteral("/media/backup/2019/IMG_0042.JPG")},
                                          4404019),
                                    {}});
      scanner->send(GroupFoundEvent{group(QStringLiteral("k2"),
                                          {QStringLiteral("/home/ana/Pictures/clip.mp4"),
                                           QStringLiteral("/media/backup/2019/clip.mp4"),
                                           QStringLiteral("/media/backup/2019/old/clip (1).mp4")},
                                          81264640),
                                    {}});
      // No end event has been sent yet, so this picture catches the scan still running with both
      // groups listed.
      settle();
      save(window, QStringLiteral("home-scanning-") + suffix);

      scanner->send(CompletedEvent{ScanStats{16, 2412, 812, 1 << 30}});
      settle();
      save(window, QStringLiteral("home-completed-") + suffix);

      // The completed event ended the first run, so this begins a second one whose only event is
      // the failure. The long message shows how the panel wraps it.
      home->panel()->startScan();
      scanner->send(FailedEvent{QStringLiteral("Cannot read /media/backup/2019: Input/output error (the drive was "
                                               "removed while the scan was running)")});
      settle();
      save(*home->panel(), QStringLiteral("panel-failed-") + suffix);

      for (ScanMode m : {ScanMode::images, ScanMode::music, ScanMode::sound}) {
        // Drops the failed scan, so that its message is not in the pictures of the option
        // sections.
        scan.reset();
        mode.set(m);
        // The fuzzy option is switched on for the music picture only to bring its settings into
        // view. It stays on through the sound round and is switched off after the loop, because
        // `clear` does not touch it and the next language should start from the same options.
        if (m == ScanMode::music) c.get<MusicFuzzyController>().set(true);
        settle();
        save(*home->panel(), QStringLiteral("panel-") + scanModeName(m) + QLatin1Char('-') + suffix);
      }
      c.get<MusicFuzzyController>().set(false);
    }
  }
  clear();
}

// The window at 900 pixels in languages with long words: the results header
// with a selection (buttons and the selected count) and the sound options;
// the results once more at the narrowest window, 700 pixels.
// Written only when SORVINDE_NARROW_SCREENSHOT_DIR names a folder.
TEST(HomeScreenshots, Narrow) {
  const QString folder = qEnvironmentVariable("SORVINDE_NARROW_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "set SORVINDE_NARROW_SCREENSHOT_DIR to write pictures";
  QDir().mkpath(folder);
  HomeWindow started(900, 640);
  ASSERT_NE(started.home, nullptr);
  HandFedScanner* scanner = started.scanner;
  StateContainer& c = started.running->container();
  QMainWindow& window = started.running->window();
  SorvindeHome* home = started.home;
  auto& scan = c.get<ScanController>();
  auto& mode = c.get<ScanModeController>();
  c.get<FoldersController>().add(QStringLiteral("/home/ana/Musik"));
  c.get<ThemeModeController>().set(ThemeMode::light);

  // Each language gives three pictures, and the theme is fixed to light, so the language code
  // alone tells the file names apart.
  for (TovrelLocale locale : {TovrelLocale::de, TovrelLocale::fr, TovrelLocale::tr}) {
    c.get<TovrelLocaleController>().set(locale);
    const QString code = localeCode(locale);
    scan.reset();
    // The round before ended in sound mode, so the mode has to be put back before the exact scan
    // starts.
    mode.set(ScanMode::exact);
    home->panel()->startScan();
    scanner->send(GroupFoundEvent{group(QStringLiteral("k1"),
                                        {QStringLiteral("/home/ana/Musik/Aufnahmen/Konzert in der Philharmonie 2019 "
                                                        "(vollständige Aufzeichnung).flac"),
                                         QStringLiteral("/media/backup/Konzert in der Philharmonie 2019 "
                                                        "(vollständige Aufzeichnung).flac")},
                                        11744051),
                                  {}});
    scanner->send(GroupFoundEvent{group(QStringLiteral("k2"),
                                        {QStringLiteral("/home/ana/Musik/a.mp3"), QStringLiteral("/media/backup/a.mp3"),
                                         QStringLiteral("/media/backup/alt/a.mp3")},
                                        8283750),
                                  {}});
    scanner->send(CompletedEvent{ScanStats{1, 18778, 5, 1 << 30}});
    settle();
    // The groups have two and three files, so with one kept in each there are three copies to
    // tick, which brings up the count and the buttons in the header.
    home->results()->selectCopies();
    settle();
    window.grab().save(QDir(folder).filePath(QStringLiteral("narrow-results-") + code + QStringLiteral(".png")));
    window.resize(700, 640);
    settle();
    window.grab().save(QDir(folder).filePath(QStringLiteral("narrow-results-700-") + code + QStringLiteral(".png")));
    // Back to the wider size, or the sound picture and the following languages would be taken at
    // 700 pixels.
    window.resize(900, 640);

    scan.reset();
    mode.set(ScanMode::sound);
    settle();
    window.grab().save(QDir(folder).filePath(QStringLiteral("narrow-sound-") + code + QStringLiteral(".png")));
  }
  scan.reset();
}

}  // namespace
