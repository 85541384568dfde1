#include "app/src/logic/removal/removal_guard.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// The folder part of a path; "/" for a file at the top, nothing without one.
QString parentOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return {};
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QSet<QString> identitiesOf(const QStringList& paths) {
  QSet<QString> identities;
  identities.reserve(paths.size());
  for (const QString& path : paths) identities.insert(pathIdentity(path));
  return identities;
}

}  // namespace

bool isLinkMethod(RemovalMethod method) {
  return method == RemovalMethod::hardLink || method == RemovalMethod::symbolicLink ||
         method == RemovalMethod::sharedExtents;
}

bool isDone(RemovalStatus status) { return status == RemovalStatus::removed || status == RemovalStatus::linked; }

int groupsLosingEveryCopy(const QList<RemovalRequest>& requests) {
  int count = 0;
  for (const RemovalRequest& request : requests) {
    const QSet<QString> requested = identitiesOf(request.paths);
    const bool every = !request.group.files.isEmpty() &&
                       std::all_of(request.group.files.begin(), request.group.files.end(),
                                   [&](const DuplicateFile& f) { return requested.contains(pathIdentity(f.path)); });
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

// The reference folders of one run by identity, and which folders holding
// files are below one of them, each found once.
class RemovalGuard::ReferenceFolders {
 public:
  ReferenceFolders(const FileSystem& fs, const QStringList& folders) : fs_(fs) {
    for (const QString& folder : folders) {
      const std::optional<FileStatus> status = fs.status(fs.realFolderPath(folder).value_or(folder));
      if (status && status->type == FileType::folder) ids_.insert(status->id);
    }
  }

  bool hold(const QString& path) {
    if (ids_.empty()) return false;
    const QString parent = parentOf(path);
    if (parent.isEmpty()) return false;
    const auto known = byFolder_.constFind(parent);
    if (known != byFolder_.constEnd()) return *known;
    // The real path has no links left, so the folders above it are the ones
    // the file is really in, whichever mount shows them.
    bool inside = false;
    for (QString folder = fs_.realFolderPath(parent).value_or(parent); !folder.isEmpty() && !inside;
         folder = folder == QStringLiteral("/") ? QString() : parentOf(folder)) {
      const std::optional<FileStatus> status = fs_.status(folder);
      inside = status && ids_.count(status->id) != 0;
    }
    byFolder_.insert(parent, inside);
    return inside;
  }

 private:
  const FileSystem& fs_;
  std::unordered_set<FileId, FileIdHash> ids_;
  QHash<QString, bool> byFolder_;
};

// What one action knows and expects of the members of one group, indexed
// once so that each file costs about the same however large the group.
class RemovalGuard::GroupState {
 public:
  GroupState(const FileSystem& fs, const RemovalRequest& request, bool linking) : fs_(fs), files_(request.group.files) {
    const auto n = static_cast<std::size_t>(files_.size());
    expected.reserve(n);
    readings.resize(n);
    byIdentity_.reserve(files_.size());
    for (int i = 0; i < files_.size(); ++i) {
      expected.push_back(files_[i].disk);
      byId_[files_[i].disk.id].push_back(i);
    }
    // Backwards, so that the first of two equal names is the one found.
    for (int i = files_.size() - 1; i >= 0; --i) byIdentity_.insert(pathIdentity(files_[i].path), i);
    std::vector<bool> requested(n, false);
    for (const QString& path : request.paths) {
      if (const int i = indexOf(path); i >= 0) requested[static_cast<std::size_t>(i)] = true;
    }
    for (int i = 0; i < files_.size(); ++i) {
      if (!requested[static_cast<std::size_t>(i)]) survivors.push_back(i);
    }
    // A link points at the group's original when that one qualifies.
    if (linking) {
      std::stable_partition(survivors.begin(), survivors.end(), [&](int i) { return files_[i].isOriginal; });
    }
    volatileMemory_.resize(n);
    stacked_.resize(n);
  }

  int indexOf(const QString& path) const { return byIdentity_.value(pathIdentity(path), -1); }

  bool unchanged(int i) const { return isUnchangedRegularFile(fs_.status(files_[i].path), expected[i]); }

  bool inMemory(int i) {
    std::optional<bool>& known = volatileMemory_[static_cast<std::size_t>(i)];
    if (!known) known = fs_.storageOf(files_[i].path) == Storage::volatileMemory;
    return *known;
  }

  // Two members on different devices that are one file seen through two
  // mounts: one of them on a stacking volume, which shows the other volume's
  // inode number and change time.
  bool sameFileThroughTwoMounts(int a, int b) {
    const FileStatus& x = expected[static_cast<std::size_t>(a)];
    const FileStatus& y = expected[static_cast<std::size_t>(b)];
    if (x.id.device == y.id.device || x.id.inode != y.id.inode || x.changedNs != y.changedNs) return false;
    return onStackedVolume(a) || onStackedVolume(b);
  }

  // This action's own removal or link moved the change time of the file `id`
  // (a rename to the trash, a name dropped or added). Its other names in the
  // group keep everything else; the new change time is this action's doing.
  // Other members are other files, whose change times nothing here touches.
  void acceptOwnChange(const FileId& id, int skip, bool keepReading) {
    const auto names = byId_.find(id);
    if (names == byId_.end()) return;
    for (const int k : names->second) {
      const auto slot = static_cast<std::size_t>(k);
      if (k == skip || !(expected[slot].id == id)) continue;
      const std::optional<FileStatus> now = fs_.status(files_[k].path);
      if (!now) continue;
      FileStatus same = *now;
      same.changedNs = expected[slot].changedNs;
      if (!same.sameContentStamp(expected[slot])) continue;
      expected[slot].changedNs = now->changedNs;
      if (!keepReading) readings[slot].reset();
    }
  }

  // The status that counts as unchanged: as scanned, except for change times
  // this action moved itself.
  std::vector<FileStatus> expected;
  // A survivor's reading by the member comparison, good only while the
  // survivor has its expected status.
  std::vector<MemberReading> readings;
  // Members this request does not remove, in the order they are tried.
  std::vector<int> survivors;
  // Where in `survivors` the last survivor that held is: tried first.
  std::size_t firstTry = 0;

 private:
  bool onStackedVolume(int i) {
    std::optional<bool>& known = stacked_[static_cast<std::size_t>(i)];
    if (!known) known = fs_.isStackedVolume(files_[i].path);
    return *known;
  }

  const FileSystem& fs_;
  const QList<DuplicateFile>& files_;
  QHash<QString, int> byIdentity_;
  std::unordered_map<FileId, std::vector<int>, FileIdHash> byId_;
  std::vector<std::optional<bool>> volatileMemory_;
  std::vector<std::optional<bool>> stacked_;
};

std::vector<RemovalOutcome> RemovalGuard::run(const QList<RemovalRequest>& requests, RemovalMethod method,
                                              const std::function<void(const RemovalOutcome&)>& onOutcome,
                                              const CancelToken* cancel) const {
  std::vector<RemovalOutcome> outcomes;
  ReferenceFolders reference(fs_, rules_.referenceFolders);
  for (const RemovalRequest& request : requests) {
    GroupState state(fs_, request, isLinkMethod(method));
    for (const QString& path : request.paths) {
      if (cancel && cancel->isCancelled()) return outcomes;
      const int index = state.indexOf(path);
      std::optional<RemovalOutcome> outcome =
          reference.hold(path) ? RemovalOutcome{path, request.group.key, RemovalStatus::inReferenceFolder, {}}
          : index < 0          ? RemovalOutcome{path, request.group.key, RemovalStatus::changedSinceScan, {}}
                               : removeOne(request, index, method, state, cancel);
      if (!outcome) return outcomes;  // cancelled while comparing or waiting for another remover
      if (index >= 0 && isDone(outcome->status) && !rules_.dryRun) {
        state.acceptOwnChange(FileId(state.expected[static_cast<std::size_t>(index)].id), index, false);
        // A hard link added to the survivor moves its change time; its content
        // stayed under this action's lock, so its reading stays good.
        const int survivor = outcome->linkedTo.isEmpty() ? -1 : state.indexOf(outcome->linkedTo);
        if (survivor >= 0) state.acceptOwnChange(FileId(state.expected[static_cast<std::size_t>(survivor)].id), -1, true);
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
  const FileStatus& fileExpected = state.expected[static_cast<std::size_t>(index)];
  RemovalOutcome outcome{file.path, request.group.key, RemovalStatus::changedSinceScan, {}, {}};
  const bool linking = isLinkMethod(method);
  const RemovalStatus done = linking ? RemovalStatus::linked : RemovalStatus::removed;
  if (linking && !comparison_->identicalOnly()) {
    outcome.status = RemovalStatus::failed;
    outcome.reason = QStringLiteral("Only identical files can be replaced by links");
    return outcome;
  }
  const auto giveUp = [cancel] { return cancel && cancel->isCancelled(); };
  if (!state.unchanged(index)) return outcome;

  // Locks `i`; false when that fails. A file to remove that cannot be locked
  // although it is still there fails with the system's reason (one that
  // vanished or changed meanwhile was changed since the scan).
  const auto lock = [&](int i, std::unique_ptr<FileLock>& held) {
    FsResult<std::unique_ptr<FileLock>> got =
        fs_.lockFile(files[i].path, state.expected[static_cast<std::size_t>(i)], giveUp);
    if (got.ok()) {
      held = std::move(*got.value);
      return true;
    }
    if (i == index && !got.error.changed && !giveUp() && state.unchanged(index)) {
      outcome.status = RemovalStatus::failed;
      outcome.reason = got.error.reason;
    }
    return false;
  };

  if (request.mayRemoveEveryCopy && !linking) {
    std::unique_ptr<FileLock> held;
    if (!lock(index, held)) return giveUp() ? std::nullopt : std::optional(outcome);
    if (!state.unchanged(index)) return outcome;
    outcome.status = RemovalStatus::removed;
    return rules_.dryRun ? outcome : removeNow(file, fileExpected, request.group.key, method);
  }

  const bool persistent = !state.inMemory(index);
  bool onlyOnOtherFileSystems = false;
  bool differentAccess = false;
  const std::size_t count = state.survivors.size();
  // Links always try the original first; removals the survivor that last held.
  const std::size_t start = linking || count == 0 ? 0 : state.firstTry % count;
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t position = (start + step) % count;
    const int j = state.survivors[position];
    const DuplicateFile& other = files[j];
    const FileStatus& otherExpected = state.expected[static_cast<std::size_t>(j)];
    // A second name of the same file is not a copy of it; to a link it is one
    // already made.
    if (otherExpected.id == fileExpected.id) {
      if (!linking || !state.unchanged(index) || !state.unchanged(j)) continue;
      outcome.status = RemovalStatus::linked;
      outcome.linkedTo = other.path;
      return outcome;
    }
    // Gone at the next power-off: no copy for a file that would outlive it.
    if (persistent && state.inMemory(j)) continue;
    if (method == RemovalMethod::hardLink && otherExpected.id.device != fileExpected.id.device) {
      onlyOnOtherFileSystems = true;
      continue;
    }
    if (state.sameFileThroughTwoMounts(index, j)) continue;
    if (!state.unchanged(j)) continue;  // before waiting on anyone's locks
    if (accessDiffers(request, index, j, method)) {
      differentAccess = true;
      continue;
    }

    // The pair in (device, inode) order, held until the removal is done.
    const bool fileFirst = std::tie(fileExpected.id.device, fileExpected.id.inode) <
                           std::tie(otherExpected.id.device, otherExpected.id.inode);
    std::unique_ptr<FileLock> first;
    std::unique_ptr<FileLock> second;
    if (!(lock(fileFirst ? index : j, first) && lock(fileFirst ? j : index, second))) {
      if (giveUp()) return std::nullopt;
      if (outcome.status == RemovalStatus::failed || !state.unchanged(index)) return outcome;
      continue;  // the survivor is gone or cannot be opened: try the next one
    }
    // Another remover may have had both just now: the comparison opens each
    // only with its expected status.
    const std::optional<Likeness> likeness = compareWith(request, index, j, state, cancel);
    if (!likeness) return std::nullopt;
    if (*likeness != Likeness::alike) {
      if (!state.unchanged(index)) return outcome;
      continue;
    }
    state.firstTry = position;
    if (rules_.dryRun) {
      outcome.status = done;
      if (linking) outcome.linkedTo = other.path;
      return outcome;
    }
    if (linking) return linkNow(request, index, j, state, method);
    return removeNow(file, fileExpected, request.group.key, method);
  }
  if (onlyOnOtherFileSystems) {
    outcome.status = RemovalStatus::failed;
    outcome.reason = crossFileSystemLinkReason();
    return outcome;
  }
  outcome.status = differentAccess ? RemovalStatus::differentOwnerOrPermissions : RemovalStatus::noVerifiedCopyLeft;
  return outcome;
}

std::optional<Likeness> RemovalGuard::compareWith(const RemovalRequest& request, int index, int survivor,
                                                  GroupState& state, const CancelToken* cancel) const {
  const QList<DuplicateFile>& files = request.group.files;
  const auto slot = static_cast<std::size_t>(survivor);
  const Likeness likeness =
      comparison_->compare(fs_, ComparedFile{files[index].path, state.expected[static_cast<std::size_t>(index)]},
                           ComparedFile{files[survivor].path, state.expected[slot]}, state.readings[slot], cancel);
  if (likeness == Likeness::cancelled) return std::nullopt;
  // Rewritten while it was read, a file may have given anything: the last
  // look at both, right before acting.
  if (!state.unchanged(survivor)) {
    state.readings[slot].reset();
    return Likeness::different;
  }
  if (!state.unchanged(index)) return Likeness::different;
  return likeness;
}

bool RemovalGuard::accessDiffers(const RemovalRequest& request, int index, int survivor, RemovalMethod method) const {
  if (rules_.linkDespiteOwner || (method != RemovalMethod::hardLink && method != RemovalMethod::symbolicLink)) {
    return false;
  }
  const std::optional<FileAccess> mine = fs_.accessOf(request.group.files[index].path);
  const std::optional<FileAccess> theirs = fs_.accessOf(request.group.files[survivor].path);
  // Rights that cannot be read cannot be shown to be the same.
  return !mine || !theirs || !(*mine == *theirs);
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
  RemovalOutcome outcome{file.path, request.group.key, RemovalStatus::linked, {}, target.path};
  const FileStatus& expected = state.expected[static_cast<std::size_t>(index)];
  const FileStatus& targetExpected = state.expected[static_cast<std::size_t>(survivor)];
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
