/*
 * Removes the requested members of duplicate groups one by one, checking the disk afresh before
 * each. run() takes requests, such as those copiesOf builds, and hands each file to removeOne,
 * which asks hasVerifiedSurvivor whether another member stays behind. The list of survivors
 * already hashed lives for one request and is shared by its files. Refusals and failures come back
 * as outcomes, and the run goes on with the next file.
 */
#include "app/src/logic/removal_guard.h"

#include "app/src/logic/hashing.h"

#include <algorithm>

namespace {

// The result points into `group` and lives no longer than its file list; null means that the path
// names no member.
const DuplicateFile* memberAt(const DuplicateGroup& group, const QString& path) {
  const QString identity = pathIdentity(path);
  for (const DuplicateFile& file : group.files) {
    if (pathIdentity(file.path) == identity) return &file;
  }
  return nullptr;
}

bool isRequested(const RemovalRequest& request, const QString& path) {
  const QString identity = pathIdentity(path);
  return std::any_of(request.paths.begin(), request.paths.end(),
                     [&](const QString& p) { return pathIdentity(p) == identity; });
}

}  // namespace

int groupsLosingEveryCopy(const QList<RemovalRequest>& requests) {
  int count = 0;
  for (const RemovalRequest& request : requests) {
    // all_of is true for an empty list, so without the first test a group with no files would
    // count as losing every copy.
    const bool every = !request.group.files.isEmpty() &&
                       std::all_of(request.group.files.begin(), request.group.files.end(),
                                   [&](const DuplicateFile& f) { return isRequested(request, f.path); });
    if (every) ++count;
  }
  return count;
}

QList<RemovalRequest> copiesOf(const QList<DuplicateGroup>& groups) {
  QList<RemovalRequest> requests;
  for (const DuplicateGroup& group : groups) {
    QStringList paths;
    for (const DuplicateFile& file : group.files) {
      if (!file.isOriginal) paths.append(file.path);
    }
    // The false keeps the survivor check on: in a group with no member marked original, every path
    // is requested, and none is removed because no member is left to vouch for it.
    if (!paths.isEmpty()) requests.append(RemovalRequest{group, paths, false});
  }
  return requests;
}

std::vector<RemovalOutcome> RemovalGuard::run(const QList<RemovalRequest>& requests, RemovalMethod method,
                                              const std::function<void(const RemovalOutcome&)>& onOutcome,
                                              const CancelToken* cancel) const {
  std::vector<RemovalOutcome> outcomes;
  for (const RemovalRequest& request : requests) {
    // Survivors whose content was re-hashed in this action; their stamp is
    // still checked before every later file of the group.
    QStringList verifiedSurvivors;
    for (const QString& path : request.paths) {
      if (cancel && cancel->isCancelled()) return outcomes;
      const DuplicateFile* file = memberAt(request.group, path);
      RemovalOutcome outcome = file ? removeOne(request, *file, method, verifiedSurvivors)
                                    : RemovalOutcome{path, request.group.key, RemovalStatus::changedSinceScan, {}};
      // Has to come before the push_back, which moves the outcome away.
      if (onOutcome) onOutcome(outcome);
      outcomes.push_back(std::move(outcome));
    }
  }
  return outcomes;
}

RemovalOutcome RemovalGuard::removeOne(const RemovalRequest& request, const DuplicateFile& file,
                                       RemovalMethod method, QStringList& verifiedSurvivors) const {
  RemovalOutcome outcome{file.path, request.group.key, RemovalStatus::removed, {}};
  const std::optional<FileStatus> now = fs_.status(file.path);
  if (!now || now->type != FileType::regular || !now->sameContentStamp(file.disk)) {
    outcome.status = RemovalStatus::changedSinceScan;
    return outcome;
  }
  if (!request.mayRemoveEveryCopy && !hasVerifiedSurvivor(request, file, verifiedSurvivors)) {
    outcome.status = RemovalStatus::noVerifiedCopyLeft;
    return outcome;
  }
  if (dryRun_) return outcome;
  // Passing the listed status lets the file system refuse a file that changed after the check
  // above; that refusal comes back as `error.changed`.
  const FsResult<Done> done =
      method == RemovalMethod::trash ? fs_.moveToTrash(file.path, file.disk) : fs_.removeFile(file.path, file.disk);
  if (!done.ok()) {
    outcome.status = done.error.changed ? RemovalStatus::changedSinceScan : RemovalStatus::failed;
    outcome.reason = done.error.reason;
  }
  return outcome;
}

// Tries the members in listed order and stops at the first that qualifies; one that fails a check
// only passes the question on to the next.
bool RemovalGuard::hasVerifiedSurvivor(const RemovalRequest& request, const DuplicateFile& file,
                                       QStringList& verifiedSurvivors) const {
  for (const DuplicateFile& other : request.group.files) {
    // A requested member never counts, even while it is still on disk: with A, B and C listed and
    // B and C requested, only A can vouch for either.
    if (isRequested(request, other.path)) continue;
    // A second name of the same file is not a copy of it.
    if (other.disk.id == file.disk.id) continue;
    const std::optional<FileStatus> now = fs_.status(other.path);
    if (!now || now->type != FileType::regular || !now->sameContentStamp(other.disk)) continue;
    // Comes after the status check, so a survivor hashed earlier still has to carry its listed
    // stamp. With 30 copies and one unchanged original, the original is read for the first copy
    // and found in the list for the other 29.
    if (!verifyContent_ || verifiedSurvivors.contains(other.path)) return true;
    const FsResult<OpenFile> opened = fs_.openForReading(other.path, other.disk);
    if (!opened.ok()) continue;
    if (hashOpenFile(*opened.value) == request.group.key) {
      verifiedSurvivors.append(other.path);
      return true;
    }
  }
  return false;
}
