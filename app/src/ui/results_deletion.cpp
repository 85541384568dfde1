/*
 * Runs one removal or link action at a time, from the questions to the final notice. start() asks
 * on the calling thread, runGuard() does the disk work on a worker thread, and report() turns the
 * result into hook calls and signals back on this object's thread. The two threads share one
 * Outcome, which the worker fills and report() reads after the thread has finished. busy_ is set
 * before the worker starts and cleared at the beginning of report().
 */
#include "app/src/ui/results_deletion.h"

#include "app/src/l10n/app_strings.h"

#include <QSet>
#include <QThread>

#include <memory>

struct ResultsDeletion::Outcome {
  std::vector<RemovalOutcome> files;
  // Members of the touched groups that could not be checked on disk after the
  // action (gone, or behind a folder that was briefly something else). They
  // stay listed with a reason: only what this action removed leaves the list.
  QStringList unchecked;
  QList<TrashedItem> trashed;    // where each trashed file went
  QList<DuplicateGroup> before;  // the groups of the trashed files, as listed
  bool broken = false;  // an unexpected error: report nothing, change nothing
};

// confirmLink and offerUndo are not filled here, so a caller sets them on the result. Without
// confirmLink no link action starts; without offerUndo a move to the trash ends in a plain notice.
// `fs` is kept by address.
DeletionHooks platformDeletionHooks(const FileSystem& fs, std::function<bool(int)> confirm, std::function<bool(int)> confirmEveryCopy,
                                    std::function<void(const QString&)> notify,
                                    std::function<void(const QStringList&)> applyDeleted,
                                    std::function<void(const QHash<QString, QString>&)> markKept) {
  DeletionHooks hooks;
  hooks.fileSystem = &fs;
  hooks.confirm = std::move(confirm);
  hooks.confirmEveryCopy = std::move(confirmEveryCopy);
  hooks.notify = std::move(notify);
  hooks.applyDeleted = std::move(applyDeleted);
  hooks.markKept = std::move(markKept);
  return hooks;
}

ResultsDeletion::ResultsDeletion(DeletionHooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {}

// Does not wait for the worker. The thread holds its own copies and never touches this object, and
// Qt drops the connection to report() along with it.
ResultsDeletion::~ResultsDeletion() { cancel_.cancel(); }

bool ResultsDeletion::start(QList<RemovalRequest> requests, RemovalMethod method,
                            std::shared_ptr<const MemberComparison> comparison, const AppStrings& strings,
                            const QStringList& referenceFolders) {
  // Paths are counted, not groups, so requests that select nothing start nothing.
  qsizetype total = 0;
  for (const RemovalRequest& request : requests) total += request.paths.size();
  if (total == 0 || busy_) return false;
  if (isLinkMethod(method)) {
    // No group loses anything to a link, so there is no every-copy question;
    // the guard links only where a verified copy stays.
    if (!comparison || !comparison->identicalOnly()) return false;
    // A hook that is not set counts as the answer no, here and for the other two questions.
    if (!(hooks_.confirmLink && hooks_.confirmLink(static_cast<int>(total), method))) return false;
  } else {
    // Say one request selects all 3 members of its group and another 1 of 2: the question names 1
    // group, and the loop below lets only the first request lose every copy. A permanent deletion
    // then goes on to its own question, so the user may be asked twice.
    if (const int losing = groupsLosingEveryCopy(requests); losing > 0) {
      if (!(hooks_.confirmEveryCopy && hooks_.confirmEveryCopy(losing))) return false;
      // Confirmed: those groups, and only those, may lose every copy.
      for (RemovalRequest& request : requests) {
        request.mayRemoveEveryCopy = groupsLosingEveryCopy({request}) > 0;
      }
    }
    if (method == RemovalMethod::permanent && !(hooks_.confirm && hooks_.confirm(static_cast<int>(total)))) {
      return false;
    }
  }
  runGuard(requests, method, std::move(comparison), strings, referenceFolders);
  return true;
}

void ResultsDeletion::runGuard(const QList<RemovalRequest>& requests, RemovalMethod method,
                               std::shared_ptr<const MemberComparison> comparison, const AppStrings& strings, const QStringList& referenceFolders) {
  // Set before the thread exists, so a second start() is refused until report() clears it.
  busy_ = true;
  // The worker owns copies of everything it touches; the outcome is read
  // back on this thread once the worker has finished.
  const FileSystem* fs = hooks_.fileSystem;
  // Shared by the worker and the connection to report(), so it lives until the last of them is
  // gone.
  auto outcome = std::make_shared<Outcome>();
  const CancelToken cancel = cancel_;
  // Captures copies and the file system's address, not `this`, since the object may be destroyed
  // while the thread runs.
  QThread* worker = QThread::create([fs, requests, method, comparison, referenceFolders, outcome, cancel] {
    try {
      const RemovalGuard guard(*fs, comparison, RemovalRules{false, referenceFolders, false});
      outcome->files = guard.run(requests, method, {}, &cancel);
      // The status each file had when listed. It is looked up after the guard has run, when a
      // trashed file can no longer be read at its old path.
      QHash<QString, FileStatus> listed;
      for (const RemovalRequest& request : requests) {
        for (const DuplicateFile& file : request.group.files) listed.insert(file.path, file.disk);
      }
      QSet<QString> touchedKeys;
      for (const RemovalOutcome& file : outcome->files) {
        if (!file.trashed) continue;
        outcome->trashed.append(TrashedItem{file.path, listed.value(file.path), *file.trashed});
        touchedKeys.insert(file.groupKey);
      }
      // Takes the whole group, including members that stayed, once per request however many of its
      // files were trashed.
      for (const RemovalRequest& request : requests) {
        if (touchedKeys.contains(request.group.key)) outcome->before.append(request.group);
      }
      for (const RemovalRequest& request : requests) {
        for (const DuplicateFile& file : request.group.files) {
          // This runs after the removal, so files just removed turn up here as well; report()
          // filters them out.
          if (!fs->status(file.path)) outcome->unchecked.append(file.path);
        }
      }
    } catch (...) {
      *outcome = Outcome{};
      // An exception leaving the thread function would end the program. With the results cleared
      // and this flag set, report() shows nothing but still clears busy_ and emits finished().
      outcome->broken = true;
    }
  });
  const AppStrings* texts = &strings;
  // With `this` as context the call is queued to this object's thread. The texts travel as a
  // pointer and must outlive the run.
  connect(worker, &QThread::finished, this, [this, outcome, method, texts] { report(*outcome, method, *texts); });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

void ResultsDeletion::report(const Outcome& outcome, RemovalMethod method, const AppStrings& strings) {
  const bool toRecycleBin = method == RemovalMethod::trash;
  const bool linking = isLinkMethod(method);
  // Cleared before any hook or signal, so code called from here can already start the next action.
  busy_ = false;
  const auto notify = [this](const QString& text) {
    if (hooks_.notify) hooks_.notify(text);
  };
  if (!outcome.broken) {
    QStringList gone;
    QHash<QString, QString> kept;
    int changed = 0;
    int noCopy = 0;
    int failed = 0;
    for (const RemovalOutcome& file : outcome.files) {
      switch (file.status) {
        case RemovalStatus::removed:
        case RemovalStatus::linked:
          gone.append(file.path);
          break;
        case RemovalStatus::differentOwnerOrPermissions:
          kept.insert(file.path, strings.keptDifferentOwnerOrPermissions());
          break;
        case RemovalStatus::changedSinceScan:
          ++changed;
          kept.insert(file.path, strings.keptChangedSinceScan());
          break;
        case RemovalStatus::noVerifiedCopyLeft:
          ++noCopy;
          kept.insert(file.path, strings.keptNoVerifiedCopy());
          break;
        case RemovalStatus::failed:
          ++failed;
          {
            const QString reason = strings.systemReason(file.reason);
            kept.insert(file.path, linking ? strings.keptNotLinked(reason) : strings.keptFailed(reason));
          }
          break;
        case RemovalStatus::inReferenceFolder:
          kept.insert(file.path, strings.keptInReferenceFolder());
          break;
      }
    }
    const QSet<QString> removed(gone.begin(), gone.end());
    // Catches members that vanished without the guard giving a reason. They get a row reason but
    // are not added to `changed`, so no notice counts them. A reason already given is kept.
    for (const QString& path : outcome.unchecked) {
      if (!removed.contains(path) && !kept.contains(path)) kept.insert(path, strings.keptChangedSinceScan());
    }
    const int total = static_cast<int>(outcome.files.size());
    if (failed > 0) {
      // With 2 failures among 5 files, a permanent deletion reports 2 and 5, links report 2, and
      // the trash notice carries no numbers.
      notify(linking        ? strings.linkFailedNotice(failed)
             : toRecycleBin ? strings.recycleFailed()
                            : strings.partialDeleteFailed(failed, total));
    }
    if (changed > 0) notify(strings.skippedChangedSinceScan(changed));
    if (noCopy > 0) notify(strings.skippedNoVerifiedCopy(noCopy));
    if (!kept.isEmpty() && hooks_.markKept) hooks_.markKept(kept);
    if (!gone.isEmpty()) Q_EMIT removedFiles(static_cast<int>(gone.size()));
    if (!gone.isEmpty() && hooks_.applyDeleted) hooks_.applyDeleted(gone);
    // The undo offer takes the place of the success notice, so the user does not get both.
    if (!outcome.trashed.isEmpty() && hooks_.offerUndo) {
      hooks_.offerUndo(outcome.trashed, outcome.before);
    } else if (!gone.isEmpty()) {
      notify(linking        ? strings.linkedNotice(gone.size())
             : toRecycleBin ? strings.movedToRecycle(gone.size())
                            : strings.deletedPermanently(gone.size()));
    }
  }
  Q_EMIT finished();
}
