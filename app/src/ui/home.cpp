/*
 * Assembles the main screen and wires its parts to the controllers held by the state container.
 * The constructor builds the panel and the results area first, then the shell around them, and
 * only then fills the shell's menu, since the menu comes from the shell. The helpers share one
 * pattern: connect to a signal, then apply the current value once, because the signal reports
 * later changes only. defineSorvindeHomeEntries must have run on the container before a home is
 * built from it.
 */
#include "app/src/ui/home.h"

#include "app/src/di/hidden_groups_controller.h"
#include "app/src/di/playback_controller.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_entries.h"
#include "app/src/di/option_controllers.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/pipeline/scan_results.h"
#include "app/src/ui/audio_player_qt.h"
#include "app/src/ui/control_panel.h"
#include "app/src/ui/hidden_groups_dialog.h"
#include "app/src/ui/notices.h"
#include "app/src/ui/results_area.h"
#include "app/src/ui/thumbnail_cache.h"
#include "core/src/app/locale_controller.h"
#include "core/src/app/shell.h"
#include "core/src/app/state_container.h"
#include "core/src/app/taskbar_busy_controller.h"
#include "core/src/platform/native_path.h"
#include "core/src/services/settings.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The results show what plays and ask the playback controller to play.
void followPlayback(ResultsArea& results, PlaybackController& playback) {
  QObject::connect(&results, &ResultsArea::playbackToggleRequested, &playback, &PlaybackController::toggle);
  QObject::connect(&results, &ResultsArea::volumeChangeRequested, &playback, &PlaybackController::setVolume);
  // The results are the context object, so the connection ends with them and the captured
  // reference is not used afterwards. A failed path is an extra to the state: path and volume are
  // applied first, then the failure is shown.
  QObject::connect(&playback, &PlaybackController::stateChanged, &results, [&results](const PlaybackState& state) {
    results.setPlaybackState(state.path, state.volume);
    if (state.failedPath) results.showPlaybackFailure(*state.failedPath, state.noOutputDevice);
  });
  results.setPlaybackState(playback.state().path, playback.state().volume);
}

// "Save review…", "Open review…" and "Export CSV…" at the top of the
// window's menu, in the current language.
void addReviewActions(QMenu& menu, ResultsArea& results, TovrelLocaleController& locale) {
  // With no action in the menu, first is null and the insert calls append instead.
  QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
  auto* save = new QAction(&menu);
  auto* open = new QAction(&menu);
  auto* exportCsv = new QAction(&menu);
  save->setObjectName(QStringLiteral("saveReviewAction"));
  open->setObjectName(QStringLiteral("openReviewAction"));
  exportCsv->setObjectName(QStringLiteral("exportCsvAction"));
  menu.insertActions(first, {save, open, exportCsv});
  menu.insertSeparator(first);
  QObject::connect(save, &QAction::triggered, &results, &ResultsArea::saveReview);
  QObject::connect(open, &QAction::triggered, &results, &ResultsArea::openReview);
  QObject::connect(exportCsv, &QAction::triggered, &results, &ResultsArea::exportCsv);
  // The lambda holds the locale controller by reference and looks the texts up at each run, so it
  // serves both the first titles and later language changes.
  const auto retranslate = [save, open, exportCsv, &locale] {
    const AppStrings& strings = appStringsFor(locale.locale());
    save->setText(strings.saveReviewAction());
    open->setText(strings.openReviewAction());
    exportCsv->setText(strings.exportCsvAction());
  };
  QObject::connect(&locale, &TovrelLocaleController::changed, &menu, retranslate);
  retranslate();
}

// "Hidden groups" in the window's menu: the list of what "Not duplicates"
// hid, each with "Show again".
void addHiddenGroupsEntry(QMenu& menu, QWidget& window, HiddenGroupsController& hidden,
                          TovrelLocaleController& locale, NoticeBar& notices) {
  QAction* entry = menu.addAction(QString());
  entry->setObjectName(QStringLiteral("hiddenGroupsAction"));
  QObject::connect(entry, &QAction::triggered, &window, [&window, &hidden, &locale, &notices] {
    const AppStrings& strings = appStringsFor(locale.locale());
    // The dialog lives on the stack and exec blocks until it closes, so the captured texts are
    // those of the language at opening.
    HiddenGroupsDialog dialog(hidden, strings, &window);
    QObject::connect(&dialog, &HiddenGroupsDialog::shownAgain, &notices,
                     [&notices, &strings] { notices.post(strings.shownAgainNotice()); });
    dialog.exec();
  });
  const auto retitle = [entry, &locale] { entry->setText(appStringsFor(locale.locale()).hiddenGroupsAction()); };
  QObject::connect(&locale, &TovrelLocaleController::changed, entry, retitle);
  retitle();
}

// "Undo last trash" in the window's menu and on Ctrl+Z, for as long as the
// last move to the trash can be taken back.
void addUndoEntry(QMenu& menu, QWidget& window, ResultsArea& results, TovrelLocaleController& locale) {
  auto* undo = new QAction(&menu);
  undo->setObjectName(QStringLiteral("undoLastTrashAction"));
  undo->setShortcut(QKeySequence::Undo);
  // The shortcut works wherever the focus is in the window; a text field
  // keeps its own Ctrl+Z.
  undo->setShortcutContext(Qt::WindowShortcut);
  undo->setEnabled(results.canUndo());
  // Runs after addReviewActions, so undo lands above those actions and joins their block before
  // the separator.
  QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
  menu.insertAction(first, undo);
  // Adding the action to the window as well binds the shortcut to the window, so that it does not
  // depend on the popup menu being open.
  window.addAction(undo);
  QObject::connect(undo, &QAction::triggered, &results, &ResultsArea::undoLastTrash);
  QObject::connect(&results, &ResultsArea::undoAvailableChanged, undo, &QAction::setEnabled);
  const auto retranslate = [undo, &locale] { undo->setText(appStringsFor(locale.locale()).undoLastTrash()); };
  QObject::connect(&locale, &TovrelLocaleController::changed, undo, retranslate);
  retranslate();
}

// Results of a mode other than the chosen one are dimmed under a note.
void followChosenMode(ResultsArea& results, ScanModeController& mode) {
  QObject::connect(&mode, &ScanModeController::changed, &results, [&results, &mode] { results.setChosenMode(mode.value()); });
  results.setChosenMode(mode.value());
}

}  // namespace

SorvindeHome::SorvindeHome(StateContainer& container, QWidget* parent) : QWidget(parent) {
  const FileSystem& fs = container.get<FileSystemEntry>().fileSystem;
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  panel_ = new ControlPanel(container.get<FoldersController>(), container.get<ScanModeController>(),
                            optionControllersOf(container), container.get<ScanController>(),
                            container.get<TovrelLocaleController>(), fs, body);
  auto* divider = new QFrame(body);
  divider->setProperty("tovrelRole", QStringLiteral("divider"));
  divider->setFixedWidth(1);
  results_ = new ResultsArea(container.get<ScanController>(), container.get<TovrelLocaleController>(),
                             container.get<ThumbnailCache>(), fs, body);
  followPlayback(*results_, container.get<PlaybackController>());
  // A rule picked for every group is the next scans' rule too.
  KeepRuleController& keepRule = container.get<KeepRuleController>();
  connect(results_, &ResultsArea::keepRuleChosen, &keepRule, [&keepRule](KeepRule rule) { keepRule.set(rule); });
  // A folder locked or unlocked after a scan takes effect on the listed groups at once.
  FoldersController& folders = container.get<FoldersController>();
  // This bundle is a local, so the handler below keeps a copy; folders and mode are references to
  // controllers in the container, which outlives this screen.
  const OptionControllers options = optionControllersOf(container);
  ScanModeController& mode = container.get<ScanModeController>();
  connect(&options.referenceFolders, &OptionController::changed, results_, [this, &fs, &folders, &mode, options] {
    // Builds a request from the present choices as for a new scan, yet takes only the reference
    // folders from its policy; no scan is started.
    const ScanRequest request = scanRequestFromControllers(folders.value(), mode.value(), options);
    results_->applyReferenceFolders(keepPolicyOf(fs, request).referenceFolders);
  });
  // Told once, at start-up: the user's old settings are kept, not lost.
  if (const std::optional<QString> keptAs = container.settings().damagedFileKeptAs()) {
    const AppStrings& strings = appStringsFor(container.get<TovrelLocaleController>().locale());
    results_->notices()->post(strings.settingsDamaged(displayPath(*keptAs)));
  }
  row->addWidget(panel_);
  row->addWidget(divider);
  row->addWidget(results_, 1);

  shell_ = new TovrelShell(container, body, this);
  addReviewActions(*shell_->overflowMenu(), *results_, container.get<TovrelLocaleController>());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(shell_);

  showScansOnTaskbar(container.get<ScanController>(), container.get<TovrelTaskbarBusyController>());
  // The call order shapes the menu: clearing the cache and the hidden groups are appended at the
  // end, while undo goes to the very top.
  addClearCacheEntry(*shell_, container.get<ScanController>(), container.get<TovrelLocaleController>(),
                     *results_->notices(), fs, ScanCache::defaultPath());
  addUndoEntry(*shell_->overflowMenu(), *this, *results_, container.get<TovrelLocaleController>());
  addHiddenGroupsEntry(*shell_->overflowMenu(), *this, container.get<HiddenGroupsController>(),
                       container.get<TovrelLocaleController>(), *results_->notices());
  followChosenMode(*results_, container.get<ScanModeController>());
  // "Include smaller files": the scan's mode without its minimum size, scanned again.
  connect(results_, &ResultsArea::includeSmallerFilesRequested, this, [this, &container] {
    ScanController& scan = container.get<ScanController>();
    if (scan.progressState().isRunning() || !scan.mode()) return;
    if (*scan.mode() == ScanMode::images) {
      container.get<ImageMinSizeController>().set(0);
    } else {
      container.get<ExactMinSizeController>().set(0);
    }
    // Size and mode are set before startScan, so that the new scan can pick both up.
    container.get<ScanModeController>().set(*scan.mode());
    panel_->startScan();
  });
}

// Measures first, clears second, reports third: after the clearing the old size could no longer be
// read. The path is captured by value because the parameter may be gone by the time the entry is
// clicked.
void addClearCacheEntry(TovrelShell& shell, ScanController& scan, TovrelLocaleController& language,
                        NoticeBar& notices, const FileSystem& fs, const QString& cachePath) {
  QAction* entry = shell.overflowMenu()->addAction(QString());
  entry->setObjectName(QStringLiteral("sorvindeClearScanCache"));
  QObject::connect(entry, &QAction::triggered, &scan, [&scan, &language, &notices, &fs, cachePath] {
    // What the database and its journal hold now is what goes.
    std::int64_t bytes = 0;
    for (const QString& file : {cachePath, cachePath + QStringLiteral("-wal")}) {
      // A file without a status adds nothing, so a cache that was never written counts as 0 bytes.
      // A 3 MiB database with a 1 MiB journal counts as 4 MiB.
      if (const std::optional<FileStatus> status = fs.status(file)) bytes += status->size;
    }
    scan.clearScanCache();
    const AppStrings& strings = appStringsFor(language.locale());
    notices.post(strings.scanCacheCleared(formatBytes(bytes, strings.locale())));
  });
  const auto retitle = [entry](TovrelLocale locale) { entry->setText(appStringsFor(locale).clearScanCache()); };
  QObject::connect(&language, &TovrelLocaleController::changed, entry, retitle);
  retitle(language.locale());
}

void defineSorvindeHomeEntries(StateContainer& container) {
  defineSorvindeEntries(container);
  definePlaybackEntry(container, [&container] {
    return std::make_unique<QtAudioPlayer>(container.get<FileSystemEntry>().fileSystem);
  });
  // Thumbnails are kept for one scan: cleared when the next one starts.
  if (!container.isDefined<ThumbnailCache>()) {
    container.define<ThumbnailCache>(
        [](StateContainer& c) {
          auto cache = std::make_unique<ThumbnailCache>();
          // The unique pointer moves to the caller on return while the cache stays at the same
          // address, so the hook's raw pointer remains right as long as the cache lives. The hook
          // is set when the cache is made, not at registration.
          ThumbnailCache* raw = cache.get();
          c.get<ScanController>().setBeforeScanHook([raw] { raw->clear(); });
          return cache;
        },
        [](ThumbnailCache& cache) { cache.clear(); });
  }
  if (!container.isDefined<TovrelTaskbarBusyController>()) {
    container.define<TovrelTaskbarBusyController>(
        [](StateContainer&) { return std::make_unique<TovrelTaskbarBusyController>(); });
  }
}

void showScansOnTaskbar(ScanController& scan, TovrelTaskbarBusyController& busy) {
  // A unique connection is recognised by its member functions, so a lambda would not do here. A
  // repeated call adds no second link and merely sets the present state again.
  QObject::connect(&scan, &ScanController::runningChanged, &busy, &TovrelTaskbarBusyController::set,
                   Qt::UniqueConnection);
  busy.set(scan.progressState().isRunning());
}

// The widget has no parent yet; whoever calls this has to take ownership.
QWidget* buildSorvindeHome(StateContainer& container) { return new SorvindeHome(container); }
