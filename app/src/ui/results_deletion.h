#pragma once
// Carries out a deletion the user asked for: to the recycle bin or
// permanently, after confirmation for the latter. The blocking file work runs
// on a short-lived worker thread that gets its own copy of the paths; the
// outcome comes back to the interface thread, where the notices are shown and
// the scan controller is told which paths are gone.
//
// Only files that really left their place are reported as removed: after a
// partial permanent deletion the failures stay listed (and on disk), and a
// failed recycle-bin move still drops the files it managed to move (the
// freedesktop trash works file by file).
//
// Interface thread only; the worker hooks run on the worker thread and must
// be safe there.
#include "core/src/platform/recycle_bin.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AppStrings;
class QWidget;

struct DeletionHooks {
  // Worker thread.
  std::function<RecycleBinResult(const QStringList&)> moveToTrash;
  // Worker thread: false on a file-system error (the file stays). Any
  // exception ends the whole action without touching the results.
  std::function<bool(const QString&)> deleteFile;
  // Worker thread: whether something is still at the path.
  std::function<bool(const QString&)> existsOnDisk;
  // Interface thread: asks before a permanent deletion of `count` files.
  std::function<bool(int count)> confirm;
  // Interface thread: one transient notice.
  std::function<void(const QString&)> notify;
  // Interface thread: the paths that are gone.
  std::function<void(const QStringList&)> applyDeleted;
};

// The real file operations (native paths) with the given interface parts.
DeletionHooks platformDeletionHooks(std::function<bool(int)> confirm, std::function<void(const QString&)> notify,
                                    std::function<void(const QStringList&)> applyDeleted);

class ResultsDeletion : public QObject {
  Q_OBJECT
 public:
  explicit ResultsDeletion(DeletionHooks hooks, QObject* parent = nullptr);

  // Starts one action over `paths` (already collected from the selection).
  // Returns false when nothing starts: no paths, another action still
  // running, or a permanent deletion that was not confirmed. The texts are
  // constants that live for the whole run.
  bool start(const QStringList& paths, bool toRecycleBin, const AppStrings& strings);
  bool isBusy() const { return busy_; }

 Q_SIGNALS:
  // After the outcome has been reported (also when the action failed).
  void finished();

 private:
  struct Outcome;
  void report(const Outcome& outcome, bool toRecycleBin, const AppStrings& strings);

  DeletionHooks hooks_;
  bool busy_ = false;
};
