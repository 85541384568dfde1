#include "app/src/logic/removal/removal_guard.h"

#include "app/src/logic/scan/hashing.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

namespace {

int memberIndex(const DuplicateGroup& group, const QString& path) {
  const QString identity = pathIdentity(path);
  for (int i = 0; i < group.files.size(); ++i) {
    if (pathIdentity(group.files[i].path) == identity) return i;
  }
  return -1;
}

bool isRequested(const RemovalRequest& request, const QString& path) {
  const QString identity = pathIdentity(path);
  return std::any_of(request.paths.begin(), request.paths.end(),
                     [&](const QString& p) { return pathIdentity(p) == identity; });
}

}  // namespace

bool isLinkMethod(RemovalMethod method) {
  return method == RemovalMethod::hardLink || method == RemovalMethod::symbolicLink ||
         method == RemovalMethod::sharedExtents;
}

int groupsLosingEveryCopy(const QList<RemovalRequest>& requests) {
  int count = 0;
  for (const RemovalRequest& request : requests) {
    const bool every = !request.group.files.isEmpty() &&
                       std::all_of(request.group.files.begin(), request.group.files.end(),
                                   [&](const DuplicateFile& f) { return isRequested(request, f.path); });
    if (every) ++count;
  }
  return count;
}

QList<RemovalRequest> copiesOf(const QList<DuplicateGroup>& groups, const FolderSet& referenceFolders) {
  QList<RemovalRequest> requests;
  for (const DuplicateGroup& group : groups) {
    QStringList paths;
    for (const DuplicateFile& file : group.files) {
      if (!file.isOriginal && !referenceFolders.contains(file.path)) paths.append(file.path);
    }
    if (!paths.isEmpty()) requests.append(RemovalRequest{group, paths, false});
  }
  return requests;
}

// What one action expects of the members of one group.
struct RemovalGuard::GroupState {
  // The status that counts as unchanged: as scanned, except for change times
  // this action moved itself (see acceptOwnChange).
  std::vector<FileStatus> expected;
  // Re-hashed to the group's digest while having the expected status; stays
  // good only as long as the member still has it.
  std::vector<bool> verified;
};

std::vector<RemovalOutcome> RemovalGuard::run(const QList<RemovalRequest>& requests, RemovalMethod method,
                                              const std::function<void(const RemovalOutcome&)>& onOutcome,
                                              const CancelToken* cancel) const {
  std::vector<RemovalOutcome> outcomes;
  const FolderSet reference(fs_, referenceFolders_);
  // Also by the file's real folder: a path through a link into a reference
  // folder is still in it.
  const auto inReference = [&](const QString& path) {
    if (reference.isEmpty()) return false;
    if (reference.contains(path)) return true;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) return false;
    const std::optional<QString> folder = fs_.realFolderPath(path.left(slash));
    return folder && reference.contains(*folder);
  };
  for (const RemovalRequest& request : requests) {
    GroupState state;
    for (const DuplicateFile& file : request.group.files) state.expected.push_back(file.disk);
    state.verified.assign(state.expected.size(), false);
    for (const QString& path : request.paths) {
      if (cancel && cancel->isCancelled()) return outcomes;
      const int index = memberIndex(request.group, path);
      std::optional<RemovalOutcome> outcome =
          inReference(path) ? RemovalOutcome{path, request.group.key, RemovalStatus::inReferenceFolder, {}}
          : index < 0         ? RemovalOutcome{path, request.group.key, RemovalStatus::changedSinceScan, {}}
                              : removeOne(request, index, method, state, cancel);
      if (!outcome) return outcomes;  // cancelled while waiting for another remover
      if (index >= 0 && outcome->status == RemovalStatus::removed && !dryRun_) {
        acceptOwnChange(request, state.expected[index].id, index, state, false);
        // A hard link added to the survivor moves its change time; its content
        // stayed under this action's lock, so it stays verified.
        const int survivor = outcome->linkedTo.isEmpty() ? -1 : memberIndex(request.group, outcome->linkedTo);
        if (survivor >= 0) acceptOwnChange(request, state.expected[survivor].id, -1, state, true);
      }
      if (onOutcome) onOutcome(*outcome);
      outcomes.push_back(std::move(*outcome));
    }
  }
  return outcomes;
}

std::optional<RemovalOutcome> RemovalGuard::removeOne(const RemovalRequest& request, int index, RemovalMethod method,
                                                      GroupState& state, const CancelToken* cancel) const {
  const QList<DuplicateFile>& files = request.group.files;
  const DuplicateFile& file = files[index];
  RemovalOutcome outcome{file.path, request.group.key, RemovalStatus::changedSinceScan, {}, {}};
  const bool linking = isLinkMethod(method);
  if (linking && !verifyContent_) {
    outcome.status = RemovalStatus::failed;
    outcome.reason = QStringLiteral("Only identical files can be replaced by links");
    return outcome;
  }
  const auto unchanged = [&](int i) {
    const std::optional<FileStatus> now = fs_.status(files[i].path);
    return now && now->type == FileType::regular && now->sameContentStamp(state.expected[i]);
  };
  const auto giveUp = [cancel] { return cancel && cancel->isCancelled(); };
  if (!unchanged(index)) return outcome;

  // Locks `i`; false when that fails. A file to remove that cannot be locked
  // although it is still there fails with the system's reason (one that
  // vanished or changed meanwhile was changed since the scan).
  const auto lock = [&](int i, std::unique_ptr<FileLock>& held) {
    FsResult<std::unique_ptr<FileLock>> got = fs_.lockFile(files[i].path, state.expected[i], giveUp);
    if (got.ok()) {
      held = std::move(*got.value);
      return true;
    }
    if (i == index && !got.error.changed && !giveUp() && unchanged(index)) {
      outcome.status = RemovalStatus::failed;
      outcome.reason = got.error.reason;
    }
    return false;
  };

  if (request.mayRemoveEveryCopy && !linking) {
    std::unique_ptr<FileLock> held;
    if (!lock(index, held)) return giveUp() ? std::nullopt : std::optional(outcome);
    if (!unchanged(index)) return outcome;
    outcome.status = RemovalStatus::removed;
    return dryRun_ ? outcome : removeNow(file, state.expected[index], request.group.key, method);
  }

  const bool persistent = fs_.storageOf(file.path) == Storage::persistent;
  // A link points at the group's original when that one qualifies.
  std::vector<int> order(files.size());
  std::iota(order.begin(), order.end(), 0);
  if (linking) std::stable_partition(order.begin(), order.end(), [&](int i) { return files[i].isOriginal; });
  bool onlyOnOtherFileSystems = false;
  for (const int j : order) {
    const DuplicateFile& other = files[j];
    if (j == index || isRequested(request, other.path)) continue;
    // A second name of the same file is not a copy of it; to a link it is one
    // already made.
    if (other.disk.id == file.disk.id) {
      if (!linking || !unchanged(index) || !unchanged(j)) continue;
      outcome.status = RemovalStatus::removed;
      outcome.linkedTo = other.path;
      return outcome;
    }
    // Gone at the next power-off: no copy for a file that would outlive it.
    if (persistent && fs_.storageOf(other.path) == Storage::volatileMemory) continue;
    if (method == RemovalMethod::hardLink && other.disk.id.device != file.disk.id.device) {
      onlyOnOtherFileSystems = true;
      continue;
    }
    if (!unchanged(j)) continue;  // before waiting on anyone's locks

    // The pair in (device, inode) order, held until the removal is done.
    const FileId& fileId = state.expected[index].id;
    const FileId& otherId = state.expected[j].id;
    const bool fileFirst = std::tie(fileId.device, fileId.inode) < std::tie(otherId.device, otherId.inode);
    std::unique_ptr<FileLock> first;
    std::unique_ptr<FileLock> second;
    if (!(lock(fileFirst ? index : j, first) && lock(fileFirst ? j : index, second))) {
      if (giveUp()) return std::nullopt;
      if (outcome.status == RemovalStatus::failed || !unchanged(index)) return outcome;
      continue;  // the survivor is gone or cannot be opened: try the next one
    }
    // Another remover may have had both just now.
    if (!unchanged(index)) return outcome;
    if (!survivorHolds(request, j, state)) continue;
    if (dryRun_) {
      outcome.status = RemovalStatus::removed;
      if (linking) outcome.linkedTo = other.path;
      return outcome;
    }
    // The last look at the survivor, after any re-hash, right before removing.
    if (!unchanged(j)) continue;
    if (linking) return linkNow(request, index, j, state, method);
    return removeNow(file, state.expected[index], request.group.key, method);
  }
  if (onlyOnOtherFileSystems) {
    outcome.status = RemovalStatus::failed;
    outcome.reason = crossFileSystemLinkReason();
    return outcome;
  }
  outcome.status = RemovalStatus::noVerifiedCopyLeft;
  return outcome;
}

bool RemovalGuard::survivorHolds(const RemovalRequest& request, int index, GroupState& state) const {
  const DuplicateFile& survivor = request.group.files[index];
  const FileStatus& expected = state.expected[index];
  const auto unchanged = [&] {
    const std::optional<FileStatus> now = fs_.status(survivor.path);
    return now && now->type == FileType::regular && now->sameContentStamp(expected);
  };
  if (!unchanged()) return false;
  if (!verifyContent_ || state.verified[index]) return true;
  const FsResult<OpenFile> opened = fs_.openForReading(survivor.path, expected);
  if (!opened.ok() || hashOpenFile(*opened.value) != request.group.key) return false;
  // Rewritten while it was read, it may have hashed to anything: it counts
  // only with the status it had before the read.
  if (!unchanged()) return false;
  state.verified[index] = true;
  return true;
}

RemovalOutcome RemovalGuard::removeNow(const DuplicateFile& file, const FileStatus& expected, const QString& groupKey,
                                       RemovalMethod method) const {
  RemovalOutcome outcome{file.path, groupKey, RemovalStatus::removed, {}, {}, {}};
  const auto fail = [&](const FsError& error) {
    outcome.status = error.changed ? RemovalStatus::changedSinceScan : RemovalStatus::failed;
    outcome.reason = error.reason;
  };
  if (method == RemovalMethod::trash) {
    FsResult<TrashedFile> done = fs_.moveToTrash(file.path, expected);
    if (done.ok()) outcome.trashed = std::move(done.value);
    else fail(done.error);
  } else if (const FsResult<Done> done = fs_.removeFile(file.path, expected); !done.ok()) {
    fail(done.error);
  }
  return outcome;
}

RemovalOutcome RemovalGuard::linkNow(const RemovalRequest& request, int index, int survivor, const GroupState& state,
                                     RemovalMethod method) const {
  const DuplicateFile& file = request.group.files[index];
  const DuplicateFile& target = request.group.files[survivor];
  RemovalOutcome outcome{file.path, request.group.key, RemovalStatus::removed, {}, target.path};
  const FileStatus& expected = state.expected[index];
  const FileStatus& targetExpected = state.expected[survivor];
  FsResult<Done> done;
  switch (method) {
    case RemovalMethod::hardLink:
      done = fs_.replaceWithHardLink(file.path, expected, target.path, targetExpected);
      break;
    case RemovalMethod::symbolicLink:
      done = fs_.replaceWithSymbolicLink(file.path, expected, target.path, targetExpected);
      break;
    default:
      done = fs_.shareExtents(file.path, expected, target.path, targetExpected);
      break;
  }
  if (!done.ok()) {
    outcome.status = done.error.changed ? RemovalStatus::changedSinceScan : RemovalStatus::failed;
    outcome.reason = done.error.reason;
    outcome.linkedTo.clear();
  }
  return outcome;
}

void RemovalGuard::acceptOwnChange(const RemovalRequest& request, const FileId& id, int skip, GroupState& state,
                                   bool keepVerified) const {
  // Trashing renames the file, and removing one name of a file with several
  // drops a link; adding a hard link to a survivor adds one. Each moves that
  // file's change time, and so the stamp of every name of it in the group.
  // Those names keep everything else; the new change time is this action's
  // own doing. Other members are other files, whose change times nothing
  // here touches.
  for (int k = 0; k < request.group.files.size(); ++k) {
    if (k == skip || !(state.expected[k].id == id)) continue;
    const std::optional<FileStatus> now = fs_.status(request.group.files[k].path);
    if (!now) continue;
    FileStatus same = *now;
    same.changedNs = state.expected[k].changedNs;
    if (!same.sameContentStamp(state.expected[k])) continue;
    state.expected[k].changedNs = now->changedNs;
    if (!keepVerified) state.verified[k] = false;
  }
}
