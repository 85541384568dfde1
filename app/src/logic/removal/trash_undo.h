#pragma once
// Taking back a move to the trash: each file goes back to the path it had,
// from where moveToTrash put it, unless something is at that path again.
//
// Thread rules: blocks on the disk; any thread whose file system is safe there.
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QList>
#include <QStringList>
#include <QString>

// One file that was moved to the trash.
struct TrashedItem {
  QString path;         // where it was
  FileStatus status;    // as it was there
  TrashedFile trashed;  // where it went
};

enum class RestoreStatus { restored, pathTaken, failed };

struct RestoreOutcome {
  QString path;
  RestoreStatus status = RestoreStatus::failed;
  QString reason;  // failed: the system's reason
  // Restored: its disk status now. Putting it back moved its change time;
  // that is this program's own doing, so the member is listed with it.
  std::optional<FileStatus> disk;
};

// Makes the folders a folder removal took (`removed`, deepest first, as
// removeEmptiedFolders gave them) again, shallowest first, so that their
// files can go back, with the permissions a new folder of the user gets.
// Best effort: a folder that cannot be made leaves its files' restore to fail
// with a reason.
void remakeRemovedFolders(const FileSystem& fs, const QStringList& removed);

// Restores each item in order; one outcome per item.
QList<RestoreOutcome> restoreTrashed(const FileSystem& fs, const QList<TrashedItem>& items);

// The groups as they were before the files were trashed (`before`), with the
// members that are still in the trash left out and the restored ones taking
// their new status: what to list again. Groups left with fewer than two
// members are left out.
QList<DuplicateGroup> groupsAfterRestore(const QList<DuplicateGroup>& before, const QList<TrashedItem>& items,
                                         const QList<RestoreOutcome>& outcomes);
