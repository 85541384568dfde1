#include "app/src/ui/results_deletion.h"

#include "app/src/l10n/app_strings.h"
#include "core/src/platform/native_path.h"

#include <QThread>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

struct ResultsDeletion::Outcome {
  int total = 0;
  RecycleBinResult trash;    // recycle bin only
  QStringList gone;          // paths no longer on disk
  int failures = 0;          // permanent deletion only
  bool broken = false;       // an unexpected error: report nothing, change nothing
};

DeletionHooks platformDeletionHooks(std::function<bool(int)> confirm, std::function<void(const QString&)> notify,
                                    std::function<void(const QStringList&)> applyDeleted) {
  DeletionHooks hooks;
  hooks.moveToTrash = [](const QStringList& paths) { return moveToRecycleBin(paths); };
  hooks.deleteFile = [](const QString& path) { return ::unlink(toNativePath(path).c_str()) == 0; };
  hooks.existsOnDisk = [](const QString& path) {
    struct stat info {};
    return ::lstat(toNativePath(path).c_str(), &info) == 0;
  };
  hooks.confirm = std::move(confirm);
  hooks.notify = std::move(notify);
  hooks.applyDeleted = std::move(applyDeleted);
  return hooks;
}

ResultsDeletion::ResultsDeletion(DeletionHooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {}

bool ResultsDeletion::start(const QStringList& paths, bool toRecycleBin, const AppStrings& strings) {
  if (paths.isEmpty() || busy_) return false;
  if (!toRecycleBin && !(hooks_.confirm && hooks_.confirm(static_cast<int>(paths.size())))) return false;
  busy_ = true;

  // The worker owns copies of everything it touches; the outcome is read
  // back on this thread once the worker has finished.
  const DeletionHooks hooks = hooks_;
  auto outcome = std::make_shared<Outcome>();
  QThread* worker = QThread::create([hooks, paths, toRecycleBin, outcome] {
    Outcome result;
    result.total = static_cast<int>(paths.size());
    try {
      if (toRecycleBin) {
        result.trash = hooks.moveToTrash(paths);
        if (result.trash.ok()) {
          result.gone = paths;
        } else {
          for (const QString& path : paths) {
            if (!hooks.existsOnDisk(path)) result.gone.append(path);
          }
        }
      } else {
        for (const QString& path : paths) {
          if (hooks.deleteFile(path)) {
            result.gone.append(path);
          } else {
            ++result.failures;
          }
        }
      }
    } catch (...) {
      result = Outcome{};
      result.broken = true;
    }
    *outcome = std::move(result);
  });
  const AppStrings* texts = &strings;
  connect(worker, &QThread::finished, this,
          [this, outcome, toRecycleBin, texts] { report(*outcome, toRecycleBin, *texts); });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
  return true;
}

void ResultsDeletion::report(const Outcome& outcome, bool toRecycleBin, const AppStrings& strings) {
  busy_ = false;
  const auto notify = [this](const QString& text) {
    if (hooks_.notify) hooks_.notify(text);
  };
  if (!outcome.broken) {
    if (toRecycleBin) {
      if (!outcome.trash.ok()) {
        notify(outcome.trash.aborted ? strings.operationCancelled() : strings.recycleFailed());
      }
      if (!outcome.gone.isEmpty() && hooks_.applyDeleted) hooks_.applyDeleted(outcome.gone);
      if (outcome.trash.ok()) notify(strings.movedToRecycle(outcome.total));
    } else {
      if (outcome.failures > 0) notify(strings.partialDeleteFailed(outcome.failures, outcome.total));
      if (!outcome.gone.isEmpty()) {
        if (hooks_.applyDeleted) hooks_.applyDeleted(outcome.gone);
        notify(strings.deletedPermanently(outcome.gone.size()));
      }
    }
  }
  Q_EMIT finished();
}
