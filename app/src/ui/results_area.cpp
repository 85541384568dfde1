/*
 * Binds the scan controller's state to the header, the file groups and the Folders view, and
 * carries the user's actions back to the controller and to the deletion. A state change only marks
 * a redraw as pending; draw() then copies the state into shown_, passes on what changed and picks
 * the empty page or the results page. Actions such as ticking copies, saving or deleting call
 * flush() first, so they don't work on a state that is a frame old. Removals go through
 * ResultsDeletion, whose hooks and signals update the groups, the counts of dealt files and the
 * single move that can be undone. Slow file work runs on worker threads, and its outcome is
 * applied in their finished handlers on the interface thread.
 */
#include "app/src/ui/results_area.h"

#include "app/src/di/playback_controller.h"
#include "app/src/di/scan_controller.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"
#include "app/src/logic/media/frame_helper_pool.h"
#include "app/src/logic/review/review_check.h"
#include "app/src/logic/review/review_csv.h"
#include "app/src/logic/review/review_report.h"
#include "app/src/logic/removal/trash_undo.h"
#include "app/src/ui/dialog_folders.h"
#include "app/src/ui/folder_groups_view.h"
#include "app/src/ui/image_viewer.h"
#include "app/src/ui/notices.h"
#include "app/src/ui/results_confirm_dialog.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/results_list.h"
#include "app/src/ui/results_model.h"
#include "app/src/ui/review_opening.h"
#include "app/src/ui/results_text.h"
#include "app/src/ui/thumbnail.h"
#include "app/src/ui/thumbnail_cache.h"
#include "app/src/ui/video_viewer.h"
#include "core/src/app/locale_controller.h"
#include "core/src/platform/shell_open.h"
#include "core/src/ui/theme.h"
#include "core/src/ui/widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One redraw per frame at most while states stream in.
constexpr int kFrameMs = 33;
// While a scan runs the summary changes a few times a second, not every
// frame: each change re-measures the header's wrapping texts.
constexpr int kSummaryMs = 250;
// A video that keeps the helper longer than this shows the broken tile.
constexpr FrameHelper::Limits kReviewHelperLimits{std::chrono::seconds(20), 10};

}  // namespace

// Members are initialised in the order of their declaration, so videoHelpers_ has to be declared
// before thumbnails_, whose initialiser already uses it.
ResultsArea::ResultsArea(ScanController& scan, TovrelLocaleController& locale, ThumbnailCache& cache,
                         const FileSystem& fs, QWidget* parent)
    : QWidget(parent),
      scan_(scan),
      locale_(locale),
      fs_(fs),
      videoHelpers_(std::make_shared<FrameHelperPool>(defaultFramesHelperPath(), kReviewHelperLimits)),
      thumbnails_(std::make_unique<ThumbnailLoader>(cache, fs, ThumbnailLoader::picturesAndVideos(fs, videoHelpers_))) {
  // The deletion can be made before build() creates the notices and the model: the hooks only
  // capture `this` and reach for those members when they are called.
  deletion_ = std::make_unique<ResultsDeletion>(defaultHooks());
  connectDeletion();
  build();
  // Both timers fire once per request; scheduleFlush() and showSummary() start them again with
  // whatever is left of their interval.
  flushTimer_.setSingleShot(true);
  connect(&flushTimer_, &QTimer::timeout, this, [this] { draw(true); });
  summaryTimer_.setSingleShot(true);
  connect(&summaryTimer_, &QTimer::timeout, this, [this] { showSummary(false); });
  connect(&scan_, &ScanController::stateChanged, this, &ResultsArea::onState);
  connect(&locale_, &TovrelLocaleController::changed, this, &ResultsArea::retranslate);
  // An empty state is the baseline the first draw compares with. pending_ is set by hand because
  // draw() returns at once without it, and the controller may already hold results.
  shown_ = ScanUiState{};
  pending_ = true;
  flush();
  retranslate();
}

// C++ destroys the members of this class before the QWidget base deletes its children. Left to Qt,
// the list would still exist when thumbnails_, which it was built with, is already gone.
ResultsArea::~ResultsArea() {
  // Tiles go before the loader that feeds them.
  delete list_;
  list_ = nullptr;
}

// Looked up at every call rather than stored, so the next text after a change of language is
// already in the new one.
const AppStrings& ResultsArea::strings() const { return appStringsFor(locale_.locale()); }

// How a deletion asks, reports and hands back its results when it runs inside this area. The texts
// are fetched when a question is asked, not when the hooks are made, so they follow the language.
// The hooks hold a bare `this` and must not be called after the area is gone.
DeletionHooks ResultsArea::defaultHooks() {
  DeletionHooks hooks = platformDeletionHooks(
      fs_, [this](int count) { return DeleteConfirmDialog::ask(strings(), count, window()); },
      [this](int groups) { return DeleteConfirmDialog::askEveryCopy(strings(), groups, window()); },
      [this](const QString& text) { notices_->post(text); },
      [this](const QStringList& paths) { scan_.applyDeleted(paths); },
      [this](const QHash<QString, QString>& reasons) { model_->addKeptReasons(reasons); });
  hooks.confirmLink = [this](int count, RemovalMethod kind) {
    return DeleteConfirmDialog::askLink(strings(), count, kind, window());
  };
  hooks.offerUndo = [this](const QList<TrashedItem>& items, const QList<DuplicateGroup>& before) {
    offerUndo(items, before);
  };
  return hooks;
}

// Replaces the whole deletion object. Its signal connections go with the old object, so
// connectDeletion() has to run again or removed files would no longer be counted.
void ResultsArea::setDeletionHooks(DeletionHooks hooks) {
  // Hooks that name no file system act through the area's own.
  if (!hooks.fileSystem) hooks.fileSystem = &fs_;
  deletion_ = std::make_unique<ResultsDeletion>(std::move(hooks));
  connectDeletion();
}

// Records the move before reading the generation, since setLastTrash() raises it. If the
// generation goes from 4 to 5 here, the notice keeps 5; any later call of setLastTrash() makes it
// 6, and the old button then does nothing. orderBeforeAction_ was filled when the action started.
void ResultsArea::offerUndo(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before) {
  setLastTrash(LastTrash{items, before, orderBeforeAction_});
  const int generation = trashGeneration_;
  // The notice's "Undo" takes back this move only, while it is still the last.
  notices_->post(strings().movedToRecycle(items.size()), strings().undoAction(), [this, generation] {
    if (generation == trashGeneration_) undoLastTrash();
  });
}

// Flattens the ticks of all groups into one set of paths; the group keys are dropped, and
// showOpenedReview() finds the group again by looking for each path.
QSet<QString> ResultsArea::tickedPaths() const {
  QSet<QString> ticked;
  for (const OrderedPathSet& paths : selection_.selection()) {
    for (const QString& path : paths.paths()) ticked.insert(path);
  }
  return ticked;
}

// Writes through the deletion's file system, so hooks set by setDeletionHooks() also decide where
// reviews and CSV files go. Exactly one notice is posted, with the reason if saving failed.
void ResultsArea::writeFile(const QString& path, const std::string& bytes, const QString& doneText) {
  if (const FsResult<Done> saved = deletion_->fileSystem().saveDocument(path, bytes); !saved.ok()) {
    notices_->post(strings().fileNotSaved(saved.error.reason));
  } else {
    notices_->post(doneText);
  }
}

void ResultsArea::saveReview() {
  const AppStrings& s = strings();
  const QString path = QFileDialog::getSaveFileName(
      window(), s.saveReviewAction(), dialogStartPath(DialogKind::reviews, QStringLiteral("review.json")),
      s.reviewFileFilter());
  // An empty path means the dialog was cancelled. The remembered choice is left alone then, so the
  // next dialog still starts from the last file really chosen.
  if (path.isEmpty()) return;
  rememberDialogChoice(DialogKind::reviews, path);
  saveReviewTo(path);
}

void ResultsArea::openReview() {
  const AppStrings& s = strings();
  const QString path = QFileDialog::getOpenFileName(window(), s.openReviewAction(),
                                                    dialogStartFolder(DialogKind::reviews), s.reviewFileFilter());
  if (path.isEmpty()) return;
  rememberDialogChoice(DialogKind::reviews, path);
  openReviewFrom(path);
}

void ResultsArea::exportCsv() {
  const AppStrings& s = strings();
  const QString path = QFileDialog::getSaveFileName(
      window(), s.exportCsvAction(), dialogStartPath(DialogKind::reviews, QStringLiteral("review.csv")),
      s.csvFileFilter());
  if (path.isEmpty()) return;
  rememberDialogChoice(DialogKind::reviews, path);
  exportCsvTo(path);
}

// Saves only finished results: without a request, under a running scan or with no groups there is
// just a notice. The flush brings shown_ and the ticks up to date before either is read.
void ResultsArea::saveReviewTo(const QString& path) {
  flush();
  const std::optional<ScanRequest> request = scan_.request();
  if (!request || shown_.isRunning() || shown_.groups.isEmpty()) {
    notices_->post(strings().nothingToSave());
    return;
  }
  // Falls back to the present time in UTC when the controller has no valid time for its results.
  const QDateTime found = scan_.foundAt().isValid() ? scan_.foundAt() : QDateTime::currentDateTimeUtc();
  const ReviewReport report{*request, found, shown_.groups, tickedPaths()};
  writeFile(path, reviewReportJson(report), strings().reviewSaved());
}

// Needs no request and doesn't wait for the scan to end, unlike saveReviewTo(): during a scan it
// writes the groups found up to now.
void ResultsArea::exportCsvTo(const QString& path) {
  flush();
  if (shown_.groups.isEmpty()) {
    notices_->post(strings().nothingToSave());
    return;
  }
  writeFile(path, reviewCsv(shown_.groups, tickedPaths()), strings().csvExported());
}

// Reads and checks the review on a worker and shows it when the worker ends. reviewOpened is
// emitted then whether or not the file could be read, but not when the call is turned down at the
// start.
void ResultsArea::openReviewFrom(const QString& path) {
  flush();
  // The groups are about to be replaced: not under a running scan or removal.
  if (shown_.isRunning() || deletion_->isBusy() || openingReview_) return;
  // Keeps a second review from being opened while this one is read, which also keeps the override
  // cursor below set and restored in pairs.
  openingReview_ = true;
  // Reading and checking a large review takes a moment (a second for
  // 100,000 groups): on a worker, the window drawing meanwhile.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const FileSystem* fs = &deletion_->fileSystem();
  // Shared by the worker, which fills it, and the finished handler, which reads it. No lock is
  // needed, since finished is emitted only after the worker's function has returned.
  auto opened = std::make_shared<OpenedReview>();
  QThread* worker = QThread::create([fs, path, opened] { *opened = openReviewFile(*fs, path); });
  // With the area as context object the handler runs on the interface thread, where widgets may be
  // touched.
  connect(worker, &QThread::finished, this, [this, opened] {
    QApplication::restoreOverrideCursor();
    openingReview_ = false;
    showOpenedReview(*opened);
    Q_EMIT reviewOpened();
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

// Replaces the results with those of the review, then restores its ticks and marks the files that
// changed since. A review that could not be read leaves the present results untouched.
void ResultsArea::showOpenedReview(const OpenedReview& opened) {
  const AppStrings& s = strings();
  if (!opened.read.report) {
    notices_->post(s.reviewNotOpened(opened.read.error));
    return;
  }
  // A scan started while the review was read wins.
  if (scan_.state().isRunning()) return;
  const ReviewReport& report = *opened.read.report;
  const QHash<QString, MemberChange>& changed = opened.changed;
  // The undo and the two counts belong to the results about to be replaced. A dealt count left
  // above zero would make an empty review claim that all copies were dealt with.
  setLastTrash(std::nullopt);
  dealtFiles_ = 0;
  dealtGroups_ = 0;
  scan_.showReview(report.request, report.scannedAt, report.groups);
  // The model must have the review's groups before ticks and reasons are set on them.
  flush();
  Selection ticks;
  for (const DuplicateGroup& group : report.groups) {
    for (const DuplicateFile& file : group.files) {
      // A file that changed since the review loses its tick: the decision was made about other
      // contents. It has to be ticked again by hand, and the reason set below tells why.
      if (report.ticked.contains(file.path) && !changed.contains(file.path)) ticks[group.key].insert(file.path);
    }
  }
  model_->replaceTicks(std::move(ticks));
  QHash<QString, QString> reasons;
  for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
    switch (it.value()) {
      case MemberChange::vanished: reasons.insert(it.key(), s.keptVanishedSinceReview()); break;
      case MemberChange::replaced: reasons.insert(it.key(), s.keptReplacedSinceReview()); break;
      default: reasons.insert(it.key(), s.keptChangedSinceReview()); break;
    }
  }
  model_->setKeptReasons(reasons);
  refreshModeNote();
  if (!changed.isEmpty()) notices_->post(s.reviewMembersChanged(changed.size()));
}

// Puts trashed files back on a worker: first the folders, so the files have somewhere to return
// to, then the files. `before` and `order` describe the list as it was before the move and are
// used to rebuild the groups. Each outcome kind gets a notice of its own, so a partly successful
// undo can post several.
void ResultsArea::undoTrash(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before,
                            const QStringList& order, const QStringList& folders) {
  // The worker owns copies of what it touches; the outcome comes back here.
  const FileSystem* fs = &deletion_->fileSystem();
  auto outcomes = std::make_shared<QList<RestoreOutcome>>();
  QThread* worker = QThread::create([fs, items, folders, outcomes] {
    remakeRemovedFolders(*fs, folders);
    *outcomes = restoreTrashed(*fs, items);
  });
  // The area may be closed while the worker runs; the guarded pointer becomes null then and the
  // handler does nothing.
  QPointer<ResultsArea> self(this);
  connect(worker, &QThread::finished, this, [self, items, before, order, outcomes] {
    if (!self) return;
    const AppStrings& s = self->strings();
    std::int64_t restored = 0;
    std::int64_t taken = 0;
    std::int64_t failed = 0;
    // Sorted into three counts because a path that is taken again has its own notice; every other
    // status counts as failed.
    for (const RestoreOutcome& outcome : *outcomes) {
      if (outcome.status == RestoreStatus::restored) ++restored;
      else if (outcome.status == RestoreStatus::pathTaken) ++taken;
      else ++failed;
    }
    // Taken before applyRestored(), so the growth of the list tells how many groups came back.
    // With 3 groups dealt with and a list growing from 10 to 12, 1 remains. Both counts stop at 0,
    // as a new scan or an opened review may have reset them meanwhile.
    const qsizetype groupsBefore = self->scan_.state().groups.size();
    self->scan_.applyRestored(groupsAfterRestore(before, items, *outcomes), order);
    // What came back is no longer dealt with.
    self->dealtFiles_ = std::max<std::int64_t>(0, self->dealtFiles_ - restored);
    self->dealtGroups_ =
        std::max<std::int64_t>(0, self->dealtGroups_ - (self->scan_.state().groups.size() - groupsBefore));
    if (restored > 0) self->notices_->post(s.restoredFromTrash(restored));
    if (taken > 0) self->notices_->post(s.notRestoredPathTaken(taken));
    if (failed > 0) self->notices_->post(s.notRestored(failed));
    Q_EMIT self->undoFinished();
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

// Creates both pages and all connections once. The widgets get no texts here; retranslate() fills
// them in at the end of the constructor and after each change of language.
void ResultsArea::build() {
  stack_ = new QStackedLayout(this);
  // The empty state, with the offer to scan again when small files were left out.
  auto* emptyPage = new QWidget(this);
  auto* emptyColumn = new QVBoxLayout(emptyPage);
  emptyColumn->setContentsMargins(0, 0, 0, 0);
  empty_ = new TovrelEmptyState(QStringLiteral("search"), QString(), QString(), emptyPage);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(empty_);
  includeSmaller_ = new QPushButton(emptyPage);
  includeSmaller_->setObjectName(QStringLiteral("includeSmallerFiles"));
  includeSmaller_->setCursor(Qt::PointingHandCursor);
  setButtonKind(includeSmaller_, "tonal");
  includeSmaller_->hide();
  emptyColumn->addWidget(includeSmaller_, 0, Qt::AlignHCenter);
  emptyColumn->addStretch(1);
  connect(includeSmaller_, &QPushButton::clicked, this, &ResultsArea::includeSmallerFilesRequested);
  stack_->addWidget(emptyPage);

  // The page with header, note, view switch and views. Only the views get the stretch, so they
  // take all the height the rows above leave.
  resultsPage_ = new QWidget(this);
  auto* column = new QVBoxLayout(resultsPage_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new ResultsHeader(resultsPage_);
  column->addWidget(header_);
  auto* divider = new QFrame(resultsPage_);
  divider->setProperty("tovrelRole", QStringLiteral("divider"));
  divider->setFixedHeight(1);
  column->addWidget(divider);
  otherModeNote_ = new QLabel(resultsPage_);
  otherModeNote_->setObjectName(QStringLiteral("otherModeNote"));
  otherModeNote_->setWordWrap(true);
  otherModeNote_->setContentsMargins(16, 8, 16, 8);
  setTextStyle(otherModeNote_, TovrelTextStyle::bodyMedium, TovrelTextTone::muted);
  otherModeNote_->hide();
  column->addWidget(otherModeNote_);
  model_ = new ResultsModel(selection_, this);
  // Asks the controller's policy at each call instead of holding a copy of the folders. The model
  // can't notice a change by itself, which is why applyReferenceFolders() calls locksChanged().
  model_->setLocked([this](const QString& path) { return scan_.keepPolicy().referenceFolders.contains(path); });
  // The Folders view sits beside the file groups rather than among them:
  // its files are in the file groups too, and a folder is kept or trashed
  // whole, not ticked member by member.
  viewSwitch_ = new QWidget(resultsPage_);
  viewSwitch_->setObjectName(QStringLiteral("resultsViewSwitch"));
  auto* switchRow = new QHBoxLayout(viewSwitch_);
  switchRow->setContentsMargins(16, 8, 16, 0);
  filesButton_ = new QPushButton(viewSwitch_);
  filesButton_->setObjectName(QStringLiteral("showFileGroups"));
  foldersButton_ = new QPushButton(viewSwitch_);
  foldersButton_->setObjectName(QStringLiteral("showFolderGroups"));
  for (QPushButton* button : {filesButton_, foldersButton_}) {
    button->setCheckable(true);
    // Qt groups auto-exclusive buttons by parent, so both must stay children of viewSwitch_ for
    // one to release the other.
    button->setAutoExclusive(true);
    button->setCursor(Qt::PointingHandCursor);
    setButtonKind(button, "text");
    switchRow->addWidget(button);
  }
  filesButton_->setChecked(true);
  setButtonKind(filesButton_, "tonal");
  switchRow->addStretch(1);
  viewSwitch_->hide();
  column->addWidget(viewSwitch_);
  views_ = new QStackedWidget(resultsPage_);
  list_ = new ResultsList(*thumbnails_, views_);
  list_->setModel(model_);
  views_->addWidget(list_);
  foldersView_ = new FolderGroupsView(views_);
  views_->addWidget(foldersView_);
  column->addWidget(views_, 1);
  stack_->addWidget(resultsPage_);
  connect(filesButton_, &QPushButton::clicked, this, [this] { showFolders(false); });
  connect(foldersButton_, &QPushButton::clicked, this, [this] { showFolders(true); });
  connect(foldersView_, &FolderGroupsView::trashRequested, this, &ResultsArea::trashFolders);

  // A child of the area itself, not of a page, so a notice stays visible when the stack changes
  // from results to the empty state.
  notices_ = new NoticeBar(this);

  connect(header_, &ResultsHeader::selectCopiesClicked, this, &ResultsArea::selectCopies);
  connect(header_, &ResultsHeader::keepRuleChosen, this, [this](KeepRule rule) { chooseKeepRule(rule); });
  connect(header_, &ResultsHeader::invertClicked, this, &ResultsArea::invertSelection);
  connect(header_, &ResultsHeader::selectAllClicked, this, &ResultsArea::selectAll);
  connect(header_, &ResultsHeader::deselectClicked, this, &ResultsArea::deselect);
  // No key stands for every group; the list's own delete request below passes the key of one group
  // instead.
  connect(header_, &ResultsHeader::recycleClicked, this, [this] { deletePaths(std::nullopt, true); });
  connect(header_, &ResultsHeader::linkRequested, this, &ResultsArea::linkPaths);
  connect(header_, &ResultsHeader::volumeMoved, this, &ResultsArea::volumeChangeRequested);
  // Keeps the header's count right for ticks set by hand as well as by the selection commands,
  // without a redraw.
  connect(model_, &ResultsModel::ticksChanged, this,
          [this] { header_->setSelectedCount(selection_.selectedCount()); });
  connect(list_, &ResultsList::deleteRequested, this,
          [this](const QString& key, bool toBin) { deletePaths(key, toBin); });
  connect(list_, &ResultsList::viewRequested, this, &ResultsArea::openViewer);
  connect(list_, &ResultsList::deleteTickedRequested, this, [this](bool toBin) { deletePaths(std::nullopt, toBin); });
  connect(list_, &ResultsList::selectCopiesRequested, this, &ResultsArea::selectCopies);
  connect(list_, &ResultsList::selectGroupCopiesRequested, this, &ResultsArea::selectCopiesOf);
  connect(list_, &ResultsList::keepMenuRequested, this, &ResultsArea::showGroupKeepMenu);
  connect(list_, &ResultsList::playRequested, this, &ResultsArea::playbackToggleRequested);
  connect(list_, &ResultsList::revealRequested, this, [](const QString& path) { openInExplorer(path); });
}

// True for the whole results page, so also while the Folders view is on show in it; showsFolders()
// tells the two apart.
bool ResultsArea::showsList() const { return stack_->currentWidget() == resultsPage_; }

// The state passed in is ignored: draw() reads the newest one from the controller, so several
// changes within a frame cost one redraw.
void ResultsArea::onState(const ScanUiState&) { scheduleFlush(); }

// Waits out the rest of the frame since the last draw. If that was 10 ms ago the timer gets 23 ms;
// after 33 ms or more, or before any draw, it gets 0 and fires from the event loop.
void ResultsArea::scheduleFlush() {
  if (pending_) return;
  pending_ = true;
  const qint64 since = sinceFlush_.isValid() ? sinceFlush_.elapsed() : kFrameMs;
  flushTimer_.start(static_cast<int>(std::max<qint64>(0, kFrameMs - since)));
}

// Brings the screen up to date at once. With a state pending, draw(false) writes the summary too;
// with none, draw() returns immediately, so a summary still held back by its timer has to be
// written here.
void ResultsArea::flush() {
  if (!pending_ && summaryTimer_.isActive()) showSummary(false);
  draw(false);
}

// Updates the header's totals. A paced call during a scan is put off if the last update is too
// recent: 100 ms after it, the timer is set to the remaining 150 ms. Unpaced calls, and all calls
// once the scan has ended, write at once so the final totals are never held back.
void ResultsArea::showSummary(bool paced) {
  const qint64 since = sinceSummary_.isValid() ? sinceSummary_.elapsed() : kSummaryMs;
  if (paced && shown_.isRunning() && since < kSummaryMs) {
    if (!summaryTimer_.isActive()) summaryTimer_.start(static_cast<int>(kSummaryMs - since));
    return;
  }
  summaryTimer_.stop();
  sinceSummary_.start();
  // The model's totals are the state's duplicateCount and wastedBytes, kept
  // row by row instead of summed over every group.
  const ResultsTotals& totals = model_->totals();
  header_->setSummary(model_->groups().size(), totals.duplicates, totals.wastedBytes, shown_.isRunning());
}

// Brings the widgets to the controller's present state; does nothing unless pending_ is set.
// `paced` matters only for the summary. The comparisons with shown_ must come before it is
// overwritten, and the model must get new groups before its totals are read for the header.
void ResultsArea::draw(bool paced) {
  if (!pending_) return;
  // Cleared before the work, so that a state change raised while drawing schedules another draw
  // instead of being swallowed by scheduleFlush().
  pending_ = false;
  flushTimer_.stop();
  sinceFlush_.start();
  const ScanUiState& next = scan_.state();
  // A new group list is a new shared array; the same array needs no work.
  const bool groupsChanged = next.groups.constData() != shown_.groups.constData() ||
                             next.groups.size() != shown_.groups.size();
  const bool runningChanged = next.isRunning() != shown_.isRunning();
  const bool folderGroupsChanged = next.folderGroups.constData() != shown_.folderGroups.constData() ||
                                   next.folderGroups.size() != shown_.folderGroups.size();
  // The copy shares the arrays and keeps them alive. A changed list therefore can't turn up at the
  // old address, which the pointer comparisons above rely on at the next draw.
  shown_ = next;
  if (runningChanged && shown_.isRunning()) {
    // A new scan: nothing of the last results is left to take back or count.
    setLastTrash(std::nullopt);
    dealtFiles_ = 0;
    dealtGroups_ = 0;
  }
  if (groupsChanged) model_->setGroups(shown_.groups);
  if (folderGroupsChanged) {
    foldersView_->setGroups(shown_.folderGroups, strings());
    foldersButton_->setText(strings().foldersView(shown_.folderGroups.size()));
    viewSwitch_->setVisible(!shown_.folderGroups.isEmpty());
    // Without folder groups the switch is hidden, so the user would have no way back from an empty
    // Folders view.
    if (shown_.folderGroups.isEmpty()) showFolders(false);
  }
  foldersView_->setBusy(shown_.isRunning() || deletion_->isBusy());
  header_->setKeepRule(scan_.keepPolicy().rule);
  // A new scan chooses every original by its own rule.
  if ((runningChanged && shown_.isRunning()) || scan_.keepPolicy().rule != model_->keepRule()) {
    model_->setKeepRule(scan_.keepPolicy().rule);
  }
  if (runningChanged) list_->setRunning(shown_.isRunning());
  // When a scan starts or ends the summary is written without pacing, as the header has to show
  // the new running state at once.
  showSummary(paced && !runningChanged);
  if (groupsChanged) header_->setAudio(model_->totals().audioGroups > 0, volume_);
  // Links are offered for exact matches only; with no mode known yet the comparison is false as
  // well.
  header_->setLinksAvailable(scan_.mode() == ScanMode::exact);
  header_->setSelectedCount(selection_.selectedCount());
  refreshModeNote();
  if (shown_.groups.isEmpty()) {
    showEmptyState();
    // The stack holds the page around the empty state, not empty_ itself, so its parent is what
    // must be made current.
    stack_->setCurrentWidget(empty_->parentWidget());
  } else {
    stack_->setCurrentWidget(resultsPage_);
  }
  // Switching pages raises the page: the notice (and its button) stays on top.
  notices_->raise();
}

// Fills the empty page from shown_; it is also called from retranslate(), when the page may not be
// on show. The button is hidden first because only a completed scan that left out small files
// brings it back.
void ResultsArea::showEmptyState() {
  const AppStrings& s = strings();
  includeSmaller_->hide();
  switch (shown_.phase) {
    case ScanPhase::completed: {
      empty_->setIconName(QStringLiteral("check_circle"));
      // An empty list after removals is not a scan that found nothing, so it gets a text of its
      // own with the files and groups dealt with.
      if (dealtFiles_ > 0) {
        empty_->setTitle(s.allCopiesDealtWithTitle());
        empty_->setSubtitle(s.allCopiesDealtWithSubtitle(dealtFiles_, dealtGroups_));
        includeSmaller_->hide();
        return;
      }
      empty_->setTitle(s.noDuplicatesTitle());
      const QString leftOut = belowMinSizeText();
      empty_->setSubtitle(leftOut.isEmpty() ? s.noDuplicatesSubtitle() : leftOut);
      includeSmaller_->setVisible(!leftOut.isEmpty());
      return;
    }
    case ScanPhase::cancelled:
      empty_->setIconName(QStringLiteral("back_hand"));
      empty_->setTitle(s.scanCancelledTitle());
      empty_->setSubtitle(QString());
      return;
    case ScanPhase::failed:
      empty_->setIconName(QStringLiteral("error"));
      empty_->setTitle(s.scanFailedTitle());
      empty_->setSubtitle(shown_.error.value_or(QString()));
      return;
    default:
      break;
  }
  empty_->setIconName(QStringLiteral("search"));
  if (shown_.isRunning()) {
    empty_->setTitle(s.scanningBadge());
    empty_->setSubtitle(s.scanningSubtitle(shown_.filesFound, shown_.directoriesScanned));
  } else {
    empty_->setTitle(s.idleTitle());
    empty_->setSubtitle(s.idleSubtitle());
  }
}

// Sets every text again from shown_ without asking the controller for a newer state. The Folders
// view takes its texts together with its groups, so the same groups are handed over once more.
void ResultsArea::retranslate() {
  const AppStrings& s = strings();
  header_->setStrings(s);
  model_->setStrings(s);
  list_->setStrings(s);
  filesButton_->setText(s.filesView());
  foldersButton_->setText(s.foldersView(shown_.folderGroups.size()));
  foldersView_->setGroups(shown_.folderGroups, s);
  includeSmaller_->setText(s.includeSmallerFiles());
  showEmptyState();
  refreshModeNote();
}

// Replaces all ticks, including those set by hand, with the copies in each group. The reference
// folders are passed along so that their files are taken into account.
void ResultsArea::selectCopies() {
  flush();
  model_->replaceTicks(ResultsAreaState::selectionOf(copiesOf(shown_.groups, scan_.keepPolicy().referenceFolders)));
}

// Applies a rule to all groups, or to one if a key is given. The flush must follow
// applyKeepRule(), because the ticks are worked out from shown_.groups and would otherwise be
// based on the former originals. Only the general choice emits keepRuleChosen; a rule for one
// group stays with that group.
void ResultsArea::chooseKeepRule(KeepRule rule, const std::optional<QString>& onlyKey) {
  scan_.applyKeepRule(rule, onlyKey);
  flush();
  if (!onlyKey) {
    model_->setKeepRule(rule);
    Q_EMIT keepRuleChosen(rule);
    selectCopies();
    return;
  }
  model_->setGroupKeepRule(*onlyKey, rule);
  // The other groups keep their ticks.
  Selection ticks = selection_.selection();
  // Drops the group's old ticks first: if the rule yields no copies for it, or it is no longer
  // listed, it ends up with none.
  ticks.remove(*onlyKey);
  for (const DuplicateGroup& group : shown_.groups) {
    if (group.key != *onlyKey) continue;
    const Selection copies =
        ResultsAreaState::selectionOf(copiesOf({group}, scan_.keepPolicy().referenceFolders));
    if (copies.contains(*onlyKey)) ticks.insert(*onlyKey, copies.value(*onlyKey));
  }
  model_->replaceTicks(std::move(ticks));
}

// Uses the rule in force on one group, which also chooses its original anew; the ticks of the
// other groups stay.
void ResultsArea::selectCopiesOf(const QString& key) { chooseKeepRule(scan_.keepPolicy().rule, key); }

// The policy goes to the controller first and the groups are redrawn, then the model is told to
// ask again which files are locked.
void ResultsArea::applyReferenceFolders(FolderSet folders) {
  scan_.setReferenceFolders(std::move(folders));
  flush();
  model_->locksChanged();
}

// Offers the header's keep rules for one group, plus hiding it. The rules are copied from the
// header's menu with text and data, so both menus list the same ones. An empty path means no
// single file is meant, and the entry for one file is left out.
void ResultsArea::showGroupKeepMenu(const QString& key, const QString& path, const QPoint& where) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("groupMenu"));
  const QMenu* rules = header_->keepRuleMenu();
  for (QAction* rule : rules->actions()) {
    QAction* action = menu.addAction(rule->text());
    action->setData(rule->data());
  }
  menu.addSeparator();
  const bool canHide = !shown_.isRunning();
  QAction* notDuplicates = menu.addAction(strings().notDuplicates());
  notDuplicates->setObjectName(QStringLiteral("notDuplicates"));
  notDuplicates->setEnabled(canHide);
  QAction* notDuplicate = nullptr;
  if (!path.isEmpty()) {
    notDuplicate = menu.addAction(strings().notDuplicateFile());
    notDuplicate->setObjectName(QStringLiteral("notDuplicateFile"));
    notDuplicate->setEnabled(canHide);
  }
  // exec() runs its own event loop, so states may arrive while the menu is open. The group is
  // therefore known by its key, not its position, and looked up again afterwards.
  const QAction* chosen = menu.exec(where);
  if (!chosen) return;
  if (chosen == notDuplicates) return hideAsNotDuplicates(key);
  if (chosen == notDuplicate) return hideAsNotDuplicates(key, path);
  // Whatever is left is a copied rule, whose data holds the KeepRule as a number.
  chooseKeepRule(static_cast<KeepRule>(chosen->data().toInt()), key);
}

// Hides a whole group, or only one member if a path is given. Nothing happens if the group has
// left the list since the menu was opened. The result of hide() picks the notice, and the last
// flush shows the changed list without waiting for the timer.
void ResultsArea::hideAsNotDuplicates(const QString& key, const QString& path) {
  flush();
  const std::optional<ScanMode> mode = scan_.mode();
  const auto group = std::find_if(shown_.groups.cbegin(), shown_.groups.cend(),
                                  [&key](const DuplicateGroup& g) { return g.key == key; });
  if (!mode || group == shown_.groups.cend()) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const HiddenEntry entry = path.isEmpty() ? hiddenGroupOf(*mode, *group, now) : hiddenMemberOf(*mode, *group, path, now);
  notices_->post(scan_.hide(entry) ? strings().hiddenNotice() : strings().hiddenNotKept());
  flush();
}

bool ResultsArea::showsFolders() const { return views_->currentWidget() == foldersView_; }

// Falls back to the files if folders are asked for while there are none, so the checked button
// always matches the view on show.
void ResultsArea::showFolders(bool folders) {
  const bool possible = folders && !shown_.folderGroups.isEmpty();
  // The two views have different pointer types; the cast gives the conditional a common one.
  views_->setCurrentWidget(possible ? static_cast<QWidget*>(foldersView_) : list_);
  (possible ? foldersButton_ : filesButton_)->setChecked(true);
  // The view on show stands out.
  setButtonKind(possible ? foldersButton_ : filesButton_, "tonal");
  setButtonKind(possible ? filesButton_ : foldersButton_, "text");
}

// Trashes the folders of one group through the same deletion as single files. This only starts it:
// the files go first, and removeEmptiedFolders() takes the folders once the deletion reports that
// it has finished.
void ResultsArea::trashFolders(int group, int keep) {
  flush();
  if (deletion_->isBusy() || group < 0 || group >= shown_.folderGroups.size()) return;
  FolderAction action{scan_.folderRemovalPlan(group, keep), {}, shown_.folderGroups[group], group};
  const FolderGroup& listed = action.group;
  for (int i = 0; i < listed.folders.size(); ++i) {
    // In an identical group every folder but `keep` goes: of three with keep 1, folders 0 and 2.
    // In any other kind only folder 0 goes, whatever `keep` says.
    const bool goes = listed.kind == FolderGroupKind::identical ? i != keep : i == 0;
    if (goes) action.requested << listed.folders[i].path;
  }
  if (action.plan.folders.empty()) return;
  const QList<DuplicateGroup> listedGroups = scan_.state().groups;
  // Files are compared by the default exact options and not by those of the scan's request. A
  // refused start returns before anything below is touched, so an earlier undo stays available.
  if (!deletion_->start(action.plan.requests, RemovalMethod::trash, memberComparisonFor(ExactScanOptions()), strings(),
                        scan_.keepPolicy().referenceFolders.folders())) {
    return;
  }
  setLastTrash(std::nullopt);
  orderBeforeAction_.clear();
  for (const DuplicateGroup& g : listedGroups) orderBeforeAction_.append(g.key);
  groupsBeforeAction_ = static_cast<int>(listedGroups.size());
  // Left for removeEmptiedFolders(), which runs when this deletion finishes.
  folderAction_ = std::move(action);
  foldersView_->setBusy(true);
}

// Called at the end of each deletion, but has work only if trashFolders() left a folder action.
// That action is taken out at once, so a later deletion of plain files can't run it a second time.
void ResultsArea::removeEmptiedFolders() {
  if (!folderAction_) return;
  const FolderAction action = std::move(*folderAction_);
  folderAction_.reset();
  // The worker owns copies of what it touches; the outcome comes back here.
  const FileSystem* fs = &deletion_->fileSystem();
  auto outcomes = std::make_shared<std::vector<FolderOutcome>>();
  const std::vector<FolderToRemove> folders = action.plan.folders;
  // The leading :: picks the free function; without it the name would mean this method.
  QThread* worker = QThread::create([fs, folders, outcomes] { *outcomes = ::removeEmptiedFolders(*fs, folders, false); });
  QPointer<ResultsArea> self(this);
  connect(worker, &QThread::finished, this, [self, action, outcomes] {
    if (!self) return;
    QStringList removed;
    QSet<QString> removedSet;
    for (const FolderOutcome& outcome : *outcomes) {
      if (!outcome.removed) continue;
      removed << outcome.path;
      removedSet.insert(outcome.path);
    }
    // Only the folders the user asked for are counted, while `removed` keeps every folder taken
    // away, for the undo. With two requested and one removed, gone and kept are both 1 and both
    // notices appear.
    int gone = 0;
    for (const QString& folder : action.requested) gone += removedSet.contains(folder) ? 1 : 0;
    const int kept = static_cast<int>(action.requested.size()) - gone;
    // Set by offerUndo() if the files went to the trash. It is completed here because the removed
    // folders are not known before this worker ends.
    if (self->lastTrash_) {
      // Undo puts the folders back before their files.
      self->lastTrash_->folders = removed;
      self->lastTrash_->folderGroup = std::pair{action.group, action.index};
    }
    if (gone > 0) self->notices_->post(self->strings().foldersTrashed(gone));
    if (kept > 0) self->notices_->post(self->strings().foldersKept(kept));
    self->foldersView_->setBusy(self->shown_.isRunning());
    Q_EMIT self->foldersRemoved();
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

void ResultsArea::invertSelection() {
  flush();
  model_->replaceTicks(ResultsAreaState::invertedSelection(shown_.groups, selection_.selection(),
                                                           scan_.keepPolicy().referenceFolders));
}

void ResultsArea::selectAll() {
  flush();
  model_->replaceTicks(ResultsAreaState::everythingSelection(shown_.groups, scan_.keepPolicy().referenceFolders));
}

void ResultsArea::deselect() { model_->replaceTicks({}); }

void ResultsArea::toggle(const QString& key, const QString& path, bool selected) {
  model_->setTicked(key, path, selected);
}

// Uses the controller's groups right after the flush, so the ticks and the groups they refer to
// belong to the same state.
void ResultsArea::deletePaths(const std::optional<QString>& key, bool toRecycleBin) {
  flush();
  const RemovalMethod method = toRecycleBin ? RemovalMethod::trash : RemovalMethod::permanent;
  startAction(selection_.collectRequests(scan_.state().groups, key), method);
}

void ResultsArea::linkPaths(RemovalMethod kind) {
  flush();
  startAction(selection_.collectRequests(scan_.state().groups, std::nullopt), kind);
}

// The common path of trashing, permanent deletion and linking. The list is copied before start(),
// so the order and count below describe it as it was before the action. If start() refuses,
// nothing changes and the last undo stays available. Files are compared by the options of the scan
// that found them, or by default ones if there is no request.
void ResultsArea::startAction(const QList<RemovalRequest>& requests, RemovalMethod method) {
  const QList<DuplicateGroup> listed = scan_.state().groups;
  if (!deletion_->start(requests, method, memberComparisonFor(scan_.request().value_or(ScanRequest()).options), strings(),
                        scan_.keepPolicy().referenceFolders.folders())) {
    return;
  }
  // A new action: the last move to the trash can no longer be taken back.
  setLastTrash(std::nullopt);
  orderBeforeAction_.clear();
  for (const DuplicateGroup& group : listed) orderBeforeAction_.append(group.key);
  groupsBeforeAction_ = static_cast<int>(listed.size());
}

// The indices refer to the list's own groups, not to shown_. The local copy keeps the group alive
// while exec() runs its event loop and new states may replace the list.
void ResultsArea::openViewer(int group, int file) {
  const QList<DuplicateGroup> groups = list_->groups();
  if (group < 0 || group >= groups.size() || groups[group].files.isEmpty()) return;
  // value() gives a default file for an index out of range instead of failing. The kind of the
  // chosen file alone decides between the two viewers.
  if (rowKindOf(groups[group].files.value(file)) == RowKind::video) {
    VideoViewerDialog viewer(groups[group], file, strings(), fs_, videoHelpers_, window());
    viewer.exec();
    return;
  }
  ImageViewerDialog viewer(groups[group], file, strings(), fs_, window());
  viewer.exec();
}

// The volume is kept because draw() passes it to the header again whenever the groups change.
void ResultsArea::setPlaybackState(const std::optional<QString>& path, double volume) {
  volume_ = volume;
  model_->setPlayingPath(path);
  header_->setAudio(model_->totals().audioGroups > 0, volume);
}

// Has to be called for each new deletion object, since the connections belong to the object and
// not to the area.
void ResultsArea::connectDeletion() {
  connect(deletion_.get(), &ResultsDeletion::removedFiles, this, &ResultsArea::onRemoved);
  // By then the removed files have left the list: count the groups they took.
  connect(deletion_.get(), &ResultsDeletion::finished, this, [this] {
    removeEmptiedFolders();
    // The groups that left the list since the action began count as dealt with: 10 before and 7
    // now add 3. The base is then set to the present size, so they can't be counted twice.
    dealtGroups_ += std::max<qsizetype>(0, groupsBeforeAction_ - scan_.state().groups.size());
    groupsBeforeAction_ = static_cast<int>(scan_.state().groups.size());
    // Forces a draw even if the scan state is unchanged: the dealt counts and the end of the
    // deletion are not part of that state, yet the empty page and the Folders view depend on them.
    pending_ = true;
    flush();
  });
}

void ResultsArea::onRemoved(int files) { dealtFiles_ += files; }

// The single place where the undo is set or cleared. The generation rises on every call, even from
// one move to the next, which is what disarms older notices; the signal is sent only when an undo
// becomes available or ceases to be.
void ResultsArea::setLastTrash(std::optional<LastTrash> trash) {
  const bool had = lastTrash_.has_value();
  lastTrash_ = std::move(trash);
  ++trashGeneration_;
  if (had != lastTrash_.has_value()) Q_EMIT undoAvailableChanged(lastTrash_.has_value());
}

// Takes back the last move, unless there is none or a deletion is running. The move is copied and
// cleared before the work starts, so a second call finds nothing to undo. A folder group returns
// to its old place in the list at once, without waiting for the worker that restores the files.
void ResultsArea::undoLastTrash() {
  if (!lastTrash_ || deletion_->isBusy()) return;
  const LastTrash trash = *lastTrash_;
  setLastTrash(std::nullopt);
  // The offer to undo this move is taken: its notice gives way to the outcome.
  notices_->withdrawOffer();
  undoTrash(trash.items, trash.before, trash.order, trash.folders);
  if (trash.folderGroup) scan_.restoreFolderGroup(trash.folderGroup->first, trash.folderGroup->second);
}

QString ResultsArea::belowMinSizeText() const {
  const std::optional<ScanRequest> request = scan_.request();
  if (!shown_.stats || !request) return {};
  // The leading :: calls the free function of the same name; without it this would look up the
  // method itself.
  return ::belowMinSizeText(strings(), *shown_.stats, request->options);
}

void ResultsArea::setChosenMode(ScanMode mode) {
  chosenMode_ = mode;
  refreshModeNote();
}

// Shows the note when the listed results come from another mode than the chosen one. Both modes
// must be known, no scan running and the list not empty, so draw(), setChosenMode() and
// retranslate() each call this to keep it right.
void ResultsArea::refreshModeNote() {
  const std::optional<ScanMode> found = scan_.mode();
  const bool other = chosenMode_ && found && *chosenMode_ != *found && !shown_.isRunning() && !shown_.groups.isEmpty();
  if (other) {
    const AppStrings& s = strings();
    const QString name = *found == ScanMode::exact    ? s.modeExact()
                         : *found == ScanMode::images ? s.modeImages()
                         : *found == ScanMode::music  ? s.modeMusic()
                                                      : s.modeSound();
    otherModeNote_->setText(s.otherModeResults(name));
  }
  otherModeNote_->setVisible(other);
  // Dimmed, still readable and scrollable; the header's actions wait until
  // their mode is chosen again (or the next scan).
  header_->setEnabled(!other);
  // The effect is created only if the list has none, as this runs at every draw. Qt deletes the
  // old effect when nullptr is set, and removing it spares the list the detour of being drawn
  // through an effect.
  if (other && !list_->graphicsEffect()) {
    auto* dim = new QGraphicsOpacityEffect(list_);
    dim->setOpacity(0.45);
    list_->setGraphicsEffect(dim);
  } else if (!other && list_->graphicsEffect()) {
    list_->setGraphicsEffect(nullptr);
  }
}

// Shown as a reason on the file itself, by the same means as files a deletion kept, and added to
// the reasons already there.
void ResultsArea::showPlaybackFailure(const QString& path, bool noOutputDevice) {
  const AppStrings& s = strings();
  model_->addKeptReasons({{path, noOutputDevice ? s.playbackNoOutput() : s.playbackFailed()}});
}
