#include "app/src/di/scan_controller.h"

#include "app/src/logic/engines/scan_engine.h"
#include "core/src/platform/file_system.h"
#include "app/src/logic/pipeline/scanner.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

ScanUiState withPhase(ScanPhase phase) {
  ScanUiState state;
  state.phase = phase;
  return state;
}

}  // namespace

ScanController::ScanController(Scanner& scanner, QObject* parent) : QObject(parent), scanner_(scanner) {}

ScanController::~ScanController() { dispose(); }

void ScanController::start(const ScanOptions& options, KeepPolicy policy) {
  if (state_.isRunning()) return;
  unsubscribe();
  mode_ = modeOf(options);
  policy_ = std::move(policy);
  options_ = options;
  foundAt_ = QDateTime();
  emit(withPhase(ScanPhase::enumerating));
  if (beforeScan_) beforeScan_();
  QPointer<ScanController> self(this);
  scanner_.start(options, [self](std::optional<QString> error) {
    if (!self) return;
    if (error) {
      ScanUiState failed = withPhase(ScanPhase::failed);
      failed.error = *error;
      self->emit(std::move(failed));
      return;
    }
    self->unsubscribe();
    self->subscription_ = connect(&self->scanner_, &Scanner::event, self.data(), &ScanController::onEvent);
  });
}

void ScanController::cancel() { scanner_.cancel(); }

void ScanController::reset() { emit(ScanUiState{}); }

void ScanController::clearScanCache() { scanner_.clearCache(); }

const ScanUiState& ScanController::state() const {
  if (groupsPending_) {
    state_.groups = groups_.groups();
    groupsPending_ = false;
  }
  return state_;
}

void ScanController::applyDeleted(const QStringList& paths) {
  QSet<QString> deleted;
  deleted.reserve(paths.size());
  for (const QString& path : paths) deleted.insert(pathIdentity(path));
  groups_.applyDeleted(deleted);
  // The fold marks the oldest left; the policy may choose another.
  groups_ = GroupFold(applyKeepPolicy(groups_.groups(), policy_));
  ScanUiState next;
  next.phase = state_.phase;
  next.directoriesScanned = state_.directoriesScanned;
  next.filesFound = state_.filesFound;
  next.groups = groups_.groups();
  next.stats = state_.stats;
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::showReview(const ScanOptions& options, const QDateTime& scannedAt,
                                const QList<DuplicateGroup>& groups) {
  if (state_.isRunning()) return;
  unsubscribe();
  mode_ = modeOf(options);
  options_ = options;
  foundAt_ = scannedAt;
  ScanUiState shown = withPhase(ScanPhase::completed);
  shown.groups = groups;
  emit(std::move(shown));
}

void ScanController::applyRestored(const QList<DuplicateGroup>& groups) {
  if (groups.isEmpty()) return;
  for (const DuplicateGroup& group : groups) groups_.add(GroupFoundEvent{group, {}});
  ScanUiState next = state_;
  next.groups = groups_.groups();
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::onEvent(const ScanEvent& event) {
  if (const auto* found = std::get_if<GroupFoundEvent>(&event)) {
    groups_.add(*found);
    groupsPending_ = true;
    state_.error.reset();
    Q_EMIT stateChanged(state_);
    return;
  }
  if (!isTerminal(event)) {
    // Progress leaves the groups to the fold: joining them into the list
    // here would copy the list once per event.
    publish(progressed(state_, event));
    return;
  }
  // The live groups get their originals by the policy and are sorted here,
  // once (an original chosen by size moves its group's waste).
  if (std::holds_alternative<CompletedEvent>(event)) {
    groups_ = GroupFold(applyKeepPolicy(groups_.groups(), policy_));
    groups_.sortByWaste();
    foundAt_ = QDateTime::currentDateTimeUtc();
  }
  ScanUiState next = progressed(state_, event);
  next.groups = groups_.groups();
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::applyKeepRule(KeepRule rule, const std::optional<QString>& onlyKey) {
  ScanUiState next = state();
  if (!onlyKey) {
    policy_.rule = rule;
    next.groups = applyKeepPolicy(next.groups, policy_);
  } else {
    const KeepPolicy one{rule, policy_.referenceFolders, policy_.folderOrder};
    for (DuplicateGroup& group : next.groups) {
      if (group.key == *onlyKey) group = withOriginalBy(group, one);
    }
  }
  emit(std::move(next));
}

void ScanController::setReferenceFolders(FolderSet folders) {
  const FolderSet before = std::exchange(policy_.referenceFolders, std::move(folders));
  // A running scan's groups get the policy when it completes.
  if (state_.isRunning()) return;
  ScanUiState next = state();
  bool changed = false;
  for (DuplicateGroup& group : next.groups) {
    const bool touched = std::any_of(group.files.cbegin(), group.files.cend(), [&](const DuplicateFile& file) {
      return before.contains(file.path) != policy_.referenceFolders.contains(file.path);
    });
    if (!touched) continue;
    group = withOriginalBy(group, policy_);
    changed = true;
  }
  if (changed) emit(std::move(next));
}

void ScanController::emit(ScanUiState next) {
  // A state published from outside brings its own groups.
  groups_ = GroupFold(next.groups);
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::publish(ScanUiState next) {
  const bool wasRunning = state_.isRunning();
  state_ = std::move(next);
  Q_EMIT stateChanged(state_);
  if (state_.isRunning() != wasRunning) Q_EMIT runningChanged(state_.isRunning());
}

void ScanController::dispose() { unsubscribe(); }

void ScanController::unsubscribe() {
  if (subscription_) disconnect(subscription_);
  subscription_ = {};
}

ScanUiState ScanController::progressed(const ScanUiState& state, const ScanEvent& event) {
  // What every phase carries over; each event sets the rest.
  ScanUiState next;
  next.directoriesScanned = state.directoriesScanned;
  next.filesFound = state.filesFound;
  next.groups = state.groups;
  next.stats = state.stats;
  if (const auto* e = std::get_if<EnumeratingEvent>(&event)) {
    next.phase = ScanPhase::enumerating;
    next.directoriesScanned = e->directoriesScanned;
    next.filesFound = e->filesFound;
    next.currentFolder = e->folder;
  } else if (const auto* e = std::get_if<HashingEvent>(&event)) {
    next.phase = ScanPhase::hashing;
    next.currentFolder = state.currentFolder;
    next.processed = e->processed;
    next.total = e->total;
    next.currentFile = e->path;
  } else if (const auto* e = std::get_if<ComparingEvent>(&event)) {
    next.phase = ScanPhase::comparing;
    next.processed = e->processed;
    next.total = e->total;
  } else if (const auto* e = std::get_if<CompletedEvent>(&event)) {
    next.phase = ScanPhase::completed;
    next.directoriesScanned = e->stats.directoriesScanned;
    next.filesFound = e->stats.filesChecked;
    next.stats = e->stats;
  } else if (std::holds_alternative<CancelledEvent>(event)) {
    next.phase = ScanPhase::cancelled;
  } else if (const auto* e = std::get_if<FailedEvent>(&event)) {
    next.phase = ScanPhase::failed;
    next.stats.reset();
    next.error = e->message;
  } else {
    return state;
  }
  return next;
}
