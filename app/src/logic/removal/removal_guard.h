#pragma once
// The last word before any file is removed, by the window or the command line,
// to the trash or for good, or replaced by a link. Sorvinde must never remove
// the last copy of anything, and nothing it remembers decides that a file is
// a copy: right before each removal, under the locks below, the guard
// confirms on disk that
//   1. the file is still the one that was scanned (device, inode, size,
//      modification and change time), else it is skipped as "changed since
//      the scan";
//   2. another member of its group that this action does not remove still
//      exists unchanged and is, read again now, still a copy of the file by
//      the group's member comparison (member_comparison.h: in exact mode both
//      files' bytes are compared; in the similar modes both fingerprints or
//      tags are computed again and matched by the scan's threshold), else it
//      is skipped as "no verified copy left". A digest or fingerprint from the
//      scan, the scan cache or a saved report never counts.
// What does not count as a survivor:
//   - a member on a file system in memory (tmpfs) for a file on a persistent
//     one: it is gone at the next power-off;
//   - a second name of the same file (same device and inode);
//   - the same file seen through two mounts. A stacking file system
//     (overlayfs, FUSE, see FileSystem::isStackedVolume) shows files of the
//     volume below it under its own device number, with that volume's inode
//     number and change time. So two members on different devices with the
//     same inode number and the same change time, one of them on a stacking
//     volume, are taken for one file. (A bind mount shows a file under its
//     own device and inode and so is a second name already.)
// The second rule is waived only for groups whose loss of every copy the user
// confirmed. Skipped files stay where they are. Before all of that, a file
// in one of the guard's reference folders is refused as "in a reference
// folder", whoever asks and whatever was confirmed. Reference folders are
// known by their (device, inode), and every folder above the file (its real
// path, links resolved) is checked, so no path through a link or a bind
// mount reaches around them.
//
// Replacing a copy by a link goes through the same checks: the link points at
// the survivor that was compared and locked (the group's original when it
// qualifies), so a link never points at a file that is not an identical copy.
// Links need identical files: they are refused outside exact mode, and a
// group can never lose every copy to them. A hard or symbolic link gives the
// copy's path the survivor's owner, group, mode and access lists, so a copy
// whose access record differs from the survivor's is skipped as "different
// owner or permissions" unless the rules allow it. Shared extents keep each
// file's own inode and access and are not affected.
//
// Several removers may run at once (the window and sorvinde-scan, or two
// sorvinde-scan runs, each taking another member as the original). Each
// removal therefore holds the file system's locks on the file and on the
// survivor it relies on, from the checks to the removal, and looks at both
// once more right before removing: a remover that relies on a file which
// another is removing waits, then finds it gone.
//
// Cost: a request is indexed once, so an action over a group of n members
// costs about n checks and n comparisons, not n squared. Each survivor that
// held is tried first for the next file.
//
// Thread rules: a guard holds no state between runs; run() blocks on the disk
// (and on other removers' locks) and belongs on a worker thread. The file
// system must be safe on that thread.
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/removal/member_comparison.h"
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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

enum class RemovalStatus {
  removed,  // trashed or deleted
  linked,   // replaced by a link (or already one name of the survivor)
  changedSinceScan,
  noVerifiedCopyLeft,
  failed,
  inReferenceFolder,
  differentOwnerOrPermissions,  // not linked: its access record differs from the survivor's
};

// Removed or linked: the file left the list.
bool isDone(RemovalStatus status);

struct RemovalOutcome {
  QString path;
  QString groupKey;
  RemovalStatus status = RemovalStatus::failed;
  QString reason;  // failed: the system's reason
  QString linkedTo;  // linked: what the file now links to
  std::optional<TrashedFile> trashed;  // moved to the trash: where it went
};

// How many of the requests would remove every member of their group.
int groupsLosingEveryCopy(const QList<RemovalRequest>& requests);

// Requests that remove every member but the original of each group and the
// members in `referenceFolders`, as "Select copies" does.
QList<RemovalRequest> copiesOf(const QList<DuplicateGroup>& groups, const FolderSet& referenceFolders = {});

struct RemovalRules {
  // Every check is made, nothing is removed; "removed" and "linked" then
  // mean "would be".
  bool dryRun = false;
  // Nothing in these folders (as the user gave them) is ever removed.
  QStringList referenceFolders;
  // Hard and symbolic links may join files whose owner, group, mode or
  // access lists differ (the copy's path then grants the survivor's rights).
  bool linkDespiteOwner = false;
};

class RemovalGuard {
 public:
  // `comparison`: how a survivor is confirmed to be a copy, for the mode the
  // groups were found in (memberComparisonFor).
  RemovalGuard(const FileSystem& fs, std::shared_ptr<const MemberComparison> comparison, RemovalRules rules = {})
      : fs_(fs), comparison_(std::move(comparison)), rules_(std::move(rules)) {}

  // Checks and removes each requested file in order; one outcome per path.
  // `onOutcome`, when given, hears each outcome as soon as it is known. A set
  // `cancel` stops at once, also within a comparison; the files not reached
  // get no outcome.
  std::vector<RemovalOutcome> run(const QList<RemovalRequest>& requests, RemovalMethod method,
                                  const std::function<void(const RemovalOutcome&)>& onOutcome = {},
                                  const CancelToken* cancel = nullptr) const;

 private:
  class GroupState;
  class ReferenceFolders;

  std::optional<RemovalOutcome> removeOne(const RemovalRequest& request, int index, RemovalMethod method,
                                          GroupState& state, const CancelToken* cancel) const;
  std::optional<Likeness> compareWith(const RemovalRequest& request, int index, int survivor, GroupState& state,
                                      const CancelToken* cancel) const;
  bool accessDiffers(const RemovalRequest& request, int index, int survivor, RemovalMethod method) const;
  RemovalOutcome removeNow(const DuplicateFile& file, const FileStatus& expected, const QString& groupKey,
                           RemovalMethod method) const;
  RemovalOutcome linkNow(const RemovalRequest& request, int index, int survivor, const GroupState& state,
                         RemovalMethod method) const;

  const FileSystem& fs_;
  std::shared_ptr<const MemberComparison> comparison_;
  RemovalRules rules_;
};
