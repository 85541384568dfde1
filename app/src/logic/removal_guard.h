#pragma once
// The last word before any file is removed, by the window or the command line,
// to the trash or for good. Sorvinde must never remove the last copy of
// anything, so right before each removal the guard confirms on disk that
//   1. the file is still the one that was scanned (device, inode, size,
//      modification and change time), else it is skipped as "changed since
//      the scan";
//   2. another member of its group that this action does not remove still
//      exists unchanged (in exact mode its content re-hashed to the group's
//      digest), else it is skipped as "no verified copy left". A member on a
//      file system in memory (tmpfs) does not count for a file on a
//      persistent one: it is gone at the next power-off.
// The second rule is waived only for groups whose loss of every copy the user
// confirmed. Skipped files stay where they are.
//
// Several removers may run at once (the window and sorvinde-scan, or two
// sorvinde-scan runs, each taking another member as the original). Each
// removal therefore holds the file system's locks on the file and on the
// survivor it relies on, from the checks to the removal, and looks at the
// survivor once more right before removing: a remover that relies on a file
// which another is removing waits, then finds it gone. The survivor's status
// is checked before every removal; its content is re-hashed whenever that
// status is not the one of its last hash.
//
// Thread rules: a guard holds no state between runs; run() blocks on the disk
// (and on other removers' locks) and belongs on a worker thread. The file
// system must be safe on that thread.
#include "app/src/logic/models.h"
#include "core/src/platform/file_system.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

enum class RemovalMethod { trash, permanent };

// One group's share of an action.
struct RemovalRequest {
  DuplicateGroup group;  // as scanned: every member with its listed disk status
  QStringList paths;     // the members to remove, in this order
  bool mayRemoveEveryCopy = false;  // the user confirmed losing every copy
};

enum class RemovalStatus { removed, changedSinceScan, noVerifiedCopyLeft, failed };

struct RemovalOutcome {
  QString path;
  QString groupKey;
  RemovalStatus status = RemovalStatus::failed;
  QString reason;  // failed: the system's reason
  std::optional<TrashedFile> trashed;  // moved to the trash: where it went
};

// How many of the requests would remove every member of their group.
int groupsLosingEveryCopy(const QList<RemovalRequest>& requests);

// Requests that remove every member but the original (the oldest) of each
// group, as "Select copies" does.
QList<RemovalRequest> copiesOf(const QList<DuplicateGroup>& groups);

class RemovalGuard {
 public:
  // `verifyContent`: exact mode, where a group's key is its SHA-256 digest.
  // `dryRun`: every check is made, nothing is removed; "removed" then means
  // "would be removed".
  RemovalGuard(const FileSystem& fs, bool verifyContent, bool dryRun = false)
      : fs_(fs), verifyContent_(verifyContent), dryRun_(dryRun) {}

  // Checks and removes each requested file in order; one outcome per path.
  // `onOutcome`, when given, hears each outcome as soon as it is known. A set
  // `cancel` stops before the next file; the files not reached get no outcome.
  std::vector<RemovalOutcome> run(const QList<RemovalRequest>& requests, RemovalMethod method,
                                  const std::function<void(const RemovalOutcome&)>& onOutcome = {},
                                  const CancelToken* cancel = nullptr) const;

 private:
  struct GroupState;

  std::optional<RemovalOutcome> removeOne(const RemovalRequest& request, int index, RemovalMethod method,
                                          GroupState& state, const CancelToken* cancel) const;
  bool survivorHolds(const RemovalRequest& request, int index, GroupState& state) const;
  RemovalOutcome removeNow(const DuplicateFile& file, const FileStatus& expected, const QString& groupKey,
                           RemovalMethod method) const;
  void acceptOwnChange(const RemovalRequest& request, int removed, GroupState& state) const;

  const FileSystem& fs_;
  bool verifyContent_;
  bool dryRun_;
};
