/*
 * Drives the scan control panel without a real scan and checks what it shows and what it asks for.
 * Two table tests call the pure functions that turn a scan state into enabled controls and a
 * progress caption; the rest use a fixture that joins a real container and panel to a scanner fed
 * by hand. A typical test sets controllers or works the widgets, starts a scan, compares the
 * options the scanner recorded, then sends events to move the phase and looks at the widgets
 * again. The panel is built on first use, so whatever must be in place when it opens has to be set
 * before that. A started scan runs until an ending event arrives, so tests that scan repeatedly
 * send one between starts.
 */
#include "app/src/ui/control_panel.h"

#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/di/sorvinde_entries.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/ui/option_sections.h"
#include "app/src/ui/tests/hand_fed_entries.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/state_container.h"
#include "core/src/platform/native_path.h"
#include "core/src/services/settings.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"
#include "testing/temp_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QDropEvent>
#include <QAction>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QtCore/qtestsupport_core.h>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using std::chrono::seconds;

// The options record as one line, so expectations read as a table.
QString describeText(const ScanOptions& options) {
  // The roots keep the order of the options record, so the text also shows whether folder order
  // survived: /b added before /a reads [/b,/a].
  const QString roots = QLatin1Char('[') + rootsOf(options).join(QLatin1Char(',')) + QLatin1Char(']');
  if (const auto* o = std::get_if<ExactScanOptions>(&options)) {
    return QStringLiteral("exact %1 minSize=%2").arg(roots).arg(o->minSize);
  }
  if (const auto* o = std::get_if<ImageScanOptions>(&options)) {
    return QStringLiteral("images %1 maxDistance=%2 minSize=%3 minDimension=%4")
        .arg(roots)
        .arg(o->maxDistance)
        .arg(o->minSize)
        .arg(o->minDimension);
  }
  if (const auto* o = std::get_if<AudioScanOptions>(&options)) {
    // The tolerance is printed as the raw count of its duration type, not as seconds: a choice of
    // five seconds reads tolerance=5000. An empty tolerance reads none, which keeps it apart from
    // a tolerance of zero.
    return QStringLiteral("music %1 fields=%2 fuzzy=%3 percent=%4 tolerance=%5")
        .arg(roots)
        .arg(o->fields == AudioMatchFields::title ? "title" : "titleArtist")
        .arg(o->fuzzy ? "true" : "false")
        .arg(o->fuzzyPercent)
        .arg(o->tolerance ? QString::number(o->tolerance->count()) : QStringLiteral("none"));
  }
  if (const auto* o = std::get_if<VideoScanOptions>(&options)) {
    // Here the tolerance is a plain optional number, so the default reads tolerance=10, and an
    // empty one reads ignore rather than 0.
    return QStringLiteral("videos %1 similarity=%2 minSize=%3 tolerance=%4")
        .arg(roots)
        .arg(o->similarity)
        .arg(o->minSize)
        .arg(o->durationTolerance ? QString::number(*o->durationTolerance) : QStringLiteral("ignore"));
  }
  // The last alternative is taken without a test: std::get throws std::bad_variant_access if the
  // record holds anything else. A new kind of options therefore needs its own branch above this
  // line.
  const auto& o = std::get<SoundScanOptions>(options);
  // Indexed by the numeric value of the duration mode, so the words must stay in the order of the
  // enumerators, and a further enumerator needs a further word.
  const char* modes[] = {"auto", "ignore", "custom"};
  return QStringLiteral("sound %1 threshold=%2 duration=%3/%4 minSeconds=%5")
      .arg(roots)
      .arg(o.threshold)
      .arg(modes[static_cast<int>(o.durationMode)])
      .arg(o.duration.count())
      .arg(o.minSeconds);
}

// Expectations compare std::string, which GoogleTest prints as readable text when two records
// differ.
std::string describe(const ScanOptions& options) { return describeText(options).toStdString(); }

// A container as the bootstrap builds it, with English texts and a fake scanner.
class PanelFixture : public ::testing::Test {
 protected:
  PanelFixture() {
    // The settings live in the temporary tree, so each test starts from an empty store and leaves
    // nothing in the user's own settings.
    auto store = std::make_unique<JsonSettingsService>(QString::fromStdString(tree.root()));
    // The raw pointer is taken before the move below empties the unique_ptr. The container owns
    // the service from then on, and the pointer only lets a test write stored values directly.
    settings = store.get();
    container.supplyAppSpec(sorvindeAppSpec());
    container.supplySettings(std::move(store));
    // The scanner pointer is handed over to be filled in by the entries. It may still be null
    // until something has asked for the scanner, so tests start a scan before they send events or
    // read what was started.
    defineEntriesOverHandFedScanner(container, scanner);
  }
  // A destructor's body runs before any member is destroyed, so the container is disposed while
  // the temporary tree that holds its settings still exists.
  ~PanelFixture() override { container.dispose(); }

  // Builds the panel on the first call and returns the same one afterwards. The lookup helpers go
  // through here, so the first find also opens the panel; values set on controllers before that
  // are what it opens with, later ones test its reaction to changes.
  ControlPanel& panel() {
    if (!panel_) {
      panel_ = std::make_unique<ControlPanel>(container.get<FoldersController>(), container.get<ScanModeController>(),
                                              optionControllersOf(container), container.get<ScanController>(),
                                              container.get<TovrelLocaleController>(), localFileSystem());
      // Takes the place of the folder dialog, which would block a test. It reads the member at
      // each call, so a test changes the next answer by assigning picked; an empty value stands
      // for a cancelled dialog.
      panel_->folderPicker = [this](QWidget*) { return picked; };
      panel_->show();
    }
    return *panel_;
  }
  template <class W>
  W* find(const char* name) {
    // Matches both the widget type and the object name. Where several widgets share a name, as the
    // rows of a list do, one of them is returned, so a test that needs a certain row must search
    // for itself.
    W* widget = panel().findChild<W*>(QString::fromLatin1(name));
    // Records a failure but does not stop the test; the caller still gets the null pointer.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QPushButton* mainButton() { return find<QPushButton>("mainButton"); }
  // isVisibleTo asks whether the widget would show if the panel did, so the answer depends on
  // hidden parents inside the panel and not on the state of the window itself.
  bool shown(const char* name) { return find<QWidget>(name)->isVisibleTo(&panel()); }
  ScanController& scan() { return container.get<ScanController>(); }
  FoldersController& folders() { return container.get<FoldersController>(); }
  void send(const ScanEvent& e) { scanner->send(e); }

  TempTree tree;
  SettingsService* settings = nullptr;
  StateContainer container;
  HandFedScanner* scanner = nullptr;
  std::optional<QString> picked;
  // Declared after the container, so it is destroyed before the container and the temporary tree
  // are.
  std::unique_ptr<ControlPanel> panel_;
};

// The table covers the rules one by one. Scanning needs a folder and no running scan; stopping
// needs only a running scan, so comparing with no folders still offers stop. The error card needs
// both the failed phase and a message, and the statistics need both the completed phase and
// figures: a cancelled scan with figures shows none.
TEST(PanelControlsTest, RunningDisablesEditingAndDecidesTheCards) {
  struct Case {
    ScanPhase phase;
    bool hasFolders;
    bool withError;
    bool withStats;
    PanelControls expected;  // editable, stop, scan, progress, error, stats
  };
  const Case cases[] = {
      {ScanPhase::idle, true, false, false, {true, false, true, false, false, false}},
      {ScanPhase::idle, false, false, false, {true, false, false, false, false, false}},
      {ScanPhase::enumerating, true, false, false, {false, true, false, true, false, false}},
      {ScanPhase::hashing, true, false, false, {false, true, false, true, false, false}},
      {ScanPhase::comparing, false, false, false, {false, true, false, true, false, false}},
      {ScanPhase::completed, true, false, true, {true, false, true, false, false, true}},
      {ScanPhase::completed, true, false, false, {true, false, true, false, false, false}},
      {ScanPhase::cancelled, true, false, true, {true, false, true, false, false, false}},
      {ScanPhase::failed, true, true, false, {true, false, true, false, true, false}},
      {ScanPhase::failed, true, false, false, {true, false, true, false, false, false}},
  };
  for (const Case& c : cases) {
    ScanUiState state;
    state.phase = c.phase;
    if (c.withError) state.error = QStringLiteral("disk gone");
    if (c.withStats) state.stats = ScanStats{1, 2, 3, 4};
    EXPECT_EQ(panelControls(state, c.hasFolders), c.expected) << static_cast<int>(c.phase) << " " << c.hasFolders;
  }
}

// The bar has a fraction only when the total is known and not zero: 3 of 4 gives 0.75, while 0 of
// 0 gives none instead of a division by zero. Comparing with an unknown total writes 0 in the
// caption and still leaves the bar without a fraction. Phases outside a running scan give no view
// at all.
TEST(ProgressViewTest, CaptionBarAndDetailFollowThePhase) {
  const AppStrings& en = appStringsFor(TovrelLocale::en);
  struct Case {
    ScanPhase phase;
    std::int64_t processed;
    std::optional<std::int64_t> total;
    std::optional<ProgressView> expected;
  };
  const QString folder = QStringLiteral("/data/photos");
  const QString file = QStringLiteral("/data/photos/a.jpg");
  const Case cases[] = {
      {ScanPhase::enumerating, 0, std::nullopt, ProgressView{"7 files found", std::nullopt, folder}},
      {ScanPhase::hashing, 3, std::nullopt, ProgressView{"Hashing 3 files", std::nullopt, file}},
      {ScanPhase::hashing, 3, 4, ProgressView{"Hashing 3 / 4 files", 0.75, file}},
      {ScanPhase::hashing, 0, 0, ProgressView{"Hashing 0 / 0 files", std::nullopt, file}},
      {ScanPhase::comparing, 10, 40, ProgressView{"Comparing 10 / 40 pairs", 0.25, QString()}},
      {ScanPhase::comparing, 10, std::nullopt, ProgressView{"Comparing 10 / 0 pairs", std::nullopt, QString()}},
      {ScanPhase::completed, 0, std::nullopt, std::nullopt},
      {ScanPhase::idle, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ScanUiState state;
    state.phase = c.phase;
    // Set in every case, though only the enumerating caption uses it, which shows that the other
    // phases count from processed.
    state.filesFound = 7;
    state.processed = c.processed;
    state.total = c.total;
    // The folder is given only while enumerating and the file only while hashing. Comparing has
    // neither, so its expected detail is an empty string.
    if (c.phase == ScanPhase::enumerating) state.currentFolder = folder;
    if (c.phase == ScanPhase::hashing) state.currentFile = file;
    EXPECT_EQ(progressView(state, en), c.expected) << static_cast<int>(c.phase) << " " << c.processed;
  }
}

TEST_F(PanelFixture, ScanStartBuildsTheRecordOfTheChosenMode) {
  // Added out of alphabetical order on purpose: the expected [/b,/a] fails if the folders are
  // sorted on the way to the scan.
  folders().add(QStringLiteral("/b"));
  folders().add(QStringLiteral("/a"));
  container.get<ExactMinSizeController>().set(102400);
  container.get<ImageSimilarityPercentController>().set(90);
  container.get<ImageMinSizeController>().set(0);
  container.get<MusicFieldsController>().set(AudioMatchFields::title);
  container.get<MusicFuzzyController>().set(true);
  container.get<MusicFuzzyPercentController>().set(65);
  container.get<SoundThresholdController>().set(70);

  struct Case {
    ScanMode mode;
    std::function<void()> adjust;
    std::string expected;
  };
  // The distance comes from the same conversion the application uses, so this case checks that the
  // 90 percent reaches it and does not fix the resulting number here.
  const std::string images = QStringLiteral("images [/b,/a] maxDistance=%1 minSize=0 minDimension=64")
                                 .arg(hammingForSimilarityPercent(90))
                                 .toStdString();
  // The cases share one container and build on each other, so their order matters. The music
  // tolerance and the video defaults must be checked before the cases that change them, and what
  // an adjust step sets stays set for the later cases.
  const Case cases[] = {
      {ScanMode::exact, [] {}, "exact [/b,/a] minSize=102400"},
      {ScanMode::images, [] {}, images},
      {ScanMode::music, [] {}, "music [/b,/a] fields=title fuzzy=true percent=65 tolerance=none"},
      {ScanMode::music, [&] { container.get<MusicToleranceController>().set(seconds(5)); },
       "music [/b,/a] fields=title fuzzy=true percent=65 tolerance=5000"},
      {ScanMode::sound, [] {}, "sound [/b,/a] threshold=70 duration=auto/0 minSeconds=2"},
      {ScanMode::sound, [&] { container.get<SoundDurationController>().set(SoundDurationChoice::ignoreChoice()); },
       "sound [/b,/a] threshold=70 duration=ignore/0 minSeconds=2"},
      {ScanMode::sound,
       [&] { container.get<SoundDurationController>().set(SoundDurationChoice::custom(seconds(10))); },
       "sound [/b,/a] threshold=70 duration=custom/10000 minSeconds=2"},
      {ScanMode::videos, [] {}, "videos [/b,/a] similarity=90 minSize=1048576 tolerance=10"},
      {ScanMode::videos,
       [&] {
         container.get<VideoSimilarityController>().set(75);
         container.get<VideoMinSizeController>().set(0);
         container.get<VideoDurationToleranceController>().set(std::nullopt);
       },
       "videos [/b,/a] similarity=75 minSize=0 tolerance=ignore"},
  };
  for (const Case& c : cases) {
    container.get<ScanModeController>().set(c.mode);
    c.adjust();
    mainButton()->click();
    // Stops the test before back() is called on an empty vector, which would be undefined
    // behaviour.
    ASSERT_FALSE(scanner->started.empty());
    EXPECT_EQ(describe(scanner->started.back()), c.expected);
    // Ends the scan so that the main button means start again; otherwise the next click would ask
    // the running scan to stop.
    scan().onEvent(CancelledEvent{});
  }
  // One start for each case: no click was lost and none started two scans.
  EXPECT_EQ(scanner->started.size(), std::size(cases));
}

// The lock, the exclusion field and the largest size reach the next scan:
// its limits and the policy that picks each group's original.
TEST_F(PanelFixture, LocksExclusionsAndTheLargestSizeReachTheScan) {
  folders().add(QStringLiteral("/a"));
  folders().add(QStringLiteral("/ref"));
  QToolButton* lock = nullptr;
  // Each folder row has a lock button with the same object name, so the one for /ref is picked by
  // the path it carries as a property.
  for (QToolButton* button : panel().findChildren<QToolButton*>(QStringLiteral("referenceFolder"))) {
    if (button->property("path").toString() == QStringLiteral("/ref")) lock = button;
  }
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->toolTip(), appStringsFor(TovrelLocale::en).referenceFolder());
  lock->click();
  EXPECT_TRUE(lock->isChecked());
  EXPECT_TRUE(container.get<ReferenceFoldersController>().isReference(QStringLiteral("/ref")));

  auto* field = find<QLineEdit>("exclusionField");
  for (const char* typed : {"  ", " *.tmp ", "*/cache/*", "*.tmp"}) {
    field->setText(QString::fromUtf8(typed));
    Q_EMIT field->returnPressed();
  }
  EXPECT_EQ(container.get<ExclusionsController>().value(), (QStringList{"*.tmp", "*/cache/*"}));
  EXPECT_EQ(field->text(), "*.tmp") << "a repeated pattern stays in the field";
  const auto shownRows = [&] {
    QCoreApplication::processEvents();  // a row added to a shown panel shows itself a moment later
    int rows = 0;
    for (QWidget* row : panel().findChildren<QWidget*>(QStringLiteral("exclusionRow"))) rows += row->isVisible() ? 1 : 0;
    return rows;
  };
  EXPECT_EQ(shownRows(), 2);
  auto* maxSize = find<QComboBox>("maxSize");
  EXPECT_EQ(maxSize->currentText(), "No limit");
  maxSize->setCurrentIndex(2);
  // QComboBox emits activated only when a user picks an entry, not for setCurrentIndex, so the
  // test sends the signal itself.
  Q_EMIT maxSize->activated(2);
  EXPECT_EQ(container.get<MaxSizeController>().value(), keep_settings::maxSizeChoices[2]);

  mainButton()->click();
  ASSERT_EQ(scanner->started.size(), 1u);
  EXPECT_EQ(limitsOf(scanner->started.back()).exclusions, (QStringList{"*.tmp", "*/cache/*"}));
  EXPECT_EQ(limitsOf(scanner->started.back()).maxSize, keep_settings::maxSizeChoices[2]);
  // The policy is asked about a file inside the folder, not the folder itself: /ref/x.jpg counts
  // as reference because /ref is locked, and /a/x.jpg does not.
  EXPECT_TRUE(scan().keepPolicy().referenceFolders.contains(QStringLiteral("/ref/x.jpg")));
  EXPECT_FALSE(scan().keepPolicy().referenceFolders.contains(QStringLiteral("/a/x.jpg")));
  scan().onEvent(CancelledEvent{});

  // Unlocked, and the folder gone from the list, nothing is a reference any more.
  lock->click();
  EXPECT_FALSE(container.get<ReferenceFoldersController>().isReference(QStringLiteral("/ref")));
  QCoreApplication::processEvents();
  for (QToolButton* remove : panel().findChildren<QToolButton*>(QStringLiteral("removeExclusion"))) {
    if (remove->isVisible()) {
      remove->click();
      // The list was gathered before the click, so the loop ends here and does not go on through
      // rows the click may have removed. One removal also leaves exactly one of the two patterns
      // to check for.
      break;
    }
  }
  EXPECT_EQ(container.get<ExclusionsController>().value().size(), 1);
  EXPECT_EQ(shownRows(), 1);
}

// A caller that trusts a record's defaults scans as the window does with
// untouched options.
TEST_F(PanelFixture, UntouchedOptionsBuildTheRecordsDefaults) {
  const QStringList roots{QStringLiteral("/a")};
  // Only the roots are given, so every other field keeps the default written in the record itself.
  const std::pair<ScanMode, ScanOptions> cases[] = {
      {ScanMode::exact, ExactScanOptions{roots}},
      {ScanMode::images, ImageScanOptions{roots}},
      {ScanMode::music, AudioScanOptions{roots}},
      {ScanMode::sound, SoundScanOptions{roots}},
      {ScanMode::videos, VideoScanOptions{roots}},
  };
  for (const auto& [mode, record] : cases) {
    // The two sides are compared as text, so a new option is covered here only once describeText
    // prints it.
    EXPECT_EQ(describe(scanRequestFromControllers(roots, mode, optionControllersOf(container)).options), describe(record));
  }
}

TEST_F(PanelFixture, ScanStartReadsOnlyTheCurrentModesControllers) {
  // The one-time reset of the match defaults ran at start-up, not when a
  // controller was first read: an exact scan reads the exact options only.
  folders().add(QStringLiteral("/a"));
  panel().startScan();
  // at(0) throws if no scan was started, which fails the test cleanly. The size 1048576 is 1024 *
  // 1024, the untouched default of the exact mode.
  EXPECT_EQ(describe(scanner->started.at(0)), "exact [/a] minSize=1048576");
  EXPECT_EQ(container.settings().getBool(QStringLiteral("defaults.matchV2")), true);
}

TEST_F(PanelFixture, EmptyFolderListShowsTheEmptyCardAndBlocksScanning) {
  EXPECT_EQ(find<QStackedWidget>("folderArea")->currentWidget()->objectName(), "emptyFoldersCard");
  EXPECT_EQ(find<QLabel>("emptyFolders")->text(), "Add at least one folder to scan");
  EXPECT_EQ(mainButton()->text(), "Scan for duplicates");
  EXPECT_FALSE(mainButton()->isEnabled());
  // Qt ignores click() on a disabled button, so this must not reach the scanner.
  mainButton()->click();
  // With nothing started, the scanner may never have been asked for, so a null pointer counts as
  // no scan just as an empty list does.
  EXPECT_TRUE(scanner == nullptr || scanner->started.empty());

  folders().add(QStringLiteral("/photos"));
  EXPECT_EQ(find<QStackedWidget>("folderArea")->currentWidget()->objectName(), "folderList");
  EXPECT_TRUE(mainButton()->isEnabled());
}

TEST_F(PanelFixture, AddFolderUsesThePickerAndIgnoresCancelAndDuplicates) {
  picked = QStringLiteral("/Data/Photos");
  find<QToolButton>("addFolder")->click();
  EXPECT_EQ(folders().value(), QStringList{"/Data/Photos"});

  panel().addFolder();  // the same folder again
  picked = QStringLiteral("/data/photos");  // another folder on Linux
  panel().addFolder();
  picked.reset();
  panel().addFolder();
  EXPECT_EQ(folders().value(), QStringList({"/Data/Photos", "/data/photos"}));

  // Two folders are listed, so two buttons have this name. The lookup returns the one of the first
  // row, which is why /data/photos remains.
  auto* remove = find<QToolButton>("removeFolder");
  EXPECT_EQ(remove->toolTip(), "Remove");
  remove->click();
  EXPECT_EQ(folders().value(), QStringList{"/data/photos"});
}

TEST_F(PanelFixture, TypedPathAddsTheFolderByteExactOrStaysMarked) {
  tree.mkdir("photos");
  // The single byte 0xE9 is not valid UTF-8. Such a folder name can exist on Linux and must
  // survive the trip through QString and back without losing that byte.
  tree.mkdir(std::string("caf\xe9"));
  tree.write("notes.txt", "x");
  auto* field = find<QLineEdit>("folderPathField");
  EXPECT_EQ(field->placeholderText(), "Type or paste a folder path");
  const QString root = QString::fromStdString(tree.root());
  const QString missing = QStringLiteral("No folder exists at this path");
  const struct {
    QString typed;
    std::optional<std::string> added;  // nothing: refused, the text stays
    QString why;                       // the line under the field when refused
  } cases[] = {
      {root + "/photos/", tree.path("photos"), {}},
      {root + "/caf\\xe9", tree.path(std::string("caf\xe9")), {}},  // as sorvinde-scan prints it
      {root + "/missing", std::nullopt, missing},
      {root + "/notes.txt", std::nullopt, QStringLiteral("This path is a file, not a folder")},
      {"photos", std::nullopt, missing},  // relative: from where?
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const QStringList before = folders().value();
    field->setText(c.typed);
    Q_EMIT field->returnPressed();
    if (c.added) {
      // Must hold before last() is read below; a refused folder would otherwise leave an older
      // entry, or none, to compare with.
      ASSERT_EQ(folders().value().size(), before.size() + 1);
      EXPECT_EQ(toNativePath(folders().value().last()), *c.added);
      EXPECT_TRUE(field->text().isEmpty());
      EXPECT_EQ(field->property("tovrelTone").toString(), "normal");
    } else {
      EXPECT_EQ(folders().value(), before);
      EXPECT_EQ(field->text(), c.typed);
      EXPECT_EQ(field->property("tovrelTone").toString(), "error");
    }
    EXPECT_EQ(shown("folderPathError"), !c.why.isEmpty());
    EXPECT_EQ(find<QLabel>("folderPathError")->text(), c.why);
  }
  // Typing again takes the mark and the reason away; the field's button adds like Enter.
  field->setText(root + "/photos");
  // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent by hand.
  // The last refused case left the field marked, and that mark is what should vanish.
  Q_EMIT field->textEdited(field->text());
  EXPECT_EQ(field->property("tovrelTone").toString(), "normal");
  EXPECT_FALSE(shown("folderPathError"));
  // The first entry is the photos folder from the first case. It is taken out so that adding it
  // again is not refused as a duplicate, and it then comes back as the last entry.
  folders().remove(folders().value().first());
  field->findChild<QAction*>("addTypedFolder")->trigger();
  EXPECT_EQ(toNativePath(folders().value().last()), tree.path("photos"));
}

TEST_F(PanelFixture, DroppedFoldersAreListedByteExactAndNeverTaken) {
  tree.mkdir("music");
  tree.mkdir(std::string("caf\xe9"));
  tree.write("song.mp3", "x");
  const QByteArray root = QByteArray::fromStdString(tree.root());
  auto* area = find<QStackedWidget>("folderArea");
  QMimeData data;
  // Four entries in the text/uri-list form, each ended by CR LF: two folders, one file and one
  // path that does not exist. Only the folders should be listed. %E9 is the percent form of the
  // single byte in the second folder's name.
  data.setData("text/uri-list", "file://" + root + "/music\r\n"
                                "file://" + root + "/caf%E9\r\n"
                                "file://" + root + "/song.mp3\r\n"
                                "file://" + root + "/gone\r\n");
  // Sends the enter event and then the drop, even if the enter was refused, so a refusal is tested
  // at both points. The pair tells whether the enter was accepted and which action the drop
  // settled on, with IgnoreAction for a drop that was not accepted.
  auto drop = [&](Qt::DropActions offered) {
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &enter);
    QDropEvent dropped(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &dropped);
    return std::make_pair(enter.isAccepted(), dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction);
  };

  // A source that could only move the folders away is turned down.
  EXPECT_EQ(drop(Qt::MoveAction), std::make_pair(false, Qt::IgnoreAction));
  EXPECT_TRUE(folders().value().isEmpty());

  // With both actions offered the panel must settle on copy, because a file manager told that a
  // move took place may delete its own folders.
  EXPECT_EQ(drop(Qt::CopyAction | Qt::MoveAction), std::make_pair(true, Qt::CopyAction));
  ASSERT_EQ(folders().value().size(), 2);
  EXPECT_EQ(toNativePath(folders().value()[0]), tree.path("music"));
  EXPECT_EQ(toNativePath(folders().value()[1]), tree.path(std::string("caf\xe9")));

  // While a scan runs the list does not change.
  folders().remove(folders().value()[1]);
  panel().startScan();
  send(EnumeratingEvent{1, 4, QStringLiteral("/a")});
  EXPECT_EQ(drop(Qt::CopyAction), std::make_pair(false, Qt::IgnoreAction));
  EXPECT_EQ(folders().value().size(), 1);
}

TEST_F(PanelFixture, EveryInputIsDisabledWhileScanningAndBackAfterwards) {
  folders().add(QStringLiteral("/a"));
  container.get<ExclusionsController>().add(QStringLiteral("*.tmp"));
  container.get<MusicFuzzyController>().set(true);
  // Visit every mode so that every section's controls exist.
  panel();
  // Exact comes last, so the scans below run in that mode while the controls of the other sections
  // exist but are not shown.
  for (ScanMode mode : {ScanMode::images, ScanMode::music, ScanMode::sound, ScanMode::videos, ScanMode::exact}) {
    container.get<ScanModeController>().set(mode);
  }
  // Every input control of the panel, whatever the mode shows.
  auto inputs = [&] {
    QList<QWidget*> all;
    for (auto* w : panel().findChildren<QToolButton*>()) all << w;
    for (auto* w : panel().findChildren<QComboBox*>()) all << w;
    for (auto* w : panel().findChildren<QSlider*>()) all << w;
    for (auto* w : panel().findChildren<PanelSwitch*>()) all << w;
    for (auto* w : panel().findChildren<QLineEdit*>()) all << w;
    // The button that closes the error card is no input to a scan, so the rule that inputs are
    // locked while scanning does not count it.
    all.removeOne(panel().findChild<QToolButton*>("dismissError"));
    return all;
  };
  // Add, the folder's lock and remove; the path field and its add button;
  // the exclusion field, its add button and the exclusion's remove button;
  // mode; seven option drop-downs and the largest size; four sliders; the
  // switch.
  ASSERT_EQ(inputs().size(), 3 + 2 + 3 + 1 + 8 + 4 + 1);

  const ScanEvent running[] = {EnumeratingEvent{1, 4, "/a"}, HashingEvent{1, std::nullopt, "/a/x"},
                               ComparingEvent{1, 6}};
  panel().startScan();
  for (const ScanEvent& e : running) {
    send(e);
    for (QWidget* w : inputs()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(mainButton()->text(), "Stop scanning");
    EXPECT_TRUE(mainButton()->isEnabled());
    EXPECT_TRUE(shown("progressCard"));
  }
  // While a scan runs the same button stops it. The click only sends the request; the phase
  // changes when the scanner reports back, so the text stays until the cancelled event.
  mainButton()->click();
  EXPECT_EQ(scanner->cancels, 1);
  EXPECT_EQ(mainButton()->text(), "Stop scanning") << "the panel waits for the scan to report";

  send(CancelledEvent{});
  for (QWidget* w : inputs()) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(mainButton()->text(), "Scan for duplicates");
  EXPECT_FALSE(shown("progressCard"));
  EXPECT_FALSE(shown("errorCard"));
  EXPECT_FALSE(shown("statsLine"));
}

TEST_F(PanelFixture, ProgressCardShowsTheDetailOnlyWhenThereIsOne) {
  folders().add(QStringLiteral("/a"));
  panel().startScan();
  send(HashingEvent{3, std::nullopt, "/a/file.bin"});
  // Draws the waiting progress at once, so the label can be read without waiting for the next
  // frame.
  panel().flush();
  auto* bar = panel().findChild<TovrelProgressBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->label(), "Hashing 3 files");
  EXPECT_EQ(bar->value(), std::nullopt);
  EXPECT_TRUE(shown("progressDetail"));
  send(ComparingEvent{2, 8});
  EXPECT_EQ(bar->label(), "Hashing 3 files") << "progress is drawn once per frame";
  // Runs the event loop until the next frame has drawn the second event, for two seconds at most.
  // Then 2 of 8 pairs gives 0.25, and the detail line goes because comparing names no file.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->label() == "Comparing 2 / 8 pairs"; }, 2000));
  EXPECT_EQ(bar->value(), 0.25);
  EXPECT_FALSE(shown("progressDetail"));
}

TEST_F(PanelFixture, ErrorCardAndStatisticsLineFollowTheOutcome) {
  folders().add(QStringLiteral("/a"));
  panel().startScan();
  send(FailedEvent{QStringLiteral("Permission denied")});
  EXPECT_TRUE(shown("errorCard"));
  EXPECT_EQ(find<TovrelElidedLabel>("errorText")->text(), "Permission denied");
  EXPECT_EQ(find<QToolButton>("dismissError")->toolTip(), "Close");
  find<QToolButton>("dismissError")->click();
  // Closing the card resets the scan state itself and does not merely hide the widget.
  EXPECT_EQ(scan().state().phase, ScanPhase::idle);
  EXPECT_FALSE(shown("errorCard"));

  panel().startScan();
  // The line shows the first two figures, 3 folders and 12 files. The other two do not appear in
  // it.
  send(CompletedEvent{ScanStats{3, 12, 20, 1000}});
  EXPECT_TRUE(shown("statsLine"));
  EXPECT_EQ(find<QLabel>("statsLine")->text(), "3 dirs · 12 files checked");
  ScanStats fromCache{3, 12, 20, 1000};
  fromCache.filesFromCache = 1;
  fromCache.cacheProblem = ScanCacheProblem::replaced;
  panel().startScan();
  send(CompletedEvent{fromCache});
  EXPECT_EQ(find<QLabel>("statsLine")->text(), "3 dirs · 12 files checked · 1 file from cache · damaged scan cache replaced");
  // The minimum size of the mode scanned is never silent about what it left out.
  ScanStats leftOut{3, 12, 20, 1000};
  // The notice names the limit of the mode that was scanned. This is the exact mode with its
  // default of 1048576 bytes, written as 1 MB with a no-break space.
  leftOut.filesBelowMinSize = 7;
  panel().startScan();
  send(CompletedEvent{leftOut});
  EXPECT_EQ(find<QLabel>("statsLine")->text(),
            QString::fromUtf8("3 dirs · 12 files checked · 7 files smaller than 1\u00a0MB were not compared"));
  // Videos left out of the comparison are counted, each kind apart.
  ScanStats videos{1, 5, 5, 1000};
  // Only the lengths of these lists reach the line, two unreadable and one too uniform. The single
  // folder also checks the singular form, 1 dir.
  videos.unreadable = QStringList{"/v/broken.mp4", "/v/notes.mp4"};
  videos.tooUniform = QStringList{"/v/black.mp4"};
  panel().startScan();
  send(CompletedEvent{videos});
  EXPECT_EQ(find<QLabel>("statsLine")->text(),
            "1 dir · 5 files checked · could not be read: 2 · too uniform to compare: 1");
  panel().startScan();
  EXPECT_FALSE(shown("statsLine"));
  EXPECT_TRUE(shown("progressCard"));
}

TEST_F(PanelFixture, FuzzySwitchShowsThePercentSliderAtOnce) {
  container.get<ScanModeController>().set(ScanMode::music);
  // Stored while the switch is still off, so the slider must show 70 when its row appears, not a
  // default of its own.
  container.get<MusicFuzzyPercentController>().set(70);
  auto* row = find<QWidget>("fuzzyPercentRow");
  EXPECT_FALSE(row->isVisibleTo(&panel()));

  find<PanelSwitch>("fuzzySwitch")->click();
  EXPECT_TRUE(container.get<MusicFuzzyController>().value());
  // Checked with no event processing after the click, so the row has to appear within the click
  // itself.
  EXPECT_TRUE(row->isVisibleTo(&panel()));
  EXPECT_EQ(find<StepSlider>("fuzzyPercent")->chosenValue(), 70);
}

// Tab walks the panel top to bottom in every mode, through the rows and each
// mode's own options, though the panel opened in another mode and built the
// rows and sections after its other controls.
TEST_F(PanelFixture, TabReachesEveryControlOfEveryMode) {
  panel();
  folders().add(QStringLiteral("/a"));
  container.get<ExclusionsController>().add(QStringLiteral("*.tmp"));
  container.get<MusicFuzzyController>().set(true);
  const struct {
    ScanMode mode;
    QStringList own;
  } modes[] = {
      {ScanMode::images, {"imageSimilarity", "imageMinSize"}},
      {ScanMode::music, {"musicFields", "fuzzySwitch", "fuzzyPercent", "musicTolerance"}},
      {ScanMode::sound, {"soundThreshold", "soundDuration"}},
      {ScanMode::videos, {"videoSimilarity", "videoMinSize", "videoDurationTolerance"}},
      {ScanMode::exact, {"exactMinSize"}},
  };
  // These controls come before the options in every mode. With the mode's own controls and the two
  // after them, the longest walk is music: 7 + 4 + 2 = 13 stops.
  const QStringList above{"addFolder", "folderPathField", "referenceFolder", "removeFolder",
                          "exclusionField", "removeExclusion", "modeBox"};
  for (const auto& m : modes) {
    container.get<ScanModeController>().set(m.mode);
    // Changing the mode fades one section into the other, so the walk begins only once the new
    // section has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().optionSections()->isFading(); }, 2000));
    find<QWidget>("addFolder")->setFocus(Qt::TabFocusReason);
    QStringList visited{panel().focusWidget()->objectName()};
    // The limit of 20 lies above the longest expected walk of 13 and ends the loop if Tab goes
    // round in a circle without reaching the scan button.
    while (visited.size() < 20 && visited.back() != QStringLiteral("mainButton")) {
      QTest::keyClick(panel().focusWidget(), Qt::Key_Tab);
      visited << panel().focusWidget()->objectName();
    }
    const QStringList expected = above + m.own + QStringList{"maxSize", "mainButton"};
    EXPECT_EQ(visited, expected) << static_cast<int>(m.mode);
  }
}

// Enter on the focused scan button starts the scan, as Space does.
TEST_F(PanelFixture, EnterPressesTheFocusedScanButton) {
  folders().add(QStringLiteral("/a"));
  mainButton()->setFocus(Qt::TabFocusReason);
  // By default a Qt push button outside a dialog answers Space but not Return, so Return has to be
  // checked separately.
  QTest::keyClick(mainButton(), Qt::Key_Return);
  EXPECT_EQ(scanner->started.size(), 1u);
  scan().onEvent(CancelledEvent{});
}

// The room a line edit leaves for text between its frame, padding and
// actions: where the cursor of an empty field stands when aligned left and
// when aligned right.
int textRoom(QLineEdit* field) {
  const QString typed = field->text();
  const Qt::Alignment alignment = field->alignment();
  field->clear();
  // The field places its text while it paints.
  const auto cursorAt = [field](Qt::Alignment where) {
    field->setAlignment(where);
    // The picture is thrown away; grab is called because it makes the field paint, and without
    // that the cursor would still be reported at its earlier place.
    field->grab();
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
  };
  const int left = cursorAt(Qt::AlignLeft);
  const int right = cursorAt(Qt::AlignRight);
  field->setAlignment(alignment);
  field->setText(typed);
  // With nothing typed, the two cursor positions mark the two ends of the text area. A cursor at 8
  // on the left and at 208 on the right means 200 pixels of room.
  return right - left;
}

// Every language's hints fit the panel's fields whole, in the theme's type.
TEST_F(PanelFixture, EveryLanguagesFieldHintsFitTheirFields) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  // Must come before measuring, since both the width of a hint and the padding around it depend on
  // the theme.
  applyTheme(*app, TovrelTheme::light());
  panel().resize(ControlPanel::kWidth, 900);
  for (TovrelLocale locale : kTovrelLocales) {
    container.get<TovrelLocaleController>().set(locale);
    for (const char* name : {"folderPathField", "exclusionField"}) {
      auto* field = find<QLineEdit>(name);
      const int needed = field->fontMetrics().horizontalAdvance(field->placeholderText());
      // Both sides are pixel widths, taken after the locale change has put the new hint into the
      // field.
      EXPECT_LE(needed, textRoom(field)) << static_cast<int>(locale) << " " << name << ": "
                                         << field->placeholderText().toStdString();
    }
  }
}

TEST_F(PanelFixture, SlidersStoreEveryStepAndDropDownsTheirChoice) {
  container.get<ScanModeController>().set(ScanMode::sound);
  auto* slider = find<StepSlider>("soundThreshold");
  std::vector<std::int64_t> stored;
  QObject::connect(&container.get<SoundThresholdController>(), &OptionController::changed,
                   [&] { stored.push_back(container.get<SoundThresholdController>().value()); });
  // Going to the minimum stores 50, and each single step adds 5, so the controller must report 50,
  // 55 and 60: every step is stored, not just the last.
  slider->setValue(slider->minimum());
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(stored, (std::vector<std::int64_t>{50, 55, 60}));
  EXPECT_EQ(find<QLabel>("soundThresholdText")->text(), "Similarity: Very loose (60%)");

  auto* duration = find<QComboBox>("soundDuration");
  ASSERT_EQ(duration->count(), 5);
  EXPECT_EQ(duration->itemText(0), "Auto (5% + 3 s)");
  Q_EMIT duration->activated(3);
  EXPECT_EQ(container.get<SoundDurationController>().value(), SoundDurationChoice::custom(seconds(5)));

  container.get<ScanModeController>().set(ScanMode::exact);
  auto* sizes = find<QComboBox>("exactMinSize");
  QStringList labels;
  for (int i = 0; i < sizes->count(); ++i) labels << sizes->itemText(i);
  EXPECT_EQ(labels, QString::fromUtf8("Any size|≥ 100\u00A0KB|≥ 1\u00A0MB|≥ 10\u00A0MB|≥ 100\u00A0MB").split('|'));
  // Nothing was chosen here, so the entry at index 2, 1 MB, is the stored default.
  EXPECT_EQ(sizes->currentIndex(), 2);
}

TEST_F(PanelFixture, UnlistedStoredSizeIsShownAsItsOwnEntry) {
  // Written straight to the settings before the panel exists, as a value from an earlier run would
  // be. 1572864 bytes are 1536 * 1024, hence the label 1,536 KB.
  settings->setInt(QString::fromLatin1(exact_mode::minSize.key), 1572864);
  auto* sizes = find<QComboBox>("exactMinSize");
  ASSERT_EQ(sizes->count(), 6);
  EXPECT_EQ(sizes->currentText(), QString::fromUtf8("≥ 1,536\u00A0KB"));
  // The five usual sizes take indexes 0 to 4, so 5 is the added entry. Choosing it must keep the
  // exact number of bytes and not round to a listed size.
  Q_EMIT sizes->activated(5);
  EXPECT_EQ(container.get<ExactMinSizeController>().value(), 1572864);
}

TEST_F(PanelFixture, ModeDropDownSwitchesTheSectionAndLanguageSwitchesTexts) {
  auto* modes = find<QComboBox>("modeBox");
  ASSERT_EQ(modes->count(), 5);
  EXPECT_EQ(modes->itemText(1), "Similar images");
  EXPECT_EQ(modes->itemText(4), "Similar videos");
  Q_EMIT modes->activated(1);
  EXPECT_EQ(container.get<ScanModeController>().value(), ScanMode::images);
  OptionSections* sections = panel().optionSections();
  EXPECT_EQ(sections->mode(), ScanMode::images);
  // The section reports its new mode at once, while the change on screen is still under way. Which
  // section is visible is therefore checked only after the fade.
  EXPECT_TRUE(sections->isFading());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !sections->isFading(); }, 2000));
  EXPECT_TRUE(sections->section(ScanMode::images)->isVisibleTo(&panel()));
  EXPECT_FALSE(sections->section(ScanMode::exact)->isVisibleTo(&panel()));

  container.get<TovrelLocaleController>().set(TovrelLocale::de);
  const AppStrings& de = appStringsFor(TovrelLocale::de);
  EXPECT_EQ(mainButton()->text(), de.scanButton());
  EXPECT_EQ(modes->itemText(1), de.modeImages());
  // The new language replaces the texts of the entries, and the selection must stay on the same
  // entry while that happens.
  EXPECT_EQ(modes->currentIndex(), 1);
}

TEST_F(PanelFixture, ThemeChangeRedrawsFolderCardsInPlace) {
  // The toolkit walks every widget while it announces a new palette; a panel
  // that rebuilt its folder cards then would free widgets under its feet.
  folders().add(QStringLiteral("/a"));
  folders().add(QStringLiteral("/b"));
  panel();
  // The widget pointers are kept to be compared after the theme changes. Equal lists mean the same
  // card objects in the same order, while rebuilt cards would be different objects.
  const QList<QWidget*> cards = panel().findChildren<QWidget*>(QStringLiteral("folderCard"));
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  // Going to dark and back to light gives at least one real palette change whichever of the two
  // was active, and leaves the shared application in the light theme.
  applyTheme(*app, TovrelTheme::dark());
  applyTheme(*app, TovrelTheme::light());
  EXPECT_EQ(panel().findChildren<QWidget*>(QStringLiteral("folderCard")), cards);
}

}  // namespace
