#include "app/src/di/scan_controller.h"

#include "app/src/logic/engines/scan_engine.h"
#include "core/src/platform/file_system.h"
#include "app/src/logic/scanner.h"
#include "core/src/app/taskbar_busy_controller.h"

#include <QHash>
#include <QPointer>

#include <algorithm>

namespace {

ScanUiState withPhase(ScanPhase phase) {
  ScanUiState state;
  state.phase = phase;
  return state;
}

// Members in their final order, the first one marked as the original.
QList<DuplicateFile> remark(QList<DuplicateFile> files) {
  for (qsizetype i = 0; i < files.size(); ++i) files[i].isOriginal = i == 0;
  return files;
}

DuplicateGroup merged(const DuplicateGroup& listed, const DuplicateGroup& reported) {
  QList<DuplicateFile> members;
  members.reserve(listed.files.size() + reported.files.size());
  QHash<QString, qsizetype> slotOfPath;
  for (const QList<DuplicateFile>* source : {&listed.files, &reported.files}) {
    for (const DuplicateFile& file : *source) {
      const QString identity = pathIdentity(file.path);
      const auto slot = slotOfPath.constFind(identity);
      if (slot == slotOfPath.constEnd()) {
        slotOfPath.insert(identity, members.size());
        members.append(file);
      } else {
        members[*slot] = file;
      }
    }
  }
  std::sort(members.begin(), members.end(), [](const DuplicateFile& a, const DuplicateFile& b) {
    if (a.modified != b.modified) return a.modified < b.modified;
    return a.path < b.path;
  });
  if (members.isEmpty()) return reported;
  members = remark(std::move(members));
  return DuplicateGroup{reported.key, members.first().size, members};
}

}  // namespace

ScanController::ScanController(Scanner& scanner, TovrelTaskbarBusyController& busy, QObject* parent)
    : QObject(parent), scanner_(scanner), busy_(busy) {}

ScanController::~ScanController() { dispose(); }

void ScanController::start(const ScanOptions& options) {
  if (state_.isRunning()) return;
  unsubscribe();
  mode_ = modeOf(options);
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

void ScanController::applyDeleted(const QStringList& paths) {
  QSet<QString> deleted;
  deleted.reserve(paths.size());
  for (const QString& path : paths) deleted.insert(pathIdentity(path));
  QList<DuplicateGroup> kept;
  kept.reserve(state_.groups.size());
  for (const DuplicateGroup& group : state_.groups) {
    if (std::optional<DuplicateGroup> rest = groupAfterDeletion(group, deleted)) kept.append(std::move(*rest));
  }
  ScanUiState next;
  next.phase = state_.phase;
  next.directoriesScanned = state_.directoriesScanned;
  next.filesFound = state_.filesFound;
  next.groups = std::move(kept);
  next.stats = state_.stats;
  emit(std::move(next));
}

void ScanController::onEvent(const ScanEvent& event) { emit(fold(state_, event)); }

void ScanController::emit(ScanUiState next) {
  const bool wasRunning = state_.isRunning();
  state_ = std::move(next);
  Q_EMIT stateChanged(state_);
  if (state_.isRunning() != wasRunning) busy_.set(state_.isRunning());
}

void ScanController::dispose() { unsubscribe(); }

void ScanController::unsubscribe() {
  if (subscription_) disconnect(subscription_);
  subscription_ = {};
}

ScanUiState ScanController::fold(const ScanUiState& state, const ScanEvent& event) {
  ScanUiState next;
  if (const auto* e = std::get_if<EnumeratingEvent>(&event)) {
    next.phase = ScanPhase::enumerating;
    next.directoriesScanned = e->directoriesScanned;
    next.filesFound = e->filesFound;
    next.currentFolder = e->folder;
    next.groups = state.groups;
    next.stats = state.stats;
  } else if (const auto* e = std::get_if<HashingEvent>(&event)) {
    next.phase = ScanPhase::hashing;
    next.directoriesScanned = state.directoriesScanned;
    next.filesFound = state.filesFound;
    next.currentFolder = state.currentFolder;
    next.processed = e->processed;
    next.total = e->total;
    next.currentFile = e->path;
    next.groups = state.groups;
    next.stats = state.stats;
  } else if (const auto* e = std::get_if<ComparingEvent>(&event)) {
    next.phase = ScanPhase::comparing;
    next.directoriesScanned = state.directoriesScanned;
    next.filesFound = state.filesFound;
    next.processed = e->processed;
    next.total = e->total;
    next.groups = state.groups;
    next.stats = state.stats;
  } else if (const auto* e = std::get_if<GroupFoundEvent>(&event)) {
    next = state;
    next.groups = mergeGroup(state.groups, *e);
    next.error.reset();
  } else if (const auto* e = std::get_if<CompletedEvent>(&event)) {
    next.phase = ScanPhase::completed;
    next.directoriesScanned = e->stats.directoriesScanned;
    next.filesFound = e->stats.filesChecked;
    next.groups = state.groups;
    std::sort(next.groups.begin(), next.groups.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
      return a.wastedBytes() > b.wastedBytes();
    });
    next.stats = e->stats;
  } else if (std::holds_alternative<CancelledEvent>(event)) {
    next.phase = ScanPhase::cancelled;
    next.directoriesScanned = state.directoriesScanned;
    next.filesFound = state.filesFound;
    next.groups = state.groups;
    next.stats = state.stats;
  } else if (const auto* e = std::get_if<FailedEvent>(&event)) {
    next.phase = ScanPhase::failed;
    next.directoriesScanned = state.directoriesScanned;
    next.filesFound = state.filesFound;
    next.groups = state.groups;
    next.error = e->message;
  } else {
    return state;
  }
  return next;
}

QList<DuplicateGroup> ScanController::mergeGroup(const QList<DuplicateGroup>& groups, const GroupFoundEvent& event) {
  const QSet<QString> removed(event.removedKeys.cbegin(), event.removedKeys.cend());
  QList<DuplicateGroup> next;
  next.reserve(groups.size() + 1);
  qsizetype sameKey = -1;
  for (const DuplicateGroup& group : groups) {
    if (!removed.isEmpty() && removed.contains(group.key)) continue;
    if (sameKey < 0 && group.key == event.group.key) sameKey = next.size();
    next.append(group);
  }
  if (sameKey < 0) {
    next.append(event.group);
  } else {
    next[sameKey] = merged(next[sameKey], event.group);
  }
  return next;
}

std::optional<DuplicateGroup> ScanController::groupAfterDeletion(const DuplicateGroup& group,
                                                                 const QSet<QString>& deleted) {
  QList<DuplicateFile> rest;
  for (const DuplicateFile& file : group.files) {
    if (!deleted.contains(pathIdentity(file.path))) rest.append(file);
  }
  if (rest.size() < 2) return std::nullopt;
  rest = remark(std::move(rest));
  return DuplicateGroup{group.key, rest.first().size, rest};
}
