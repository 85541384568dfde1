#include "app/src/ui/results_area.h"

#include "app/src/di/playback_controller.h"
#include "app/src/di/scan_controller.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/logic/review/review_check.h"
#include "app/src/logic/review/review_csv.h"
#include "app/src/logic/review/review_report.h"
#include "app/src/logic/removal/trash_undo.h"
#include "app/src/ui/image_viewer.h"
#include "app/src/ui/notices.h"
#include "app/src/ui/results_confirm_dialog.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/results_list.h"
#include "app/src/ui/results_model.h"
#include "app/src/ui/thumbnail.h"
#include "app/src/ui/thumbnail_cache.h"
#include "core/src/app/locale_controller.h"
#include "core/src/platform/shell_open.h"
#include "core/src/services/settings_file.h"
#include "core/src/ui/widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QStackedLayout>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One redraw per frame at most while states stream in.
constexpr int kFrameMs = 33;
// While a scan runs the summary changes a few times a second, not every
// frame: each change re-measures the header's wrapping texts.
constexpr int kSummaryMs = 250;

}  // namespace

ResultsArea::ResultsArea(ScanController& scan, TovrelLocaleController& locale, ThumbnailCache& cache,
                         const FileSystem& fs, QWidget* parent)
    : QWidget(parent),
      scan_(scan),
      locale_(locale),
      fs_(fs),
      thumbnails_(std::make_unique<ThumbnailLoader>(cache, fs)) {
  deletion_ = std::make_unique<ResultsDeletion>(defaultHooks());
  build();
  flushTimer_.setSingleShot(true);
  connect(&flushTimer_, &QTimer::timeout, this, [this] { draw(true); });
  summaryTimer_.setSingleShot(true);
  connect(&summaryTimer_, &QTimer::timeout, this, [this] { showSummary(false); });
  connect(&scan_, &ScanController::stateChanged, this, &ResultsArea::onState);
  connect(&locale_, &TovrelLocaleController::changed, this, &ResultsArea::retranslate);
  shown_ = ScanUiState{};
  pending_ = true;
  flush();
  retranslate();
}

ResultsArea::~ResultsArea() {
  // Tiles go before the loader that feeds them.
  delete list_;
  list_ = nullptr;
}

const AppStrings& ResultsArea::strings() const { return appStringsFor(locale_.locale()); }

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

void ResultsArea::setDeletionHooks(DeletionHooks hooks) {
  // Hooks that name no file system act through the area's own.
  if (!hooks.fileSystem) hooks.fileSystem = &fs_;
  deletion_ = std::make_unique<ResultsDeletion>(std::move(hooks));
}

void ResultsArea::offerUndo(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before) {
  notices_->post(strings().movedToRecycle(items.size()), strings().undoAction(),
                 [this, items, before] { undoTrash(items, before); });
}

QSet<QString> ResultsArea::tickedPaths() const {
  QSet<QString> ticked;
  for (const OrderedPathSet& paths : selection_.selection()) {
    for (const QString& path : paths.paths()) ticked.insert(path);
  }
  return ticked;
}

void ResultsArea::writeFile(const QString& path, const std::string& bytes, const QString& doneText) {
  if (const std::optional<QString> failure = replaceFile(path, bytes)) {
    notices_->post(strings().fileNotSaved(*failure));
  } else {
    notices_->post(doneText);
  }
}

void ResultsArea::saveReview() {
  const AppStrings& s = strings();
  const QString path = QFileDialog::getSaveFileName(window(), s.saveReviewAction(), QStringLiteral("review.json"),
                                                    s.reviewFileFilter());
  if (!path.isEmpty()) saveReviewTo(path);
}

void ResultsArea::openReview() {
  const AppStrings& s = strings();
  const QString path = QFileDialog::getOpenFileName(window(), s.openReviewAction(), QString(), s.reviewFileFilter());
  if (!path.isEmpty()) openReviewFrom(path);
}

void ResultsArea::exportCsv() {
  const AppStrings& s = strings();
  const QString path =
      QFileDialog::getSaveFileName(window(), s.exportCsvAction(), QStringLiteral("review.csv"), s.csvFileFilter());
  if (!path.isEmpty()) exportCsvTo(path);
}

void ResultsArea::saveReviewTo(const QString& path) {
  flush();
  if (!scan_.options() || shown_.isRunning() || shown_.groups.isEmpty()) {
    notices_->post(strings().nothingToSave());
    return;
  }
  const QDateTime found = scan_.foundAt().isValid() ? scan_.foundAt() : QDateTime::currentDateTimeUtc();
  const ReviewReport report{*scan_.options(), found, shown_.groups, tickedPaths()};
  writeFile(path, reviewReportJson(report), strings().reviewSaved());
}

void ResultsArea::exportCsvTo(const QString& path) {
  flush();
  if (shown_.groups.isEmpty()) {
    notices_->post(strings().nothingToSave());
    return;
  }
  writeFile(path, reviewCsv(shown_.groups, tickedPaths()), strings().csvExported());
}

void ResultsArea::openReviewFrom(const QString& path) {
  flush();
  // The groups are about to be replaced: not under a running scan or removal.
  if (shown_.isRunning() || deletion_->isBusy()) return;
  const AppStrings& s = strings();
  // Reading and checking a large review takes a moment (a second for
  // 100,000 groups); the window waits for it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const FileSystem& fs = deletion_->fileSystem();
  const ReviewReportRead read = readReviewReport(fs, path);
  QHash<QString, MemberChange> changed;
  if (read.report) changed = changedMembers(fs, read.report->groups);
  QApplication::restoreOverrideCursor();
  if (!read.report) {
    notices_->post(s.reviewNotOpened(read.error));
    return;
  }
  scan_.showReview(read.report->options, read.report->scannedAt, read.report->groups);
  flush();
  Selection ticks;
  for (const DuplicateGroup& group : read.report->groups) {
    for (const DuplicateFile& file : group.files) {
      if (read.report->ticked.contains(file.path) && !changed.contains(file.path)) ticks[group.key].insert(file.path);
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
  if (!changed.isEmpty()) notices_->post(s.reviewMembersChanged(changed.size()));
}

void ResultsArea::undoTrash(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before) {
  // The worker owns copies of what it touches; the outcome comes back here.
  const FileSystem* fs = &deletion_->fileSystem();
  auto outcomes = std::make_shared<QList<RestoreOutcome>>();
  QThread* worker = QThread::create([fs, items, outcomes] { *outcomes = restoreTrashed(*fs, items); });
  QPointer<ResultsArea> self(this);
  connect(worker, &QThread::finished, this, [self, items, before, outcomes] {
    if (!self) return;
    const AppStrings& s = self->strings();
    std::int64_t restored = 0;
    std::int64_t taken = 0;
    std::int64_t failed = 0;
    for (const RestoreOutcome& outcome : *outcomes) {
      if (outcome.status == RestoreStatus::restored) ++restored;
      else if (outcome.status == RestoreStatus::pathTaken) ++taken;
      else ++failed;
    }
    self->scan_.applyRestored(groupsAfterRestore(before, items, *outcomes));
    if (restored > 0) self->notices_->post(s.restoredFromTrash(restored));
    if (taken > 0) self->notices_->post(s.notRestoredPathTaken(taken));
    if (failed > 0) self->notices_->post(s.notRestored(failed));
    Q_EMIT self->undoFinished();
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

void ResultsArea::build() {
  stack_ = new QStackedLayout(this);
  empty_ = new TovrelEmptyState(QStringLiteral("search"), QString(), QString(), this);
  stack_->addWidget(empty_);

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
  model_ = new ResultsModel(selection_, this);
  model_->setLocked([this](const QString& path) { return scan_.keepPolicy().referenceFolders.contains(path); });
  list_ = new ResultsList(*thumbnails_, resultsPage_);
  list_->setModel(model_);
  column->addWidget(list_, 1);
  stack_->addWidget(resultsPage_);

  notices_ = new NoticeBar(this);

  connect(header_, &ResultsHeader::selectCopiesClicked, this, &ResultsArea::selectCopies);
  connect(header_, &ResultsHeader::keepRuleChosen, this, [this](KeepRule rule) { chooseKeepRule(rule); });
  connect(header_, &ResultsHeader::invertClicked, this, &ResultsArea::invertSelection);
  connect(header_, &ResultsHeader::selectAllClicked, this, &ResultsArea::selectAll);
  connect(header_, &ResultsHeader::deselectClicked, this, &ResultsArea::deselect);
  connect(header_, &ResultsHeader::recycleClicked, this, [this] { deletePaths(std::nullopt, true); });
  connect(header_, &ResultsHeader::linkRequested, this, &ResultsArea::linkPaths);
  connect(header_, &ResultsHeader::volumeMoved, this, &ResultsArea::volumeChangeRequested);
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

bool ResultsArea::showsList() const { return stack_->currentWidget() == resultsPage_; }

void ResultsArea::onState(const ScanUiState&) { scheduleFlush(); }

void ResultsArea::scheduleFlush() {
  if (pending_) return;
  pending_ = true;
  const qint64 since = sinceFlush_.isValid() ? sinceFlush_.elapsed() : kFrameMs;
  flushTimer_.start(static_cast<int>(std::max<qint64>(0, kFrameMs - since)));
}

void ResultsArea::flush() {
  if (!pending_ && summaryTimer_.isActive()) showSummary(false);
  draw(false);
}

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

void ResultsArea::draw(bool paced) {
  if (!pending_) return;
  pending_ = false;
  flushTimer_.stop();
  sinceFlush_.start();
  const ScanUiState& next = scan_.state();
  // A new group list is a new shared array; the same array needs no work.
  const bool groupsChanged = next.groups.constData() != shown_.groups.constData() ||
                             next.groups.size() != shown_.groups.size();
  const bool runningChanged = next.isRunning() != shown_.isRunning();
  shown_ = next;
  if (groupsChanged) model_->setGroups(shown_.groups);
  header_->setKeepRule(scan_.keepPolicy().rule);
  // A new scan chooses every original by its own rule.
  if ((runningChanged && shown_.isRunning()) || scan_.keepPolicy().rule != model_->keepRule()) {
    model_->setKeepRule(scan_.keepPolicy().rule);
  }
  if (runningChanged) list_->setRunning(shown_.isRunning());
  showSummary(paced && !runningChanged);
  if (groupsChanged) header_->setAudio(model_->totals().audioGroups > 0, volume_);
  header_->setLinksAvailable(scan_.mode() == ScanMode::exact);
  header_->setSelectedCount(selection_.selectedCount());
  if (shown_.groups.isEmpty()) {
    showEmptyState();
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(resultsPage_);
  }
  // Switching pages raises the page: the notice (and its button) stays on top.
  notices_->raise();
}

void ResultsArea::showEmptyState() {
  const AppStrings& s = strings();
  switch (shown_.phase) {
    case ScanPhase::completed:
      empty_->setIconName(QStringLiteral("check_circle"));
      empty_->setTitle(s.noDuplicatesTitle());
      empty_->setSubtitle(s.noDuplicatesSubtitle());
      return;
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

void ResultsArea::retranslate() {
  const AppStrings& s = strings();
  header_->setStrings(s);
  model_->setStrings(s);
  list_->setStrings(s);
  showEmptyState();
}

void ResultsArea::selectCopies() {
  flush();
  model_->replaceTicks(ResultsAreaState::selectionOf(copiesOf(shown_.groups, scan_.keepPolicy().referenceFolders)));
}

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
  ticks.remove(*onlyKey);
  for (const DuplicateGroup& group : shown_.groups) {
    if (group.key != *onlyKey) continue;
    const Selection copies =
        ResultsAreaState::selectionOf(copiesOf({group}, scan_.keepPolicy().referenceFolders));
    if (copies.contains(*onlyKey)) ticks.insert(*onlyKey, copies.value(*onlyKey));
  }
  model_->replaceTicks(std::move(ticks));
}

void ResultsArea::selectCopiesOf(const QString& key) { chooseKeepRule(scan_.keepPolicy().rule, key); }

void ResultsArea::applyReferenceFolders(FolderSet folders) {
  scan_.setReferenceFolders(std::move(folders));
  flush();
  model_->locksChanged();
}

void ResultsArea::showGroupKeepMenu(const QString& key, const QPoint& where) {
  QMenu menu(this);
  const QMenu* rules = header_->keepRuleMenu();
  for (QAction* rule : rules->actions()) {
    QAction* action = menu.addAction(rule->text());
    action->setData(rule->data());
  }
  const QAction* chosen = menu.exec(where);
  if (chosen) chooseKeepRule(static_cast<KeepRule>(chosen->data().toInt()), key);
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

void ResultsArea::deletePaths(const std::optional<QString>& key, bool toRecycleBin) {
  flush();
  deletion_->start(selection_.collectRequests(scan_.state().groups, key), toRecycleBin,
                   scan_.mode() == ScanMode::exact, strings(), scan_.keepPolicy().referenceFolders.folders());
}

void ResultsArea::linkPaths(RemovalMethod kind) {
  flush();
  deletion_->startLinking(selection_.collectRequests(scan_.state().groups, std::nullopt), kind,
                          scan_.mode() == ScanMode::exact, strings(), scan_.keepPolicy().referenceFolders.folders());
}

void ResultsArea::openViewer(int group, int file) {
  const QList<DuplicateGroup> groups = list_->groups();
  if (group < 0 || group >= groups.size() || groups[group].files.isEmpty()) return;
  ImageViewerDialog viewer(groups[group], file, strings(), fs_, window());
  viewer.exec();
}

void ResultsArea::setPlaybackState(const std::optional<QString>& path, double volume) {
  volume_ = volume;
  model_->setPlayingPath(path);
  header_->setAudio(model_->totals().audioGroups > 0, volume);
}
