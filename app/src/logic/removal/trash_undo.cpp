/*
 * Puts trashed files back at their old paths and works out which duplicate groups to list
 * afterwards. remakeRemovedFolders has to run before restoreTrashed where a file's folder is gone.
 * The outcomes of restoreTrashed then go to groupsAfterRestore, which matches them to the old
 * group members by pathIdentity.
 */
#include "app/src/logic/removal/trash_undo.h"

#include <QHash>
#include <QSet>

void remakeRemovedFolders(const FileSystem& fs, const QStringList& removed) {
  // Given {"x/y", "x"}, the reverse walk makes x before x/y.
  for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
    if (!fs.status(*it)) fs.makeFolder(*it);
  }
}

QList<RestoreOutcome> restoreTrashed(const FileSystem& fs, const QList<TrashedItem>& items) {
  QList<RestoreOutcome> outcomes;
  for (const TrashedItem& item : items) {
    RestoreOutcome outcome{item.path, RestoreStatus::restored, {}, {}};
    // Checked first to say why; the restore itself never replaces anything.
    if (fs.status(item.path)) {
      outcome.status = RestoreStatus::pathTaken;
    } else if (const FsResult<Done> done = fs.restoreFromTrash(item.trashed, item.path, item.status); !done.ok()) {
      // Looks again because something may have appeared at the path after the first check; that
      // counts as taken, not as a failure.
      outcome.status = fs.status(item.path) ? RestoreStatus::pathTaken : RestoreStatus::failed;
      outcome.reason = done.error.reason;
    } else {
      outcome.disk = fs.status(item.path);
    }
    outcomes.append(outcome);
  }
  return outcomes;
}

QList<DuplicateGroup> groupsAfterRestore(const QList<DuplicateGroup>& before, const QList<TrashedItem>& items,
                                         const QList<RestoreOutcome>& outcomes) {
  QSet<QString> trashed;
  for (const TrashedItem& item : items) trashed.insert(pathIdentity(item.path));
  QHash<QString, FileStatus> restored;
  for (const RestoreOutcome& outcome : outcomes) {
    // A restored file whose status could not be read is not entered, so the loop below drops it as
    // still trashed.
    if (outcome.status == RestoreStatus::restored && outcome.disk) restored.insert(pathIdentity(outcome.path), *outcome.disk);
  }
  QList<DuplicateGroup> groups;
  for (const DuplicateGroup& group : before) {
    DuplicateGroup back{group.key, group.size, {}};
    for (DuplicateFile file : group.files) {
      const QString identity = pathIdentity(file.path);
      // Must be asked before `trashed`, which holds the restored files too. A member in neither
      // keeps its old status.
      if (const auto it = restored.constFind(identity); it != restored.constEnd()) {
        file.disk = *it;
      } else if (trashed.contains(identity)) {
        continue;
      }
      back.files.append(file);
    }
    if (back.files.size() >= 2) groups.append(back);
  }
  return groups;
}
