/*
 * Drives one scan at a time and keeps its groups in two places: results_ holds the live groups,
 * state_.groups the list last joined from them. start() publishes a running state and subscribes
 * to the scanner once it has accepted the scan; onEvent() then adds group reports to results_ and
 * sends other events through progressed(). groupsPending_ marks the list as lagging until state()
 * or a terminal event joins it. Changes that bring their own groups go through emit(), which
 * refills results_; the others update results_ first and use publish().
 */
#include "app/src/di/scan_controller.h"

#include "app/src/di/hidden_groups_controller.h"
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

ScanController::ScanController(Scanner& scanner, const FileSystem& fs, QObject* parent)
    : QObject(parent), scanner_(scanner), fs_(fs) {}

ScanController::~ScanController() { dispose(); }

std::optional<ScanMode> ScanController::mode() const {
  return request_ ? std::optional<ScanMode>(request_->mode()) : std::nullopt;
}

// The stored request keeps the rule it came with; the copy handed out gets the one now in
// results_.
std::optional<ScanRequest> ScanController::request() const {
  std::optional<ScanRequest> request = request_;
  if (request) request->keepRule = results_.policy().rule;
  return request;
}

void ScanController::start(const ScanRequest& request) {
  if (state_.isRunning()) return;
  // Ends the last scan's subscription before its results are dropped, so a late event cannot land
  // in the new ones.
  unsubscribe();
  request_ = request;
  listing_.reset();
  results_ = ScanResults(keepPolicyOf(fs_, request));
  if (hidden_) results_.setHidden(request.mode(), hidden_->value());
  foundAt_ = QDateTime();
  // From here isRunning() is true, so a slot or hook that calls start() again returns at the first
  // line.
  emit(withPhase(ScanPhase::enumerating));
  if (beforeScan_) beforeScan_();
  // The scanner may answer after this controller is destroyed; the guarded pointer is null then
  // and the callback does nothing.
  QPointer<ScanController> self(this);
  // Exact scans also list their folders, for the duplicate folders.
  ScanOptions options = request.options;
  if (auto* exact = std::get_if<ExactScanOptions>(&options)) exact->listFolders = true;
  scanner_.start(options, [self](std::optional<QString> error) {
    if (!self) return;
    if (error) {
      ScanUiState failed = withPhase(ScanPhase::failed);
      failed.error = *error;
      self->emit(std::move(failed));
      return;
    }
    // A second live connection would deliver each event twice, so the old one goes first.
    self->unsubscribe();
    self->subscription_ = connect(&self->scanner_, &Scanner::event, self.data(), &ScanController::onEvent);
  });
}

void ScanController::cancel() { scanner_.cancel(); }

void ScanController::reset() { emit(ScanUiState{}); }

void ScanController::clearScanCache() { scanner_.clearCache(); }

const ScanUiState& ScanController::state() const {
  // Joins the reports on demand: three reports followed by one read cost one join. The members are
  // mutable because this happens in a const method.
  if (groupsPending_) {
    state_.groups = results_.groups();
    groupsPending_ = false;
  }
  return state_;
}

bool ScanController::hide(const HiddenEntry& entry) {
  // The order matters: the entry is stored only when no scan runs, and the list is touched only
  // once storing has worked.
  if (state_.isRunning() || !hidden_ || !hidden_->hide(entry)) return false;
  ScanUiState next = state();
  results_.replace(next.groups);
  results_.hide(entry);
  next.groups = results_.groups();
  groupsPending_ = false;
  publish(std::move(next));
  return true;
}

FolderRemovalPlan ScanController::folderRemovalPlan(int group, int keep) const {
  if (!listing_ || group < 0 || group >= state_.folderGroups.size()) return {};
  const FolderGroup& listed = state_.folderGroups[group];
  // An index outside the group gives an empty plan, for a contained folder too, although keep does
  // not choose anything there.
  if (keep < 0 || keep >= listed.folders.size()) return {};
  QStringList folders;
  if (listed.kind == FolderGroupKind::identical) {
    for (int i = 0; i < listed.folders.size(); ++i) {
      // With three identical folders and keep 1, folders 0 and 2 go into the plan.
      if (i != keep) folders << listed.folders[i].path;
    }
  } else {
    // Contained in: only the contained folder can go; its files stay in the container.
    folders << listed.folders[0].path;
  }
  return planFolderRemoval(*listing_, results_.everyGroup(), folders);
}

void ScanController::restoreFolderGroup(const FolderGroup& group, int index) {
  ScanUiState next = state();
  // The index is clamped: among three groups, 9 appends and -1 inserts at the front. The file
  // groups do not change, so publish() is enough.
  next.folderGroups.insert(std::clamp<qsizetype>(index, 0, next.folderGroups.size()), group);
  publish(std::move(next));
}

namespace {

// Whether `path` lies in `folder` or is it.
bool isWithin(const QString& path, const QString& folder) {
  // The character after the prefix must be a separator: for folder C:/a, C:/a/x is inside but
  // C:/ab/x is not. A folder such as C:/ already ends with one. The size tests come first and keep
  // the index in range.
  return path.size() >= folder.size() && path.startsWith(folder) &&
         (path.size() == folder.size() || path[folder.size()] == u'/' || folder.endsWith(u'/'));
}

}  // namespace

void ScanController::applyDeleted(const QStringList& paths) {
  QSet<QString> deleted;
  deleted.reserve(paths.size());
  for (const QString& path : paths) deleted.insert(pathIdentity(path));
  results_.applyDeleted(deleted);
  // Starts from an empty state, so the error, the current folder and file and the progress counts
  // are not carried over.
  ScanUiState next;
  next.phase = state_.phase;
  next.directoriesScanned = state_.directoriesScanned;
  next.filesFound = state_.filesFound;
  // A folder that lost a file is no longer the copy it was.
  for (const FolderGroup& group : state_.folderGroups) {
    // One lost file in one member folder drops the whole folder group, not just that member.
    const bool touched = std::any_of(group.folders.begin(), group.folders.end(), [&](const FolderGroupMember& folder) {
      return std::any_of(paths.begin(), paths.end(), [&](const QString& path) { return isWithin(path, folder.path); });
    });
    if (!touched) next.folderGroups.append(group);
  }
  next.groups = results_.groups();
  next.stats = state_.stats;
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::showReview(const ScanRequest& request, const QDateTime& scannedAt,
                                const QList<DuplicateGroup>& groups) {
  if (state_.isRunning()) return;
  unsubscribe();
  request_ = request;
  results_ = ScanResults(keepPolicyOf(fs_, request));
  foundAt_ = scannedAt;
  ScanUiState shown = withPhase(ScanPhase::completed);
  shown.groups = groups;
  // emit() puts the review's groups into the fresh results_, so later keep rules and deletions
  // work on them.
  emit(std::move(shown));
}

void ScanController::applyRestored(const QList<DuplicateGroup>& groups, const QStringList& listedOrder) {
  if (groups.isEmpty()) return;
  for (const DuplicateGroup& group : groups) results_.add(GroupFoundEvent{group, {}});
  if (!listedOrder.isEmpty()) {
    // Groups keep the order they were listed in; one the order does not
    // know stays behind them, as it was.
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < listedOrder.size(); ++i) place.insert(listedOrder[i], i);
    QList<DuplicateGroup> ordered = results_.groups();
    std::stable_sort(ordered.begin(), ordered.end(), [&place](const DuplicateGroup& a, const DuplicateGroup& b) {
      // With the order A, B, C the places are 0, 1 and 2, and an unknown key gets 3. The stable
      // sort leaves several unknown groups in their present order.
      return place.value(a.key, place.size()) < place.value(b.key, place.size());
    });
    results_.replace(ordered);
  }
  // state_ is enough here, without the join in state(), because the groups are replaced on the
  // next line.
  ScanUiState next = state_;
  next.groups = results_.groups();
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::onEvent(const ScanEvent& event) {
  if (const auto* found = std::get_if<GroupFoundEvent>(&event)) {
    results_.add(*found);
    groupsPending_ = true;
    state_.error.reset();
    // The state sent here may still hold the older group list; a slot that needs the new group
    // calls state(). The phase is unchanged, so runningChanged has no part in it.
    Q_EMIT stateChanged(state_);
    return;
  }
  if (!isTerminal(event)) {
    // Progress leaves the groups to the fold: joining them into the list
    // here would copy the list once per event.
    publish(progressed(state_, event));
    return;
  }
  // At completion the live groups get their originals and their order.
  results_.add(event);
  ScanUiState next = progressed(state_, event);
  // Only a completed scan sets the time and the folder groups; a cancelled or failed one still
  // publishes the file groups found so far.
  if (const auto* completed = std::get_if<CompletedEvent>(&event)) {
    foundAt_ = QDateTime::currentDateTimeUtc();
    listing_ = completed->listing;
    // From every group found, hidden ones too: a folder is a copy whether
    // or not a file in it was marked "Not duplicates".
    if (listing_) {
      for (const FolderGroup& group : findFolderGroups(*listing_, results_.everyGroup())) {
        next.folderGroups.append(withKeptFolder(group, results_.policy()));
      }
    }
  }
  next.groups = results_.groups();
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::applyKeepRule(KeepRule rule, const std::optional<QString>& onlyKey) {
  // Must be state(), not state_: emit() refills results_ from these groups, so a report not yet
  // joined would be lost.
  ScanUiState next = state();
  if (!onlyKey) {
    results_.setRule(rule);
    next.groups = applyKeepPolicy(next.groups, results_.policy());
  } else {
    // A policy for this one group. The one in results_ stays, so keepPolicy() and request() still
    // give the rule of the whole list.
    const KeepPolicy one{rule, results_.policy().referenceFolders, results_.policy().folderOrder};
    for (DuplicateGroup& group : next.groups) {
      if (group.key == *onlyKey) group = withOriginalBy(group, one);
    }
  }
  emit(std::move(next));
}

void ScanController::setReferenceFolders(FolderSet folders) {
  // A copy, since the next line overwrites the folders it is compared with.
  const FolderSet before = results_.policy().referenceFolders;
  results_.setReferenceFolders(std::move(folders));
  const KeepPolicy& policy = results_.policy();
  // A running scan's groups get the policy when it completes.
  if (state_.isRunning()) return;
  ScanUiState next = state();
  bool changed = false;
  for (DuplicateGroup& group : next.groups) {
    const bool touched = std::any_of(group.files.cbegin(), group.files.cend(), [&](const DuplicateFile& file) {
      // True when the file was locked before and is not now, or the reverse. Groups without such a
      // file keep their original, even one chosen by a rule for that group alone.
      return before.contains(file.path) != policy.referenceFolders.contains(file.path);
    });
    if (!touched) continue;
    group = withOriginalBy(group, policy);
    changed = true;
  }
  if (changed) emit(std::move(next));
}

// Qt's own emit macro would swallow this name, so the code needs it switched off (QT_NO_KEYWORDS);
// signals are raised with Q_EMIT.
void ScanController::emit(ScanUiState next) {
  // A state published from outside brings its own groups.
  results_.replace(next.groups);
  groupsPending_ = false;
  publish(std::move(next));
}

void ScanController::publish(ScanUiState next) {
  // Read before the state is replaced: enumerating to hashing raises no runningChanged, hashing to
  // completed raises it with false.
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
  // Fields not copied here fall back to their defaults unless the event sets them, so the current
  // file and the counts of one phase do not leak into the next.
  next.directoriesScanned = state.directoriesScanned;
  next.filesFound = state.filesFound;
  next.groups = state.groups;
  next.folderGroups = state.folderGroups;
  next.stats = state.stats;
  if (const auto* e = std::get_if<EnumeratingEvent>(&event)) {
    next.phase = ScanPhase::enumerating;
    next.directoriesScanned = e->directoriesScanned;
    next.filesFound = e->filesFound;
    next.currentFolder = e->folder;
  } else if (const auto* e = std::get_if<HashingEvent>(&event)) {
    next.phase = ScanPhase::hashing;
    // The last folder stays on show while hashing; comparing clears both folder and file.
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
    // Takes back the stats copied above, so a failed state has none.
    next.stats.reset();
    next.error = e->message;
  } else {
    return state;
  }
  return next;
}
