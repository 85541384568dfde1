#pragma once
// Carries out a deletion the user asked for: to the trash or permanently; or
// the replacement of the selected copies by links (exact mode only).
// Every file goes through the removal guard (removal_guard.h), so a file that
// changed since the scan, or whose last verified copy would go with it, stays.
// A selection that removes every member of a group is confirmed first, for
// the trash as for permanent deletion; a permanent deletion always is.
//
// The blocking file work runs on a short-lived worker thread that gets its
// own copy of the requests; the outcome comes back to the interface thread,
// where the notices are shown, the scan controller is told which paths are
// gone, and the skipped files get their reason.
//
// Interface thread only, but the file system is used on the worker thread.
#include "app/src/logic/removal/removal_guard.h"
#include "app/src/logic/removal/trash_undo.h"
#include "core/src/platform/file_system.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AppStrings;

struct DeletionHooks {
  // Worker thread: where files are checked and removed; outlives the action.
  const FileSystem* fileSystem = nullptr;
  // Interface thread: asks before a permanent deletion of `count` files.
  std::function<bool(int count)> confirm;
  // Interface thread: asks before removing every copy of `groups` groups.
  std::function<bool(int groups)> confirmEveryCopy;
  // Interface thread: one transient notice.
  std::function<void(const QString&)> notify;
  // Interface thread: the paths that are gone.
  std::function<void(const QStringList&)> applyDeleted;
  // Interface thread: files that stayed, with the reason to show on their row.
  std::function<void(const QHash<QString, QString>&)> markKept;
  // Interface thread: asks before replacing `count` files by links of `kind`.
  std::function<bool(int count, RemovalMethod kind)> confirmLink;
  // Interface thread: files went to the trash; `before` are their groups as
  // they were listed, to list them again when the files come back.
  std::function<void(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before)> offerUndo;
};

// `fs` with the given interface parts.
DeletionHooks platformDeletionHooks(const FileSystem& fs, std::function<bool(int)> confirm, std::function<bool(int)> confirmEveryCopy,
                                    std::function<void(const QString&)> notify,
                                    std::function<void(const QStringList&)> applyDeleted,
                                    std::function<void(const QHash<QString, QString>&)> markKept);

class ResultsDeletion : public QObject {
  Q_OBJECT
 public:
  explicit ResultsDeletion(DeletionHooks hooks, QObject* parent = nullptr);

  // Starts one action over the selected members of each group: to the trash,
  // permanently, or (a link method) replacing each by a link to a verified
  // copy that stays, the path kept; linked files leave the list like removed
  // ones. `comparison`: how the guard confirms a copy, for the scan's mode;
  // links need one of identical files (exact mode). Nothing below
  // `referenceFolders` is removed or linked. A permanent deletion asks first,
  // a link asks confirmLink, and a selection that would leave a group without
  // any copy asks confirmEveryCopy (links never can). Returns false when
  // nothing starts: no files, another action still running, links outside
  // exact mode, or a question answered no. The texts live for the whole run.
  bool start(QList<RemovalRequest> requests, RemovalMethod method, std::shared_ptr<const MemberComparison> comparison,
             const AppStrings& strings, const QStringList& referenceFolders = {});
  // A running action stops before its next file; the files not reached stay.
  ~ResultsDeletion() override;
  bool isBusy() const { return busy_; }
  // Where files are checked, removed and put back.
  const FileSystem& fileSystem() const { return *hooks_.fileSystem; }

 Q_SIGNALS:
  // After the outcome has been reported (also when the action failed).
  void finished();
  // Files the action removed or linked, before they leave the list.
  void removedFiles(int files);

 private:
  struct Outcome;
  void runGuard(const QList<RemovalRequest>& requests, RemovalMethod method,
                std::shared_ptr<const MemberComparison> comparison,
                const AppStrings& strings, const QStringList& referenceFolders);
  void report(const Outcome& outcome, RemovalMethod method, const AppStrings& strings);

  DeletionHooks hooks_;
  bool busy_ = false;
  // Set when the area goes away, so a worker still running stops early.
  CancelToken cancel_;
};
