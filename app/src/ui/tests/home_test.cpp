/*
 * Tests the program from its container up to the finished window, with real scans over small
 * scratch trees. The window tests point TOVREL_DATA_DIR at a scratch folder, start the program
 * through TovrelBootstrap, act through controllers or through widgets found by object name, and
 * then read the scan state, the labels and the ticks. Scans run on a worker thread, so results are
 * read only after waiting in the event loop for ScanController to stop running. The window is
 * destroyed before the environment is put back. The object names looked up here have to match
 * those the widgets set.
 */
#include "app/src/ui/home.h"

#include "app/src/di/option_controllers.h"
#include "app/src/di/playback_controller.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/ui/control_panel.h"
#include "app/src/ui/notices.h"
#include "app/src/ui/results_area.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/results_model.h"
#include "core/src/app/bootstrap.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/shell.h"
#include "core/src/app/state_container.h"
#include "core/src/app/taskbar_busy_controller.h"
#include "core/src/services/settings.h"
#include "core/src/platform/native_path.h"
#include "core/src/ui/widgets.h"
#include "testing/temp_tree.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolButton>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QKeySequence>

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// The inner block ends the container's life before the last check, and `closed` lives outside it
// because the scanner's signal writes to it during that teardown. The mode set through its
// controller can be read at once from the container's settings under "mode", which shows that both
// use one store. The two addresses are compared because a second FoldersController would hold a
// list of its own.
TEST(SorvindeHomeEntriesTest, ControllersShareTheSuppliedStoreAndScannerIsDisposed) {
  TempTree tree;
  bool closed = false;
  {
    StateContainer container;
    container.supplyAppSpec(sorvindeAppSpec());
    container.supplySettings(std::make_unique<JsonSettingsService>(pathFromNative(tree.path("settings"))));
    defineSorvindeHomeEntries(container);

    ScanController& scan = container.get<ScanController>();
    EXPECT_EQ(scan.state().phase, ScanPhase::idle);
    QObject::connect(&container.get<Scanner>(), &Scanner::closed, [&] { closed = true; });

    container.get<ScanModeController>().set(ScanMode::images);
    EXPECT_EQ(container.settings().getString("mode"), QString("images"));
    EXPECT_EQ(container.get<ImageSimilarityPercentController>().value(), 95);
    EXPECT_EQ(&container.get<FoldersController>(), &container.get<FoldersController>());
    EXPECT_FALSE(container.get<TovrelTaskbarBusyController>().isBusy());
  }
  EXPECT_TRUE(closed);
}

// The taskbar follows the scan controller: busy from the start of a scan to
// its end, idle again after it; wiring it twice changes nothing.
TEST(SorvindeHomeEntriesTest, TaskbarShowsExactlyWhileAScanRuns) {
  // Calls the start callback at once and reports itself as not running, so the controller's phase
  // depends only on the events the test sends. This also shows that the taskbar follows the
  // controller and not the scanner's own isRunning.
  class IdleScanner final : public Scanner {
   public:
    void start(const ScanOptions&, StartCallback done) override { done(std::nullopt); }
    void cancel() override {}
    void dispose() override {}
    bool isRunning() const override { return false; }
    void send(const ScanEvent& e) { Q_EMIT event(e); }
  };
  IdleScanner scanner;
  ScanController scan(scanner, localFileSystem());
  TovrelTaskbarBusyController busy;
  // Records each change and not just the last value, so that a signal sent twice by the double
  // wiring, or one caused by the hashing event in between, would show up as an extra entry.
  std::vector<bool> changes;
  QObject::connect(&busy, &TovrelTaskbarBusyController::busyChanged, [&](bool on) { changes.push_back(on); });
  showScansOnTaskbar(scan, busy);
  showScansOnTaskbar(scan, busy);
  EXPECT_FALSE(busy.isBusy());

  scan.start({ExactScanOptions{{"/data"}, 1}});
  EXPECT_TRUE(busy.isBusy());
  scanner.send(HashingEvent{1, std::nullopt, "/data/a"});
  scanner.send(CompletedEvent{});
  EXPECT_FALSE(busy.isBusy());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// The program as the entry point starts it, on a scratch settings folder,
// running a real exact scan on its worker thread, twice: the second takes the
// files from the scan cache, until the menu entry clears it.
TEST(SorvindeHomeTest, ExactScanRunsFromTheButtonToTheResults) {
  // Settings and cache live in a tree apart from the scanned one, so the program's own files don't
  // turn up in the counts.
  TempTree data;
  TempTree files;
  const QByteArray oldDataDir = qgetenv("TOVREL_DATA_DIR");
  const QByteArray oldCacheDir = qgetenv("XDG_CACHE_HOME");
  qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(data.path("cache")));
  const std::string same(5000, 'd');
  files.write("one/photo.jpg", same);
  files.write("two/photo copy.jpg", same);
  files.write("two/na\xefve.jpg", same);  // a name that is not valid UTF-8
  // As long as the others but with different content, so the size alone can't keep it out of the
  // group; the contents have to be compared.
  files.write("two/other.jpg", std::string(5000, 'e'));
  // The scan cache keeps entries only for files whose times are settled.
  std::this_thread::sleep_for(std::chrono::nanoseconds(kSettledNs) + std::chrono::milliseconds(100));

  auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
  ASSERT_NE(running, nullptr);
  auto* home = qobject_cast<SorvindeHome*>(running->window().centralWidget());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->panel()->width(), ControlPanel::kWidth);
  EXPECT_EQ(home->shell()->body()->findChild<ResultsArea*>(), home->results());
  EXPECT_TRUE(running->container().isDefined<PlaybackController>());

  StateContainer& c = running->container();
  // The default minimum is 1048576 bytes and the test files have 5000, so without this they would
  // all be left out.
  c.get<ExactMinSizeController>().set(0);
  c.get<FoldersController>().add(pathFromNative(files.root()));
  auto* button = home->panel()->findChild<QPushButton*>(QStringLiteral("mainButton"));
  ASSERT_NE(button, nullptr);
  button->click();

  ScanController& scan = c.get<ScanController>();
  // Waits for the scan to stop in whatever way, and checks the phase afterwards, so a failed scan
  // is reported with its error text instead of as a timeout. The wait keeps the event loop going,
  // which lets the worker's results reach this thread.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.state().isRunning(); }, 30000));
  ASSERT_EQ(scan.state().phase, ScanPhase::completed) << scan.state().error.value_or(QString()).toStdString();
  ASSERT_EQ(scan.state().groups.size(), 1);
  QStringList members;
  for (const DuplicateFile& f : scan.state().groups.first().files) members << f.path;
  EXPECT_EQ(members.size(), 3);
  // The expected path goes through the same conversion as the scanned root, so this holds only if
  // a byte that is not UTF-8 survives the way through the scanner unchanged.
  EXPECT_TRUE(members.contains(pathFromNative(files.path("two/na\xefve.jpg"))));

  auto* stats = home->panel()->findChild<QLabel*>(QStringLiteral("statsLine"));
  ASSERT_NE(stats, nullptr);
  EXPECT_TRUE(stats->isVisibleTo(home->panel()));
  // The folders are the root itself, "one" and "two"; the four files include the one without a
  // duplicate.
  EXPECT_EQ(stats->text(), "3 dirs · 4 files checked");
  EXPECT_TRUE(button->isEnabled());

  // Relies on the click leaving the completed phase before it returns. Otherwise the result of the
  // run before would satisfy the condition at once, and the checks would read old numbers.
  const auto scanAgain = [&] {
    button->click();
    return QTest::qWaitFor([&] { return scan.state().phase == ScanPhase::completed && !scan.state().isRunning(); },
                           30000);
  };
  ASSERT_TRUE(scanAgain());
  // Nothing was changed between the runs, so all four files come from the cache, the one without a
  // duplicate included.
  EXPECT_EQ(stats->text(), "3 dirs · 4 files checked · 4 files from cache");

  QAction* clear = home->shell()->overflowMenu()->findChild<QAction*>(QStringLiteral("sorvindeClearScanCache"));
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->text(), "Clear scan cache");
  clear->trigger();
  // Said, with what the cache held.
  EXPECT_TRUE(home->results()->notices()->current().startsWith("Scan cache cleared: "))
      << home->results()->notices()->current().toStdString();
  // The cache's own thread empties it before the next scan reads from it.
  ASSERT_TRUE(scanAgain());
  // The cache part is gone from the line again, which shows that the files were read anew and that
  // the menu entry emptied the cache this window uses.
  EXPECT_EQ(stats->text(), "3 dirs · 4 files checked");

  // Shuts the program down while the variables still name the scratch folders, so that nothing
  // done during the shutdown reaches the real ones.
  running.reset();
  qputenv("TOVREL_DATA_DIR", oldDataDir);
  qputenv("XDG_CACHE_HOME", oldCacheDir);
}

// A damaged settings file is kept aside, not written over by the start-up's
// own writes, and the window says where, once.
TEST(SorvindeHomeTest, ADamagedSettingsFileIsKeptAsideAndTheWindowSaysSo) {
  TempTree data;
  const QByteArray oldDataDir = qgetenv("TOVREL_DATA_DIR");
  qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
  // Cut off after a comma and without its closing brace, so it does not parse as JSON, although
  // the keys in it look usable. It is written where the program expects its settings, in a folder
  // named after the app's id, before the start.
  const std::string damaged = "{\"locale\": \"de\", \"mode\": \"music\",";
  data.write(sorvindeAppSpec().id.toStdString() + "/settings.json", damaged);

  auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
  ASSERT_NE(running, nullptr);
  auto* home = qobject_cast<SorvindeHome*>(running->window().centralWidget());
  ASSERT_NE(home, nullptr);
  StateContainer& c = running->container();
  const std::optional<QString> keptAs = c.settings().damagedFileKeptAs();
  ASSERT_TRUE(keptAs.has_value());
  // Built from the language now in force instead of a fixed text, so the check does not depend on
  // which language the start-up chose once the file could not be read.
  const QString expected =
      appStringsFor(c.get<TovrelLocaleController>().locale()).settingsDamaged(displayPath(*keptAs));
  EXPECT_EQ(home->results()->notices()->current(), expected);
  // The notice is already on show, so a second copy in the queue would mean it was announced
  // twice.
  EXPECT_FALSE(home->results()->notices()->waiting().contains(expected));

  // Forces a regular settings write and waits for its end, so the comparison below also shows that
  // later saves leave the kept file byte for byte as it was.
  c.get<ScanModeController>().set(ScanMode::images).waitForFinished();
  QFile kept(*keptAs);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll().toStdString(), damaged);

  running.reset();
  qputenv("TOVREL_DATA_DIR", oldDataDir);
}

// Every button, icon-only ones included, has a name for assistive
// technology, in every language.
TEST(SorvindeHomeTest, EveryButtonHasAnAccessibleNameInEveryLanguage) {
  TempTree data;
  const QByteArray oldDataDir = qgetenv("TOVREL_DATA_DIR");
  qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
  auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
  ASSERT_NE(running, nullptr);
  // A listed folder brings its own row with icon buttons, such as the reference lock, which an
  // empty list would leave unchecked.
  running->container().get<FoldersController>().add(pathFromNative(data.root()));
  for (const TovrelLocale locale : kTovrelLocales) {
    running->container().get<TovrelLocaleController>().set(locale);
    // Looked up again for each language, since a change of language may replace widgets and leave
    // old pointers dangling.
    for (QAbstractButton* button : running->window().findChildren<QAbstractButton*>()) {
      // The window is not shown in this test, so isVisible would be false for all buttons.
      // isVisibleTo asks whether a button would be seen if the window were, which skips only the
      // hidden ones.
      if (!button->isVisibleTo(&running->window())) continue;
      QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(button);
      ASSERT_NE(a11y, nullptr);
      // Goes into the failure message, because a button without a name could hardly be found
      // otherwise: class, object name and language.
      const std::string what = std::string(button->metaObject()->className()) + " " +
                               button->objectName().toStdString() + " in " + localeCode(locale).toStdString();
      EXPECT_FALSE(a11y->text(QAccessible::Name).isEmpty()) << what;
      if (button->text().isEmpty()) {
        // Icon only: its tooltip says what it does and is its name.
        EXPECT_FALSE(button->toolTip().isEmpty()) << what;
        EXPECT_EQ(button->accessibleName(), button->toolTip()) << what;
      }
    }
  }
  running.reset();
  qputenv("TOVREL_DATA_DIR", oldDataDir);
}

// Marked as a reference folder, a folder's files are kept: the original comes
// from it, "Select copies" ticks nothing below it whatever the rule, and a
// group found only there is not listed. The picture is written when
// SORVINDE_HOME_SCREENSHOT_DIR names a folder.
// The lock pressed after a scan acts on what is listed, without a new scan:
// the folder's files lose their ticks and are marked, and the group keeps
// its copy there as the original; unlocking lifts the mark.
TEST(SorvindeHomeTest, ALockPressedAfterTheScanAppliesAtOnce) {
  TempTree data;
  TempTree files;
  const QByteArray oldDataDir = qgetenv("TOVREL_DATA_DIR");
  qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
  const std::string same(5000, 'd');
  files.write("Photos/IMG_0042.jpg", same);
  files.write("Backup/IMG_0042.jpg", same);
  files.write("Backup/old/IMG_0042.jpg", same);
  files.touch("Backup/IMG_0042.jpg", 1000);  // the oldest: the original until Photos is locked
  const QString photos = pathFromNative(files.path("Photos"));

  auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
  ASSERT_NE(running, nullptr);
  auto* home = qobject_cast<SorvindeHome*>(running->window().centralWidget());
  ASSERT_NE(home, nullptr);
  StateContainer& c = running->container();
  c.get<ExactMinSizeController>().set(0);
  c.get<FoldersController>().add(pathFromNative(files.path("Backup")));
  c.get<FoldersController>().add(photos);
  home->panel()->findChild<QPushButton*>(QStringLiteral("mainButton"))->click();
  ScanController& scan = c.get<ScanController>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.state().isRunning(); }, 30000));
  ASSERT_EQ(scan.state().groups.size(), 1);
  home->results()->selectAll();
  // With nothing locked, selecting all ticks the original as well, so all three files are ticked.
  // That gives the lock a tick to take away.
  ASSERT_EQ(home->results()->selection().selectedCount(), 3);

  QToolButton* lock = nullptr;
  // The lock buttons of all folders share one object name; the "path" property tells which folder
  // a button belongs to.
  for (QToolButton* button : home->panel()->findChildren<QToolButton*>(QStringLiteral("referenceFolder"))) {
    if (button->property("path").toString() == photos) lock = button;
  }
  ASSERT_NE(lock, nullptr);
  lock->click();
  // Brings the list up to date with the click before it is read, without waiting in the event
  // loop.
  home->results()->flush();
  // Fetched after the click, since locking changes the order within the group. The unlock below
  // changes it again, which is why the last check reads the group from the state anew.
  const DuplicateGroup& group = scan.state().groups.first();
  EXPECT_TRUE(group.files.first().path.startsWith(photos + QLatin1Char('/')));
  // Three ticks less the one in Photos; the two files in Backup keep theirs.
  EXPECT_EQ(home->results()->selection().selectedCount(), 2);
  EXPECT_FALSE(home->results()->selection().isSelected(group.key, group.files.first().path));
  ResultsModel* model = home->results()->model();
  // The original is in the first row, so row 0 is now the file in Photos and row 1 one from
  // Backup, which is not locked.
  EXPECT_TRUE(model->fileIndex(0, 0).data(ResultsModel::LockedRole).toBool());
  EXPECT_FALSE(model->fileIndex(0, 1).data(ResultsModel::LockedRole).toBool());

  lock->click();
  home->results()->flush();
  EXPECT_FALSE(model->fileIndex(0, 0).data(ResultsModel::LockedRole).toBool());
  // Without the lock the oldest file is the original again: the one in Backup with the time 1000.
  EXPECT_EQ(scan.state().groups.first().files.first().path, pathFromNative(files.path("Backup/IMG_0042.jpg")));
  running.reset();
  qputenv("TOVREL_DATA_DIR", oldDataDir);
}

// Photos holds the newest files and Backup the oldest, with the times 1000 and 2000, so under the
// oldest rule the original would come from Backup and both files in Photos would be ticked. The
// expected ticks are the two Backup files throughout, except after inverting, so any influence of
// the rule on the locked folder would show. Here the lock is pressed before the scan, unlike in
// the test above.
TEST(SorvindeHomeTest, NothingBelowAReferenceFolderIsTickedBySelectCopies) {
  TempTree data;
  TempTree files;
  const QByteArray oldDataDir = qgetenv("TOVREL_DATA_DIR");
  qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
  const std::string same(5000, 'd');
  files.write("Photos/IMG_0042.jpg", same);       // the newest: the oldest rule alone would tick it
  files.write("Photos/2020/IMG_0042.jpg", same);
  files.write("Backup/IMG_0042.jpg", same);
  files.write("Backup/old/IMG_0042 (1).jpg", same);
  files.touch("Backup/IMG_0042.jpg", 1000);
  files.touch("Backup/old/IMG_0042 (1).jpg", 2000);
  files.write("Photos/a.raw", std::string(5000, 'r'));  // found only in the reference folder
  files.write("Photos/2020/a.raw", std::string(5000, 'r'));
  const QString photos = pathFromNative(files.path("Photos"));

  auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
  ASSERT_NE(running, nullptr);
  running->window().resize(1100, 760);
  auto* home = qobject_cast<SorvindeHome*>(running->window().centralWidget());
  ASSERT_NE(home, nullptr);
  StateContainer& c = running->container();
  c.get<ExactMinSizeController>().set(0);
  c.get<FoldersController>().add(pathFromNative(files.path("Backup")));
  c.get<FoldersController>().add(photos);
  QToolButton* lock = nullptr;
  for (QToolButton* button : home->panel()->findChildren<QToolButton*>(QStringLiteral("referenceFolder"))) {
    if (button->property("path").toString() == photos) lock = button;
  }
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(lock->toolTip().isEmpty());
  lock->click();
  EXPECT_TRUE(c.get<ReferenceFoldersController>().isReference(photos));
  home->panel()->findChild<QPushButton*>(QStringLiteral("mainButton"))->click();

  ScanController& scan = c.get<ScanController>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.state().isRunning(); }, 30000));
  ASSERT_EQ(scan.state().phase, ScanPhase::completed) << scan.state().error.value_or(QString()).toStdString();
  // There are two sets of equal files, but both copies of a.raw are in Photos, so only the
  // IMG_0042 set is listed.
  ASSERT_EQ(scan.state().groups.size(), 1);
  const DuplicateGroup& group = scan.state().groups.first();
  EXPECT_TRUE(group.files.first().isOriginal);
  EXPECT_TRUE(group.files.first().path.startsWith(photos + QLatin1Char('/')));

  // Gathers the ticks of all groups and sorts them, because the comparison with `copies` depends
  // on the order; `copies` is written down in sorted order for the same reason.
  const auto tickedPaths = [&] {
    QStringList paths;
    for (const OrderedPathSet& set : home->results()->selection().selection()) paths << set.paths();
    paths.sort();
    return paths;
  };
  const QStringList copies = {pathFromNative(files.path("Backup/IMG_0042.jpg")),
                              pathFromNative(files.path("Backup/old/IMG_0042 (1).jpg"))};
  home->results()->header()->findChild<QPushButton*>(QStringLiteral("selectCopies"))->click();
  EXPECT_EQ(tickedPaths(), copies);
  // Not by hand either.
  home->results()->model()->setTicked(group.key, group.files.first().path, true);
  EXPECT_EQ(tickedPaths(), copies);

  // Another rule from the menu: the original stays in the reference folder,
  // the rule is remembered, and inverting never reaches the reference files.
  QMenu* rules = home->results()->header()->keepRuleMenu();
  // The menu entry is found by its English text, so the lookup holds only while the window runs in
  // English.
  QAction* newest = nullptr;
  for (QAction* action : rules->actions()) {
    if (action->text() == QStringLiteral("Keep the newest")) newest = action;
  }
  ASSERT_NE(newest, nullptr);
  newest->trigger();
  EXPECT_EQ(c.get<KeepRuleController>().value(), KeepRule::newest);
  EXPECT_TRUE(newest->isChecked());
  // The rule agrees with the lock on keeping a file from Photos, but the newest rule alone would
  // still tick the other file there. Only the two in Backup may be ticked.
  EXPECT_EQ(tickedPaths(), copies);
  EXPECT_TRUE(scan.state().groups.first().files.first().path.startsWith(photos + QLatin1Char('/')));
  // Inverting clears the two ticks in Backup. The two files in Photos were not ticked, and if the
  // lock did not hold they would be now; the empty list shows that it does.
  home->results()->invertSelection();
  EXPECT_TRUE(tickedPaths().isEmpty());
  home->results()->selectAll();
  EXPECT_EQ(tickedPaths(), copies);
  home->results()->selectCopies();

  const QString folder = qEnvironmentVariable("SORVINDE_HOME_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    // The ticks were changed just before, so the list is brought up to date before it is drawn.
    home->results()->flush();
    EXPECT_TRUE(running->window().grab().save(QDir(folder).filePath(QStringLiteral("home-reference-folder.png"))));
  }
  running.reset();
  qputenv("TOVREL_DATA_DIR", oldDataDir);
}

// The window's default minimum size leaves small duplicates out: the window
// says how many files it left out and, on request, scans them too.
TEST(SorvindeHomeTest, SmallFilesLeftOutAreCountedAndScannedOnRequest) {
  TempTree data;
  TempTree files;
  const QByteArray oldDataDir = qgetenv("TOVREL_DATA_DIR");
  const QByteArray oldCacheDir = qgetenv("XDG_CACHE_HOME");
  qputenv("TOVREL_DATA_DIR", QByteArray::fromStdString(data.root()));
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(data.path("cache")));
  files.write("one/notes.txt", std::string(5000, 'n'));
  files.write("two/notes copy.txt", std::string(5000, 'n'));
  files.write("two/other.txt", std::string(5000, 'o'));

  auto running = TovrelBootstrap::start(sorvindeAppSpec(), buildSorvindeHome, {defineSorvindeHomeEntries});
  ASSERT_NE(running, nullptr);
  // The window has to be shown here, because the check on the button for smaller files uses
  // isVisible, which is false for a child of a hidden window.
  running->window().show();
  auto* home = qobject_cast<SorvindeHome*>(running->window().centralWidget());
  ASSERT_NE(home, nullptr);
  StateContainer& c = running->container();
  // The rest of the test depends on this default: with 5000 bytes each, the three files are below
  // it.
  ASSERT_EQ(c.get<ExactMinSizeController>().value(), 1048576);
  c.get<FoldersController>().add(pathFromNative(files.root()));
  ScanController& scan = c.get<ScanController>();
  const auto finished = [&] {
    return QTest::qWaitFor([&] { return scan.state().phase == ScanPhase::completed && !scan.state().isRunning(); },
                           30000);
  };
  home->panel()->findChild<QPushButton*>(QStringLiteral("mainButton"))->click();
  ASSERT_TRUE(finished());
  EXPECT_TRUE(scan.state().groups.isEmpty());
  ResultsArea& results = *home->results();
  results.flush();
  const auto labels = results.emptyState()->findChildren<QLabel*>();
  ASSERT_GE(labels.size(), 3);
  // All three files are counted, the one without a duplicate too, since they were left out by size
  // before any comparison. The number and its unit are joined by a no-break space, so an ordinary
  // space would not match.
  EXPECT_EQ(labels[2]->text(), QString::fromUtf8("3 files smaller than 1\u00a0MB were not compared"));
  ASSERT_TRUE(results.includeSmallerButton()->isVisible());

  // The button does two things: it sets the minimum size to 0 and starts a scan, so the main
  // button is not clicked again. As before, the wait that follows needs the new scan to have left
  // the completed phase by the time the click returns.
  results.includeSmallerButton()->click();
  EXPECT_EQ(c.get<ExactMinSizeController>().value(), 0);
  ASSERT_TRUE(finished());
  ASSERT_EQ(scan.state().groups.size(), 1);
  // The two notes files form the group; other.txt has the same size but different content and
  // stays out.
  EXPECT_EQ(scan.state().groups.first().files.size(), 2);

  // "Undo last trash" waits in the menu, on Ctrl+Z, with nothing to undo yet.
  auto* undo = home->shell()->overflowMenu()->findChild<QAction*>(QStringLiteral("undoLastTrashAction"));
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->text(), "Undo last trash");
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  EXPECT_FALSE(undo->isEnabled());

  running.reset();
  qputenv("TOVREL_DATA_DIR", oldDataDir);
  qputenv("XDG_CACHE_HOME", oldCacheDir);
}

}  // namespace
