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
// confirmed. Skipped files stay where they are. Before all of that, a file
// below one of the guard's reference folders is refused as "in a reference
// folder", whoever asks and whatever was confirmed.
//
// Replacing a copy by a link goes through the same checks: the link points at
// the survivor that was verified and locked (the group's original when it
// qualifies), so a link never points at a file that is not an identical copy.
// Links need identical files: they are refused outside exact mode, and a
// group can never lose every copy to them.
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
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

enum class RemovalMethod {
  trash,
  permanent,
  // Each requested file is replaced by a link to a surviving copy; the path stays.
  hardLink,      // a second name of the survivor: later edits show in both
  symbolicLink,  // a link holding the survivor's path
  sharedExtents, // the copy shares the survivor's storage; later edits stay apart
};

bool isLinkMethod(RemovalMethod method);

// One group's share of an action.
struct RemovalRequest {
  DuplicateGroup group;  // as scanned: every member with its listed disk status
  QStringList paths;     // the members to remove, in this order
  bool mayRemoveEveryCopy = false;  // the user confirmed losing every copy
};

// `removed` is "linked" for the link methods.
enum class RemovalStatus { removed, changedSinceScan, noVerifiedCopyLeft, failed, inReferenceFolder };

struct RemovalOutcome {
  QString path;
  QString groupKey;
  RemovalStatus status = RemovalStatus::failed;
  QString reason;  // failed: the system's reason
  QString linkedTo;  // a link method's survivor: what the file now links to
  std::optional<TrashedFile> trashed;  // moved to the trash: where it went
};

// How many of the requests would remove every member of their group.
int groupsLosingEveryCopy(const QList<RemovalRequest>& requests);

// Requests that remove every member but the original of each group and the
// members in `referenceFolders`, as "Select copies" does.
QList<RemovalRequest> copiesOf(const QList<DuplicateGroup>& groups, const FolderSet& referenceFolders = {});

class RemovalGuard {
 public:
  // `verifyContent`: exact mode, where a group's key is its SHA-256 digest.
  // `dryRun`: every check is made, nothing is removed; "removed" then means
  // "would be removed". Nothing below `referenceFolders` (as the user gave
  // them; resolved through `fs` at each run) is ever removed.
  RemovalGuard(const FileSystem& fs, bool verifyContent, bool dryRun = false, QStringList referenceFolders = {})
      : fs_(fs), verifyContent_(verifyContent), dryRun_(dryRun), referenceFolders_(std::move(referenceFolders)) {}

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
  RemovalOutcome linkNow(const RemovalRequest& request, int index, int survivor, const GroupState& state,
                         RemovalMethod method) const;
  void acceptOwnChange(const RemovalRequest& request, const FileId& id, int skip, GroupState& state,
                       bool keepVerified) const;

  const FileSystem& fs_;
  bool verifyContent_;
  bool dryRun_;
  QStringList referenceFolders_;
};
